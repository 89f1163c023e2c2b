// A top-level window that owns its controls and components. Its create step runs once it has
// loaded; its show step runs each time it goes from not visible to visible; restoring a
// minimised application leaves it visible, so the show step does not run again.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/shortcut.h"

namespace ui {

class Application;
class PopupMenu;

class Form : public Component {
 public:
  Form(Application& application, std::string name);

  Application& application() const { return application_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }
  void setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
  }
  PopupMenu* popupMenu() const { return popupMenu_; }
  void setPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

  const std::vector<Control*>& controls() const { return controls_; }
  const std::vector<Component*>& components() const { return components_; }
  // The controls in keyboard order: those in the order by their place in it, then the others
  // in the order they were made.
  std::vector<Control*> controlsInTabOrder() const;
  void addControl(Control& control) { controls_.push_back(&control); }
  void addComponent(Component& component) { components_.push_back(&component); }

  NotifyEvent onCreate;
  NotifyEvent onShow;

  // Loading of the stored description is done: peers attach, components start.
  void loaded() override;
  // The create step; its error is reported and the form is still created.
  void create();
  // The native window exists from now on.
  void createHandle() { handleAllocated_ = true; }
  bool handleAllocated() const { return handleAllocated_; }

  bool visible() const { return visible_; }
  // Makes the form visible; the show step runs first, and its error is reported.
  void show();
  // Closing the main form ends the application.
  void close();

  // A key pressed while the form has the focus; true when a popup-menu shortcut used it up.
  bool keyDown(const ShortCut& shortCut);
  // A right-click over the form at (x, y) in screen coordinates.
  void userContextMenu(int x, int y);

  Peer* peer() const { return peer_; }
  void setPeer(Peer* peer) { peer_ = peer; }

 private:
  Application& application_;
  std::string caption_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  PopupMenu* popupMenu_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<Component*> components_;
  bool handleAllocated_ = false;
  bool visible_ = false;
  Peer* peer_ = nullptr;
};

}  // namespace ui
