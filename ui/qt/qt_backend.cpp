#include "ui/qt/qt_backend.h"

#include <QApplication>
#include <QStyleFactory>
#include <vector>

#include "ui/form.h"
#include "ui/form1_description.h"
#include "ui/qt/qt_control_peers.h"
#include "ui/qt/qt_form_font.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_key_filter.h"
#include "ui/qt/qt_message_box.h"
#include "ui/qt/qt_periodic_timer.h"
#include "ui/qt/qt_popup_menu_peer.h"
#include "ui/qt/qt_tray_icon_peer.h"

namespace ui::qt {

QtBackend::QtBackend() : icon_(QStringLiteral(":/velmora/velmora.png")) {
  // The window lives on in the tray when its last box closes.
  QApplication::setQuitOnLastWindowClosed(false);
  // Raised, three-dimensional buttons and panels in the button-face colour.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
    QApplication::setStyle(style);
  }
  QApplication::setWindowIcon(icon_);
}

QtBackend::~QtBackend() {
  if (keyFilter_ != nullptr) {
    qApp->removeEventFilter(keyFilter_.get());
  }
  // Timers stopped after the event loop ended are still waiting for their deferred deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TimerId QtBackend::startTimer(std::uint32_t periodMs, std::function<void()> onTick) {
  const TimerId id = nextTimer_++;
  timers_[id] = std::make_unique<PeriodicTimer>(periodMs, std::move(onTick));
  return id;
}

void QtBackend::stopTimer(TimerId id) {
  auto found = timers_.find(id);
  if (found == timers_.end()) {
    return;
  }
  // The timer may be stopped from its own tick: it goes once that tick has returned.
  found->second->stop();
  found->second.release()->deleteLater();
  timers_.erase(found);
}

void QtBackend::showModal(const MessageBoxRequest& request) {
  RunMessageBox(request, window_.get(), applicationWindow_);
}

void QtBackend::runEventLoop() {
  QApplication::exec();
}

void QtBackend::quitEventLoop() {
  // exit(), unlike quit(), asks no window to close; it ends every loop, open boxes' included.
  QCoreApplication::exit(0);
}

void QtBackend::minimizeApplication() {
  applicationWindow_.update();
}

void QtBackend::restoreApplication() {
  applicationWindow_.update();
}

void QtBackend::setTaskbarButtonVisible(bool) {
  // The entry leaves and comes back with the withdrawn main window (minimizeApplication and
  // restoreApplication): X11 has no task-bar button apart from a window.
}

void QtBackend::attachPeers(Form& form) {
  window_ = std::make_unique<FormWindow>(form, applicationWindow_,
                                         FormFont(form, kFormFontName, kFormFontPoints), icon_);
  form.setPeer(window_.get());
  applicationWindow_.setMainWindow(form.application(), window_.get());

  std::map<const Control*, QWidget*> widgets;
  for (Control* control : form.controls()) {
    QWidget* parent = control->parent() != nullptr ? widgets.at(control->parent()) : window_.get();
    widgets[control] = CreateControlPeer(*control, parent);
  }
  QWidget* previous = nullptr;
  for (Control* control : form.controlsInTabOrder()) {
    QWidget* widget = widgets[control];
    if (widget == nullptr || !control->tabStop()) {
      continue;
    }
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }

  keyFilter_ = std::make_unique<KeyFilter>(form, *window_);
  qApp->installEventFilter(keyFilter_.get());

  for (Component* component : form.components()) {
    if (auto* menu = dynamic_cast<PopupMenu*>(component)) {
      menu_ = std::make_unique<PopupMenuPeer>(*menu);
      menu->setPeer(menu_.get());
    }
    if (auto* tray = dynamic_cast<TrayIcon*>(component)) {
      tray_ = std::make_unique<TrayIconPeer>(*tray, icon_);
      tray->setPeer(tray_.get());
    }
  }
}

}  // namespace ui::qt
