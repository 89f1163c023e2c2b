// The Qt front end of the toolkit: Qt timers, QMessageBox boxes in a nested event loop, the
// main window standing in for the application window, and one peer per control kind. Needs a
// QApplication; native types stay in ui/qt.
//
// Implements ui::Backend (ui/backend.h):
// - startTimer, stopTimer: one PeriodicTimer each (qt_periodic_timer.h);
// - showModal: RunMessageBox (qt_message_box.h);
// - runEventLoop, quitEventLoop: QApplication's own loop;
// - minimizeApplication, restoreApplication, setTaskbarButtonVisible: ApplicationWindow
//   (qt_application_window.h);
// - peerFactory: QtPeerFactory (qt_peer_factory.h);
// - pixelsPerInch, measureText: the design's resolution, and the form's font (qt_form_font.h).
#pragma once

#include <QIcon>
#include <map>
#include <memory>

#include "ui/backend.h"
#include "ui/qt/qt_application_window.h"
#include "ui/qt/qt_peer_factory.h"

namespace ui::qt {

class PeriodicTimer;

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
  PeerFactory& peerFactory() override { return peers_; }
  int pixelsPerInch() override;
  TextExtent measureText(const Form& form, const std::string& text) override;

 private:
  QIcon icon_;
  std::map<TimerId, std::unique_ptr<PeriodicTimer>> timers_;
  TimerId nextTimer_ = 1;
  ApplicationWindow applicationWindow_;
  QtPeerFactory peers_;
};

}  // namespace ui::qt
