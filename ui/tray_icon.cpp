#include "ui/tray_icon.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/popup_menu.h"

namespace ui {

TrayIcon::TrayIcon(Form& owner, std::string name) : Component(std::move(name)), owner_(owner) {
  owner.addComponent(*this);
}

TrayIcon::~TrayIcon() {
  deactivate();
}

void TrayIcon::loaded() {
  if (active_) {
    activate();
  }
}

void TrayIcon::activate() {
  // Only the exact minimise command goes to the tray; the application then finds itself
  // minimised already.
  watch_ = owner_.application().watchSystemCommands([this](unsigned command) {
    if (command == kScMinimize) {
      HideToTray();
    }
  });
  setIconShown(true);
}

void TrayIcon::deactivate() {
  if (watch_ != 0) {
    owner_.application().unwatchSystemCommands(watch_);
    watch_ = 0;
  }
  setIconShown(false);
}

void TrayIcon::setIconShown(bool shown) {
  if (iconShown_ == shown) {
    return;
  }
  iconShown_ = shown;
  if (peer_ != nullptr) {
    peer_->iconShownChanged();
  }
}

bool TrayIcon::visibleTaskBar() const {
  return owner_.application().taskbarButtonVisible();
}

void TrayIcon::setHostPresent(bool present) {
  if (hostPresent_ == present) {
    return;
  }
  hostPresent_ = present;
  Application& app = owner_.application();
  if (present && app.isIconic()) {
    app.setTaskbarButtonVisible(false);
  }
}

void TrayIcon::HideToTray() {
  Application& app = owner_.application();
  if (!app.isIconic()) {
    app.minimize();
  }
  // Without a tray the task-bar button is the only way back.
  if (hostPresent_) {
    app.setTaskbarButtonVisible(false);
  }
}

void TrayIcon::RestoreFromTray() {
  Application& app = owner_.application();
  app.setTaskbarButtonVisible(true);
  if (app.isIconic()) {
    app.restore();
    // Already visible for the toolkit unless the program started minimised.
    owner_.show();
  }
}

void TrayIcon::userContextMenu() {
  if (popupMenu_ != nullptr) {
    popupMenu_->popupAtCursor();
  }
}

}  // namespace ui
