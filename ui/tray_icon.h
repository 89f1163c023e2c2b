// The notification-area icon: shown from the end of the form's loading until it is destroyed,
// with a tooltip and a popup menu on a right click. HideToTray minimises the program and removes
// its task-bar button, RestoreFromTray gives both back without showing the form anew, and while
// the icon is active every minimise command sends the program to the tray. In a session with no
// tray at all the program keeps its task-bar button while minimised, so it stays within reach,
// until a tray appears.
#pragma once

#include <string>

#include "ui/component.h"
#include "ui/peer_factory.h"

namespace ui {

class Form;
class PopupMenu;

class TrayIconPeer {
 public:
  virtual ~TrayIconPeer() = default;
  // The icon went into the notification area or left it.
  virtual void iconShownChanged() = 0;
};

class TrayIcon : public Component {
 public:
  TrayIcon(Form& owner, std::string name);
  ~TrayIcon() override;

  const std::string& hint() const { return hint_; }
  void setHint(std::string hint) { hint_ = std::move(hint); }
  // The tooltip: the hint before its first "|".
  std::string tooltip() const { return hint_.substr(0, hint_.find('|')); }
  PopupMenu* popupMenu() const { return popupMenu_; }
  void setPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }
  bool active() const { return active_; }
  void setActive(bool active) { active_ = active; }

  // Whether the icon is in the notification area now.
  bool iconShown() const { return iconShown_; }
  // Whether the program keeps its task-bar button.
  bool visibleTaskBar() const;

  // Whether the session has a tray to hold the icon, as the peer finds it: it may report none at
  // start and a tray appearing later, never a tray going (a restarting panel comes back). A
  // program minimised when a tray appears goes to it.
  void setHostPresent(bool present);

  void loaded() override;
  void HideToTray();
  void RestoreFromTray();

  // The user asked for the icon's menu: a right click, Enter, space or the menu key.
  void userContextMenu();

  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(TrayIconPeer* peer) { peer_ = peer; }

 private:
  void activate();
  void deactivate();
  void setIconShown(bool shown);

  Form& owner_;
  std::string hint_;
  PopupMenu* popupMenu_ = nullptr;
  bool active_ = false;
  bool iconShown_ = false;
  bool hostPresent_ = true;
  int watch_ = 0;
  TrayIconPeer* peer_ = nullptr;
};

}  // namespace ui
