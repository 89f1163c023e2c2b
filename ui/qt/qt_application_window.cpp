/*
 * Keeps the Qt windows in step with the toolkit application. update chooses to show every window,
 * to iconify the main window, or to hide them all. The main window counts only once it is placed,
 * and boxes are kept in opening order. FirstFrameWatch delays the first iconify until the main
 * window has been exposed and its frame presented, then calls update again.
 */
#include "ui/qt/qt_application_window.h"

#include <QEvent>
#include <QWindow>
#include <algorithm>

namespace ui::qt {

void FirstFrameWatch::watch(QWindow& window) {
  // The filter goes in before the check, so a later expose is still seen.
  window.installEventFilter(this);
  if (window.isExposed()) {
    exposed_ = true;
    window.requestUpdate();
  }
}

bool FirstFrameWatch::eventFilter(QObject* watched, QEvent* event) {
  auto* window = static_cast<QWindow*>(watched);
  // Only the first exposure counts, so later exposes request no further updates.
  if (event->type() == QEvent::Expose && !exposed_ && window->isExposed()) {
    exposed_ = true;
    window->requestUpdate();
  } else if (event->type() == QEvent::UpdateRequest && exposed_) {
    // The filter removes itself before calling back, so the callback runs once. Returning false
    // lets every event through.
    watched->removeEventFilter(this);
    onShown_();
  }
  return false;
}

void ApplicationWindow::setMainWindow(const Application& application, QWidget* window) {
  application_ = &application;
  main_ = window;
}

void ApplicationWindow::mainWindowPlaced() {
  mainPlaced_ = true;
  update();
}

void ApplicationWindow::boxOpened(QWidget* box) {
  boxes_.push_back(box);
}

void ApplicationWindow::boxClosed(QWidget* box) {
  // Removes every copy of box. A box that is not in the list changes nothing.
  std::erase(boxes_, box);
}

std::vector<QWidget*> ApplicationWindow::windows() const {
  std::vector<QWidget*> all;
  if (main_ != nullptr && mainPlaced_) {
    all.push_back(main_);
  }
  all.insert(all.end(), boxes_.begin(), boxes_.end());
  return all;
}

void ApplicationWindow::update() {
  // With no application set yet, windows are shown.
  if (application_ == nullptr || !application_->isIconic()) {
    showAll();
  } else if (!trayHost_ && application_->taskbarButtonVisible()) {
    iconifyAll();
  } else {
    hideAll();
  }
}

void ApplicationWindow::hideAll() {
  // A hidden top-level window keeps its place, and Qt gives it back when it is shown again.
  for (QWidget* window : windows()) {
    window->hide();
  }
}

void ApplicationWindow::iconifyAll() {
  // Boxes come back with the main window; only the main window keeps an entry.
  for (QWidget* box : boxes_) {
    box->hide();
  }
  // A main window that is not yet placed, or is already minimised, gets no request.
  if (main_ == nullptr || !mainPlaced_ || main_->isMinimized()) {
    return;
  }
  QWindow* handle = main_->windowHandle();
  // The first iconify is deferred. watchingFirstFrame_ keeps repeated updates from installing the
  // filter twice.
  if (handle != nullptr && !firstFrameShown_) {
    if (!watchingFirstFrame_) {
      watchingFirstFrame_ = true;
      firstFrameWatch_.watch(*handle);
    }
    return;
  }
  main_->showMinimized();
}

void ApplicationWindow::showAll() {
  const std::vector<QWidget*> all = windows();
  for (QWidget* window : all) {
    // Visible, normal windows are left untouched.
    if (window->isHidden() || window->isMinimized()) {
      window->showNormal();
    }
  }
  if (all.empty()) {
    return;
  }
  // The newest box answers first.
  QWidget* front = all.back();
  // With no box open, the main window is last and is brought to the front.
  front->raise();
  front->activateWindow();
}

}  // namespace ui::qt
