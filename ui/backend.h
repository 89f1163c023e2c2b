// What a front end (Qt, Win32, or the headless test backend) gives the toolkit's objects:
// timers, modal boxes, the event loop, the application window, text measure and the peers of a
// form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

class Form;
class PeerFactory;

// The size of a text drawn in the form's font, in the form's pixels.
struct TextExtent {
  int width = 0;
  int height = 0;
};

enum class MessageIcon { Stop, Information };

// A modal box with one "OK" button that is the default and also answers Escape.
struct MessageBoxRequest {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::Stop;
};

using TimerId = std::uint64_t;

class Backend {
 public:
  virtual ~Backend() = default;

  // Starts a periodic timer of periodMs (1 to 4294967295) that calls onTick on the user-interface
  // thread; returns 0 when the platform refuses one.
  virtual TimerId startTimer(std::uint32_t periodMs, std::function<void()> onTick) = 0;
  virtual void stopTimer(TimerId id) = 0;

  // Shows a modal box and returns when the user has closed it. Timer ticks and tray commands
  // that fall due meanwhile are handled inside; the program's other windows are disabled.
  virtual void showModal(const MessageBoxRequest& request) = 0;

  // Handles events until quitEventLoop() is called; quitting also ends any open modal box.
  virtual void runEventLoop() = 0;
  virtual void quitEventLoop() = 0;

  // The application window carries the task-bar button; minimising it hides the main window
  // with it, restoring it brings the main window back where it was, in front, with the focus on
  // the control that last had it.
  virtual void minimizeApplication() = 0;
  virtual void restoreApplication() = 0;
  virtual void setTaskbarButtonVisible(bool visible) = 0;

  // Makes the native peers of a form that has finished loading, one kind at a time.
  virtual PeerFactory& peerFactory() = 0;

  // The resolution the form's places are in: the screen's, or the design's where the front end
  // scales the window by itself.
  virtual int pixelsPerInch() = 0;
  // How large text is in the form's font, as the front end draws it.
  virtual TextExtent measureText(const Form& form, const std::string& text) = 0;
};

}  // namespace ui
