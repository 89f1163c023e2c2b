// A headless backend: a virtual clock drives the timers, modal boxes call a script in which the
// test may let time pass, and everything the front end would show is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/popup_menu.h"

namespace testing_backend {

class TestBackend : public ui::Backend {
 public:
  TestBackend();
  ~TestBackend() override;

  // The virtual clock, in ms since the backend was made.
  std::uint64_t now() const { return now_; }
  // Lets ms pass, delivering every tick that falls due, in order, each at its own moment.
  void advance(std::uint64_t ms);
  std::size_t runningTimers() const { return timers_.size(); }

  // When set, the platform refuses new timers.
  bool refuseTimers = false;

  // Called inside each modal box while it is open (the box is modalStack.back()); the box
  // closes when it returns. Without a script boxes close at once.
  std::function<void(const ui::MessageBoxRequest&)> onModal;
  std::vector<ui::MessageBoxRequest> boxes;  // every box shown, in order
  std::vector<ui::MessageBoxRequest> modalStack;

  // Called by runEventLoop; the loop ends when it returns or at quitEventLoop.
  std::function<void()> loopScript;
  bool quitRequested = false;

  // What a user would see.
  bool applicationMinimized = false;
  bool taskbarButtonVisible = true;
  bool trayIconShown = false;
  int formShowings = 0;             // times the form's window appeared for the first time
  std::vector<std::string> events;  // "minimize", "restore", "taskbar hidden", "icon added"...
  std::vector<std::pair<int, int>> menuPopups;  // where PopupMenu1 opened; (-1,-1): at cursor

  // ui::Backend
  ui::TimerId startTimer(std::uint32_t periodMs, std::function<void()> onTick) override;
  void stopTimer(ui::TimerId id) override;
  void showModal(const ui::MessageBoxRequest& request) override;
  void runEventLoop() override;
  void quitEventLoop() override;
  void minimizeApplication() override;
  void restoreApplication() override;
  void setTaskbarButtonVisible(bool visible) override;
  void attachPeers(ui::Form& form) override;

  // Called when the form's window appears on screen, before it is recorded (for snapshots).
  std::function<void()> onFormShown;

 private:
  struct ScheduledTimer {
    std::uint32_t period;
    std::uint64_t due;
    std::function<void()> onTick;
  };
  std::map<ui::TimerId, ScheduledTimer> timers_;
  ui::TimerId nextId_ = 1;
  std::uint64_t now_ = 0;
  std::vector<std::unique_ptr<ui::Peer>> peers_;
  std::unique_ptr<ui::PopupMenuPeer> menuPeer_;
};

}  // namespace testing_backend
