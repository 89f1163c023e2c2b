#include "tests/backend/test_backend.h"

#include "ui/tray_icon.h"

namespace testing_backend {

namespace {

class CallbackPeer : public ui::Peer {
 public:
  explicit CallbackPeer(std::function<void()> onUpdate) : onUpdate_(std::move(onUpdate)) {}
  void update() override { onUpdate_(); }

 private:
  std::function<void()> onUpdate_;
};

class RecordingMenuPeer : public ui::PopupMenuPeer {
 public:
  explicit RecordingMenuPeer(std::vector<std::pair<int, int>>& popups) : popups_(popups) {}
  void popup(int x, int y) override { popups_.emplace_back(x, y); }
  void popupAtCursor() override { popups_.emplace_back(-1, -1); }

 private:
  std::vector<std::pair<int, int>>& popups_;
};

}  // namespace

TestBackend::TestBackend() = default;
TestBackend::~TestBackend() = default;

ui::TimerId TestBackend::startTimer(std::uint32_t periodMs, std::function<void()> onTick) {
  if (refuseTimers) {
    return 0;
  }
  ui::TimerId id = nextId_++;
  timers_[id] = {periodMs, now_ + periodMs, std::move(onTick)};
  return id;
}

void TestBackend::stopTimer(ui::TimerId id) {
  timers_.erase(id);
}

void TestBackend::advance(std::uint64_t ms) {
  const std::uint64_t end = now_ + ms;
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) {
        next = it;
      }
    }
    if (next == timers_.end()) {
      break;
    }
    now_ = std::max(now_, next->second.due);
    next->second.due = now_ + next->second.period;
    // The tick may stop, restart or add timers, and may let time pass in a modal box.
    auto onTick = next->second.onTick;
    onTick();
  }
  now_ = std::max(now_, end);
}

void TestBackend::showModal(const ui::MessageBoxRequest& request) {
  boxes.push_back(request);
  modalStack.push_back(request);
  if (onModal) {
    onModal(request);
  }
  modalStack.pop_back();
}

void TestBackend::runEventLoop() {
  quitRequested = false;
  if (loopScript) {
    loopScript();
  }
}

void TestBackend::quitEventLoop() {
  quitRequested = true;
  events.push_back("quit");
}

void TestBackend::minimizeApplication() {
  applicationMinimized = true;
  events.push_back("minimize");
}

void TestBackend::restoreApplication() {
  applicationMinimized = false;
  events.push_back("restore");
}

void TestBackend::setTaskbarButtonVisible(bool visible) {
  taskbarButtonVisible = visible;
  events.push_back(visible ? "taskbar shown" : "taskbar hidden");
}

void TestBackend::attachPeers(ui::Form& form) {
  auto formPeer = std::make_unique<CallbackPeer>([this, &form] {
    if (form.visible() && formShowings == 0) {
      if (onFormShown) {
        onFormShown();
      }
      ++formShowings;
      events.push_back("form shown");
    }
  });
  form.setPeer(formPeer.get());
  peers_.push_back(std::move(formPeer));

  menuPeer_ = std::make_unique<RecordingMenuPeer>(menuPopups);
  for (ui::Component* component : form.components()) {
    if (auto* menu = dynamic_cast<ui::PopupMenu*>(component)) {
      menu->setPeer(menuPeer_.get());
    }
    if (auto* tray = dynamic_cast<ui::TrayIcon*>(component)) {
      auto trayPeer = std::make_unique<CallbackPeer>([this, tray] {
        if (tray->iconShown() != trayIconShown) {
          trayIconShown = tray->iconShown();
          events.push_back(trayIconShown ? "icon added" : "icon deleted");
        }
      });
      tray->setPeer(trayPeer.get());
      peers_.push_back(std::move(trayPeer));
    }
  }
}

}  // namespace testing_backend
