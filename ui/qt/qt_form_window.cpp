#include "ui/qt/qt_form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "ui/application.h"
#include "ui/centring.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

FormWindow::FormWindow(Form& form, ApplicationWindow& applicationWindow, const QFont& font,
                       const QIcon& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      form_(form),
      applicationWindow_(applicationWindow) {
  setFixedSize(form.clientWidth(), form.clientHeight());
  setFont(font);
  setWindowIcon(icon);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);
  setWindowTitle(ToQString(form.caption()));
}

void FormWindow::addControlWidget(const Control& control, QWidget& widget) {
  widgets_[&control] = &widget;
  controls_[&widget] = const_cast<Control*>(&control);
}

QWidget* FormWindow::controlWidget(const Control& control) const {
  auto found = widgets_.find(&control);
  return found != widgets_.end() ? found->second : nullptr;
}

void FormWindow::shown() {
  if (shown_) {
    return;
  }
  shown_ = true;
  centreOnPrimaryScreen();
  placing_ = true;
  applicationWindow_.mainWindowPlaced();
}

void FormWindow::controlsAttached() {
  QWidget* previous = nullptr;
  for (Control* control : form_.controlsInTabOrder()) {
    QWidget* widget = controlWidget(*control);
    if (widget == nullptr || !control->tabStop()) {
      continue;
    }
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
}

Control* FormWindow::focusedControl() const {
  // The focus may sit in a part of a control's widget (the list's text part).
  for (QWidget* widget = QApplication::focusWidget(); widget != nullptr && widget != this;
       widget = widget->parentWidget()) {
    auto found = controls_.find(widget);
    if (found != controls_.end()) {
      return found->second;
    }
  }
  return nullptr;
}

void FormWindow::focus(Control& control) {
  if (QWidget* widget = controlWidget(control)) {
    widget->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void FormWindow::centreOnPrimaryScreen() {
  placedFrame_ = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int frameWidth = width() + placedFrame_.left() + placedFrame_.right();
  const int frameHeight = height() + placedFrame_.top() + placedFrame_.bottom();
  // move() places the frame's top-left corner.
  placedAt_ = QPoint(screen.left() + CentredOffset(screen.width(), frameWidth),
                     screen.top() + CentredOffset(screen.height(), frameHeight));
  move(placedAt_);
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The title-bar minimise, and the window menu's, reach the application as a minimise command;
  // the tray's watch sees it first. A notice about a window the program has already sent to the
  // tray, its own hiding or a late one, is old news.
  if (event->type() != QEvent::WindowStateChange) {
    return;
  }
  Application& application = form_.application();
  if (isMinimized() && !application.isIconic()) {
    application.systemCommand(kScMinimize);
  } else if (!isMinimized() && isVisible() && application.isIconic() &&
             (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)) {
    // Minimised with no tray, the window kept its task-bar entry, and the window manager has
    // given it back: the application is restored.
    application.restore();
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  form_.close();
  event->accept();
}

void FormWindow::contextMenuEvent(QContextMenuEvent* event) {
  form_.userContextMenu(event->globalPos().x(), event->globalPos().y());
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A withdrawn window loses its frame; that says nothing about the frame it will get back.
  if (!placing_ || !isVisible() || windowHandle() == nullptr) {
    return;
  }
  if (windowHandle()->frameMargins() != placedFrame_) {
    centreOnPrimaryScreen();
  } else if (frameGeometry().topLeft() != placedAt_) {
    // Moved by the user (or the window manager): from now on it stays where it is put.
    placing_ = false;
  }
}

}  // namespace ui::qt
