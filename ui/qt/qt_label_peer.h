// A one-line label that sizes itself to its text, keeping its left and top edges. A click goes
// to the object on the release of the left button; a double-click counts as one click.
#pragma once

#include <QLabel>
#include <QMouseEvent>

#include "ui/label.h"

namespace ui::qt {

class LabelPeer : public QLabel, public Peer {
 public:
  LabelPeer(Label& label, QWidget* parent);
  void update() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The second press of a double-click starts no click of its own.
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

 private:
  Label& label_;
  bool pressed_ = false;
};

}  // namespace ui::qt
