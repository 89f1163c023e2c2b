// A one-line label at the place and size its object gives it. A click goes to the object on the
// release of the left button; the second press of a double-click is no click. A label without a
// click handler lets the mouse through to its holder.
// Implements ui::LabelPeer (ui/label.h).
#pragma once

#include <QLabel>
#include <QMouseEvent>

#include "ui/label.h"

namespace ui::qt {

class LabelPeer : public QLabel, public ui::LabelPeer {
 public:
  LabelPeer(Label& label, QWidget* parent);
  void captionChanged() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

 private:
  Label& label_;
  bool pressed_ = false;
};

}  // namespace ui::qt
