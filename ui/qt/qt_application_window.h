// The toolkit's application window on X11. There is no separate window to carry the task-bar
// entry: the main window carries it, so minimising the application hides (withdraws) the main
// window and any open box, and the window manager drops the entry with them; restoring shows
// them again where they were, in front, with the focus back on the control that last had it.
// Iconifying instead would keep the entry, but then the window manager, not the program, decides
// when the window counts as minimised, and the tray wants the entry gone anyway: a minimised
// application has no task-bar entry here.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui::qt {

class ApplicationWindow {
 public:
  void setMainWindow(QWidget* window) { main_ = window; }
  // The main form became visible for the toolkit: it comes on screen unless minimised.
  void mainWindowShown();

  // A modal box opened or closed; an open box goes and comes back with the main window.
  void boxOpened(QWidget* box);
  void boxClosed(QWidget* box);

  void minimize();
  void restore();

  // Whether the program itself is changing a window's state now; a minimise seen meanwhile is
  // its own doing, not the user's.
  bool changingState() const { return changingState_; }

 private:
  std::vector<QWidget*> windows() const;
  void apply();
  void hideAll();
  void showAll();

  QWidget* main_ = nullptr;
  bool mainShown_ = false;
  std::vector<QWidget*> boxes_;
  bool minimized_ = false;
  bool changingState_ = false;
  QPointer<QWidget> lastFocus_;
};

}  // namespace ui::qt
