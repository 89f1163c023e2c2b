// The Win32 front end: a hidden application window that carries the task-bar button, the main
// window and its native controls, timers, message boxes and the tray icon, all Unicode windows
// (the W calls). Native toolkit types stay in the .cpp files.
//
// Implements ui::Backend:
//   startTimer, stopTimer     SetTimer/KillTimer on the hidden tray window, WM_TIMER to the tick
//   showModal                 MessageBoxW owned by the application window, the main window
//                             disabled meanwhile; restoring brings the box, not the window, forward
//   runEventLoop, quitEventLoop  GetMessageW, the form's shortcuts, IsDialogMessageW,
//                             DispatchMessageW; PostQuitMessage
//   minimizeApplication, restoreApplication, setTaskbarButtonVisible  the application window
//   peerFactory               Win32PeerFactory (win32_peer_factory.h)
//   pixelsPerInch, measureText  the screen's LOGPIXELSY; the form's font (win32_form_font.h)
#pragma once

#include <memory>

#include "ui/backend.h"

namespace ui::win32 {

class Win32Backend : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  TimerId startTimer(std::uint32_t periodMs, std::function<void()> onTick) override;
  void stopTimer(TimerId id) override;
  void showModal(const MessageBoxRequest& request) override;
  void runEventLoop() override;
  void quitEventLoop() override;
  void minimizeApplication() override;
  void restoreApplication() override;
  void setTaskbarButtonVisible(bool visible) override;
  PeerFactory& peerFactory() override;
  int pixelsPerInch() override;
  TextExtent measureText(const Form& form, const std::string& text) override;

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace ui::win32
