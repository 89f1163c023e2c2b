// The form's window: fixed client size, no maximise button, centred on the primary screen at its
// first showing. Its title-bar minimise goes to the application as a minimise command, the window
// manager giving back the iconified window restores the application, closing it closes the
// form, and a right click that no control takes opens the form's menu.
// Implements ui::FormPeer (ui/form.h).
#pragma once

#include <QMargins>
#include <QWidget>
#include <map>

#include "ui/form.h"
#include "ui/qt/qt_application_window.h"

namespace ui::qt {

class FormWindow : public QWidget, public FormPeer {
 public:
  FormWindow(Form& form, ApplicationWindow& applicationWindow, const QFont& font,
             const QIcon& icon);

  // The native window that mirrors control, a child of this window.
  void addControlWidget(const Control& control, QWidget& widget);
  QWidget* controlWidget(const Control& control) const;

  void shown() override;
  void controlsAttached() override;
  Control* focusedControl() const override;
  void focus(Control& control) override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void centreOnPrimaryScreen();

  Form& form_;
  ApplicationWindow& applicationWindow_;
  std::map<const Control*, QWidget*> widgets_;
  std::map<const QWidget*, Control*> controls_;
  bool shown_ = false;
  // The frame counts in the centring, but the window manager tells its size only once it has
  // framed the window, which may be after the window went to the tray. Until the window is
  // moved, a frame of another size centres it again.
  bool placing_ = false;
  QMargins placedFrame_;
  QPoint placedAt_;
};

}  // namespace ui::qt
