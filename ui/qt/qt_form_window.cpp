#include "ui/qt/qt_form_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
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
  update();
}

void FormWindow::update() {
  setWindowTitle(ToQString(form_.caption()));
  if (form_.visible() && !shown_) {
    shown_ = true;
    centreOnPrimaryScreen();
    placing_ = true;
    applicationWindow_.mainWindowPlaced();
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
  if (event->type() == QEvent::WindowStateChange && isMinimized() &&
      !form_.application().isIconic()) {
    form_.application().systemCommand(kScMinimize);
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
