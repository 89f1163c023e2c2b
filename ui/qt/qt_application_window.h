// The toolkit's application window on X11. There is no separate window to carry the task-bar
// entry: the main window carries it, so minimising the application hides (withdraws) the main
// window and any open box, and the window manager drops the entry with them; restoring shows
// them again where they were, in front, with the focus back on the control that last had it.
// Iconifying instead would keep the entry, but then the window manager, not the program, decides
// when the window counts as minimised, and the tray wants the entry gone anyway: a minimised
// application has no task-bar entry here. The form puts the focus back where it was. In a session
// with no tray the minimised application keeps its entry: the main window is iconified instead,
// and the window manager gives it back when the entry is activated.
#pragma once

#include <QObject>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>

#include "ui/application.h"

namespace ui::qt {

// Calls back once the watched window has shown its first frame: it was exposed (a window
// manager or compositor took it on) and the frame drawn for that exposure has been presented,
// which the next update request after it says (on Wayland it waits for the compositor's frame
// callback). Compositors ignore a minimise request for a window with no frame yet.
class FirstFrameWatch : public QObject {
 public:
  explicit FirstFrameWatch(std::function<void()> onShown) : onShown_(std::move(onShown)) {}
  // Starts watching window; one exposed already shows its frame at the next update.
  void watch(QWindow& window);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onShown_;
  bool exposed_ = false;
};

class ApplicationWindow {
 public:
  // The toolkit's application, which says whether it is minimised, and the main form's window.
  void setMainWindow(const Application& application, QWidget* window);
  // The main window was placed at its first showing, once its form's show step had run: from
  // now on it comes and goes with the application.
  void mainWindowPlaced();

  // A modal box opened or closed; an open box goes and comes back with the main window.
  void boxOpened(QWidget* box);
  void boxClosed(QWidget* box);

  // Whether a tray holds the icon, so that minimising may take the entry away.
  void setTrayHost(bool present) { trayHost_ = present; }

  // Puts the windows where the toolkit objects say they are: all hidden while the application
  // is minimised, the main window iconified instead while it keeps its task-bar entry; otherwise
  // the main window, once placed, and any open box on screen, in front.
  void update();

 private:
  std::vector<QWidget*> windows() const;
  void hideAll();
  void iconifyAll();
  void showAll();

  const Application* application_ = nullptr;
  QWidget* main_ = nullptr;
  bool mainPlaced_ = false;
  bool trayHost_ = true;
  // A window manager ignores an iconify request for a window it has not taken on yet, and some
  // Wayland compositors one for a window with no frame yet, so the start-up minimise waits for
  // the first frame.
  FirstFrameWatch firstFrameWatch_{[this] {
    firstFrameShown_ = true;
    update();
  }};
  bool watchingFirstFrame_ = false;
  bool firstFrameShown_ = false;
  std::vector<QWidget*> boxes_;
};

}  // namespace ui::qt
