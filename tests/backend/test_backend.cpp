/*
 * A headless backend: timers sit in a map with due times on a virtual clock that advance() fires
 * in order, and modal boxes run a test's script while on a stack. Application calls only set flags
 * and append to events. As peer factory it makes and owns every peer, and the form, menu and tray
 * peers write focus, popups and icon state into the public fields that tests read.
 */
#include "tests/backend/test_backend.h"

#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/tray_icon.h"

namespace testing_backend {

namespace {

// Focus lives in the backend's focusedControl, so the form and a test see the same value.
class RecordingFormPeer : public ui::FormPeer {
 public:
  RecordingFormPeer(TestBackend& backend, std::function<void()> onShown)
      : backend_(backend), onShown_(std::move(onShown)) {}
  void shown() override { onShown_(); }
  void controlsAttached() override {}
  ui::Control* focusedControl() const override { return backend_.focusedControl; }
  void focus(ui::Control& control) override { backend_.focusedControl = &control; }

 private:
  TestBackend& backend_;
  std::function<void()> onShown_;
};

// A control shows nothing here; its object holds all a test looks at.
class SilentLabelPeer : public ui::LabelPeer {
  void captionChanged() override {}
};
class SilentButtonPeer : public ui::SpeedButtonPeer {
  void captionChanged() override {}
};
class SilentCheckBoxPeer : public ui::CheckBoxPeer {
  void captionChanged() override {}
  void checkedChanged() override {}
};
class SilentEditPeer : public ui::EditPeer {
  void textChanged() override {}
};
class SilentComboBoxPeer : public ui::ComboBoxPeer {
  void itemInserted(std::size_t) override {}
  void itemsReplaced() override {}
  void editStateChanged() override {}
  void objectGone() override {}
};

class RecordingMenuPeer : public ui::PopupMenuPeer {
 public:
  explicit RecordingMenuPeer(std::vector<std::pair<int, int>>& popups) : popups_(popups) {}
  void popup(int x, int y) override { popups_.emplace_back(x, y); }
  void popupAtCursor() override { popups_.emplace_back(-1, -1); }

 private:
  std::vector<std::pair<int, int>>& popups_;
};

class RecordingTrayPeer : public ui::TrayIconPeer {
 public:
  explicit RecordingTrayPeer(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  void iconShownChanged() override { onChange_(); }

 private:
  std::function<void()> onChange_;
};

// The control gets a plain pointer; the backend owns the peer in peers, so the peer lasts as long
// as the backend.
template <typename Peer, typename Kind>
void Keep(std::vector<std::unique_ptr<ui::ControlPeer>>& peers, Kind& control) {
  auto peer = std::make_unique<Peer>();
  control.setPeer(peer.get());
  peers.push_back(std::move(peer));
}

}  // namespace

TestBackend::TestBackend() = default;
TestBackend::~TestBackend() = default;

ui::TimerId TestBackend::startTimer(std::uint32_t periodMs, std::function<void()> onTick) {
  if (refuseTimers) {
    // 0 means refused: ids start at 1, so no timer ever has it.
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
      // Picks the earliest tick due by end; on a tie the lowest id wins, since only a strictly
      // earlier tick replaces the pick.
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) {
        next = it;
      }
    }
    if (next == timers_.end()) {
      break;
    }
    // A tick that let time pass in a modal box may leave others overdue; max keeps time from going
    // back.
    now_ = std::max(now_, next->second.due);
    // Rescheduled before the tick runs, so the tick may still stop it; with period 100, a tick due
    // at 1250 next falls at 1350.
    next->second.due = now_ + next->second.period;
    // The tick may stop, restart or add timers, and may let time pass in a modal box.
    auto onTick = next->second.onTick;
    onTick();
  }
  now_ = std::max(now_, end);
}

void TestBackend::showModal(const ui::MessageBoxRequest& request) {
  // boxes keeps every box, modalStack only the open ones, so a box opened in onModal stacks above
  // its caller.
  boxes.push_back(request);
  modalStack.push_back(request);
  if (onModal) {
    onModal(request);
  }
  modalStack.pop_back();
}

void TestBackend::runEventLoop() {
  // Cleared at each start; the loop is only the script, and with none it returns at once.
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

ui::TextExtent TestBackend::measureText(const ui::Form&, const std::string& text) {
  constexpr int kCharacterWidth = 6;
  // Characters, not bytes: a UTF-8 continuation byte adds nothing.
  int characters = 0;
  for (char c : text) {
    characters += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
  }
  // For "ab", 2 characters make 12 design pixels, which scale converts to the screen's resolution.
  const ui::Scale scale{screenPixelsPerInch, ui::kDesignPixelsPerInch};
  return {scale(characters * kCharacterWidth), scale(ui::kDesignTextHeight)};
}

void TestBackend::attach(ui::Form& form) {
  formPeer_ = std::make_unique<RecordingFormPeer>(*this, [this] {
    // Only the first showing counts; onFormShown runs before the count and the event, so it sees
    // the earlier state.
    if (formShowings == 0) {
      if (onFormShown) {
        onFormShown();
      }
      ++formShowings;
      events.push_back("form shown");
    }
  });
  form.setPeer(formPeer_.get());
}

void TestBackend::attach(ui::Label& label) {
  Keep<SilentLabelPeer>(controlPeers_, label);
}

void TestBackend::attach(ui::SpeedButton& button) {
  Keep<SilentButtonPeer>(controlPeers_, button);
}

void TestBackend::attach(ui::CheckBox& box) {
  Keep<SilentCheckBoxPeer>(controlPeers_, box);
}

void TestBackend::attach(ui::Edit& edit) {
  Keep<SilentEditPeer>(controlPeers_, edit);
}

void TestBackend::attach(ui::ComboBox& box) {
  Keep<SilentComboBoxPeer>(controlPeers_, box);
}

void TestBackend::attach(ui::Panel& panel) {
  Keep<ui::PanelPeer>(controlPeers_, panel);
}

void TestBackend::attach(ui::PopupMenu& menu) {
  // Holds one menu peer; attaching another menu destroys the previous one.
  menuPeer_ = std::make_unique<RecordingMenuPeer>(menuPopups);
  menu.setPeer(menuPeer_.get());
}

void TestBackend::attach(ui::TrayIcon& tray) {
  trayPeer_ = std::make_unique<RecordingTrayPeer>([this, &tray] {
    // Read at each change, so trayIconShown follows the icon and each change adds one event.
    trayIconShown = tray.iconShown();
    events.push_back(trayIconShown ? "icon added" : "icon deleted");
  });
  tray.setPeer(trayPeer_.get());
}

}  // namespace testing_backend
