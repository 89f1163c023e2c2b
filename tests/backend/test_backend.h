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
#include "ui/peer_factory.h"
#include "ui/popup_menu.h"
#include "ui/tray_icon.h"

namespace testing_backend {

class TestBackend : public ui::Backend, private ui::PeerFactory {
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
  ui::Control* focusedControl = nullptr;        // where the keyboard focus is on screen

  // The screen's resolution; text is measured as 6 pixels a character at the design's, with
  // lines as high as the design's text.
  int screenPixelsPerInch = ui::kDesignPixelsPerInch;

  // ui::Backend
  ui::TimerId startTimer(std::uint32_t periodMs, std::function<void()> onTick) override;
  void stopTimer(ui::TimerId id) override;
  void showModal(const ui::MessageBoxRequest& request) override;
  void runEventLoop() override;
  void quitEventLoop() override;
  void minimizeApplication() override;
  void restoreApplication() override;
  void setTaskbarButtonVisible(bool visible) override;
  ui::PeerFactory& peerFactory() override { return *this; }
  int pixelsPerInch() override { return screenPixelsPerInch; }
  ui::TextExtent measureText(const ui::Form& form, const std::string& text) override;

  // Called when the form's window appears on screen, before it is recorded (for snapshots).
  std::function<void()> onFormShown;

 private:
  // ui::PeerFactory: each kind gets a peer that records what a user would see.
  void attach(ui::Form& form) override;
  void attach(ui::Label& label) override;
  void attach(ui::SpeedButton& button) override;
  void attach(ui::CheckBox& box) override;
  void attach(ui::Edit& edit) override;
  void attach(ui::ComboBox& box) override;
  void attach(ui::Panel& panel) override;
  void attach(ui::PopupMenu& menu) override;
  void attach(ui::TrayIcon& tray) override;

  struct ScheduledTimer {
    std::uint32_t period;
    std::uint64_t due;
    std::function<void()> onTick;
  };
  std::map<ui::TimerId, ScheduledTimer> timers_;
  ui::TimerId nextId_ = 1;
  std::uint64_t now_ = 0;
  std::vector<std::unique_ptr<ui::ControlPeer>> controlPeers_;
  std::unique_ptr<ui::FormPeer> formPeer_;
  std::unique_ptr<ui::PopupMenuPeer> menuPeer_;
  std::unique_ptr<ui::TrayIconPeer> trayPeer_;
};

}  // namespace testing_backend
