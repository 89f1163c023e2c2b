// The Qt front end of the toolkit: Qt timers, QMessageBox boxes in a nested event loop, the
// main window standing in for the application window, and one peer per control kind. Needs a
// QApplication; native types stay in ui/qt.
#pragma once

#include <QIcon>
#include <map>
#include <memory>

#include "ui/backend.h"
#include "ui/qt/qt_application_window.h"

namespace ui::qt {

class FormWindow;
class KeyFilter;
class PeriodicTimer;
class PopupMenuPeer;
class TrayIconPeer;

class QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;

  TimerId startTimer(std::uint32_t periodMs, std::function<void()> onTick) override;
  void stopTimer(TimerId id) override;
  void showModal(const MessageBoxRequest& request) override;
  void runEventLoop() override;
  void quitEventLoop() override;
  void minimizeApplication() override;
  void restoreApplication() override;
  void setTaskbarButtonVisible(bool visible) override;
  void attachPeers(Form& form) override;

 private:
  QIcon icon_;
  std::map<TimerId, std::unique_ptr<PeriodicTimer>> timers_;
  TimerId nextTimer_ = 1;
  ApplicationWindow applicationWindow_;
  std::unique_ptr<FormWindow> window_;
  std::unique_ptr<KeyFilter> keyFilter_;
  std::unique_ptr<PopupMenuPeer> menu_;
  std::unique_ptr<TrayIconPeer> tray_;
};

}  // namespace ui::qt
