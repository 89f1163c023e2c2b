// A top-level window that owns its controls and components. Its create step runs once it has
// loaded; its show step runs each time it goes from not visible to visible; restoring a
// minimised application leaves it visible, so the show step does not run again. It keeps in mind
// the control that last had the keyboard focus, across hiding and restoring.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/shortcut.h"

namespace ui {

class Application;
class PopupMenu;

// The text height, in pixels, of the form's font at the resolution the window was designed at.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

struct Font {
  std::string name;
  int points = 8;
};

class FormPeer {
 public:
  virtual ~FormPeer() = default;
  // The form became visible: the first showing places the window.
  virtual void shown() = 0;
  // The controls' peers are all attached: the native keyboard order follows the form's.
  virtual void controlsAttached() = 0;
  // The control whose native window holds the keyboard focus now, or nullptr.
  virtual Control* focusedControl() const = 0;
  // Puts the keyboard focus on the control's native window.
  virtual void focus(Control& control) = 0;
};

class Form : public Component {
 public:
  Form(Application& application, std::string name);

  Application& application() const { return application_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  const Font& font() const { return font_; }
  void setFont(Font font) { font_ = std::move(font); }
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
  // The first control in keyboard order that is a stop and takes the focus, or nullptr.
  Control* firstTabStop() const;
  void addControl(Control& control) { controls_.push_back(&control); }
  void addComponent(Component& component) { components_.push_back(&component); }

  NotifyEvent onCreate;
  NotifyEvent onShow;

  // Loading of the stored description is done: the places follow the font, labels fit their
  // texts, peers attach, components start.
  void loaded() override;
  bool isLoaded() const { return loaded_; }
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

  // The control that last had the keyboard focus while the window was active, or nullptr.
  Control* activeControl() const { return activeControl_; }
  // The window is about to lose the focus (deactivated, or hidden with the application).
  void rememberFocus();
  // The window is active again: the focus goes back to the control that last had it, or to the
  // first control in keyboard order.
  void restoreFocus();

  FormPeer* peer() const { return peer_; }
  void setPeer(FormPeer* peer) { peer_ = peer; }

 private:
  // Away from the design resolution the font keeps its points; where its text height then
  // differs from the design's, every place and size follows the ratio of the two heights.
  void scaleToFont();

  Application& application_;
  std::string caption_;
  Font font_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  PopupMenu* popupMenu_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<Component*> components_;
  Control* activeControl_ = nullptr;
  bool loaded_ = false;
  bool handleAllocated_ = false;
  bool visible_ = false;
  FormPeer* peer_ = nullptr;
};

}  // namespace ui
