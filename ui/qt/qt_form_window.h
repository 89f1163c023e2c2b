// The form's window: fixed client size, no maximise button, centred on the primary screen at its
// first showing. Its title-bar minimise goes to the application as a minimise command, closing
// it closes the form, and a right click that no control takes opens the form's menu.
#pragma once

#include <QMargins>
#include <QWidget>

#include "ui/form.h"
#include "ui/qt/qt_application_window.h"

namespace ui::qt {

class FormWindow : public QWidget, public Peer {
 public:
  FormWindow(Form& form, ApplicationWindow& applicationWindow, const QFont& font,
             const QIcon& icon);
  void update() override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void centreOnPrimaryScreen();

  Form& form_;
  ApplicationWindow& applicationWindow_;
  bool shown_ = false;
  // From the first showing until the first hiding, a frame that the window manager adds later
  // moves the window back to the centre; the frame counts in the centring.
  bool placing_ = false;
  QMargins placedFrame_;
};

}  // namespace ui::qt
