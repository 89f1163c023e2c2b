/*
 * Creates two hidden top-level windows that share one Native state. The application window carries
 * the task-bar button and owns message boxes. The tray window owns the timers and takes the tray
 * icon's callbacks and the shell's broadcasts. Each window stores a pointer to Native in
 * GWLP_USERDATA for the static window procedures to read back; until it is set, their messages go
 * to DefWindowProcW. The peer factory is made last, from both windows and the icon, and is
 * destroyed before them.
 */
#include "ui/win32/win32_backend.h"

#include <windows.h>

#include <map>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/win32/win32_form_window.h"
#include "ui/win32/win32_peer_factory.h"
#include "ui/win32/win32_text.h"
#include "ui/win32/win32_tray_icon_peer.h"

namespace ui::win32 {

namespace {

constexpr const wchar_t* kApplicationClass = L"VelmoraApplication";
constexpr const wchar_t* kTrayClass = L"VelmoraTray";

}  // namespace

struct Win32Backend::Native {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // At its own size, 24 by 24, rather than stretched to the system's icon size.
  HICON icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, 0));
  // RegisterWindowMessageW gives the same number for the same name in every process, so this
  // matches the shell's broadcast when the task bar is recreated.
  UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  HWND application = nullptr;
  // Hidden and top-level, so that it hears the shell's "TaskbarCreated" broadcast; it owns the
  // timers and takes the tray icon's callbacks.
  HWND tray = nullptr;
  std::unique_ptr<Win32PeerFactory> peers;
  std::map<TimerId, std::function<void()>> timers;
  // Ids start at 1 because 0 tells the caller that no timer runs.
  TimerId nextTimer = 1;

  static LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TrayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Null until the constructor has set GWLP_USERDATA, as during CreateWindowExW.
  static Native* Of(HWND hwnd) {
    return reinterpret_cast<Native*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  FormWindow* formWindow() const { return peers != nullptr ? peers->formWindow() : nullptr; }
  TrayIconPeer* trayPeer() const { return peers != nullptr ? peers->trayPeer() : nullptr; }
  void tick(TimerId id) {
    // A WM_TIMER for a timer that was already stopped finds no entry and is dropped.
    auto found = timers.find(id);
    if (found != timers.end()) {
      // The handler may stop this very timer.
      auto onTick = found->second;
      onTick();
    }
  }
};

LRESULT CALLBACK Win32Backend::Native::ApplicationProc(HWND hwnd, UINT message, WPARAM wParam,
                                                       LPARAM lParam) {
  Native* native = Of(hwnd);
  FormWindow* formWindow = native != nullptr ? native->formWindow() : nullptr;
  if (formWindow != nullptr) {
    Form& form = formWindow->form();
    switch (message) {
      // The system uses the low four bits of wParam, hence the mask; the unmasked value is passed
      // on so the application can tell the exact command.
      case WM_SYSCOMMAND:
        // The application decides what a minimise or a restore from the task bar does.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
          form.application().systemCommand(static_cast<unsigned>(wParam));
          return 0;
        }
        // A restore of a window that is not minimised goes to the default handling.
        if ((wParam & 0xFFF0) == SC_RESTORE && IsIconic(hwnd)) {
          form.application().restore();
          return 0;
        }
        break;
      case WM_ACTIVATE:
        // The zero-size window passes the activation on to an open message box, or else to
        // the main window.
        if (LOWORD(wParam) != WA_INACTIVE) {
          if (HWND box = OpenMessageBox(hwnd)) {
            SetActiveWindow(box);
            return 0;
          }
          if (IsWindowVisible(formWindow->hwnd())) {
            SetActiveWindow(formWindow->hwnd());
            return 0;
          }
        }
        break;
      case WM_CLOSE:
        // Closing from the task bar closes the form; returning 0 keeps DefWindowProcW from
        // destroying the window.
        form.close();
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::Native::TrayProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  Native* native = Of(hwnd);
  if (native == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // Timers are served before the peer check, so they tick even with no tray peer.
  if (message == WM_TIMER) {
    native->tick(static_cast<TimerId>(wParam));
    return 0;
  }
  if (TrayIconPeer* trayPeer = native->trayPeer()) {
    if (message == TrayIconPeer::kCallbackMessage) {
      trayPeer->notify(lParam);
      return 0;
    }
    if (message == native->taskbarCreated) {
      trayPeer->taskbarCreated();
      return 0;
    }
    // Returning TRUE lets the session end once the peer has been told.
    if (message == WM_QUERYENDSESSION) {
      trayPeer->sessionEnding(true);
      return TRUE;
    }
    // wParam FALSE means the session does not end after all.
    if (message == WM_ENDSESSION && wParam == FALSE) {
      trayPeer->sessionEnding(false);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

Win32Backend::Win32Backend() : native_(std::make_unique<Native>()) {
  WNDCLASSW applicationClass{};
  applicationClass.lpfnWndProc = &Native::ApplicationProc;
  applicationClass.hInstance = native_->instance;
  applicationClass.hIcon = native_->icon;
  applicationClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  applicationClass.lpszClassName = kApplicationClass;
  RegisterClassW(&applicationClass);

  WNDCLASSW trayClass{};
  trayClass.lpfnWndProc = &Native::TrayProc;
  trayClass.hInstance = native_->instance;
  trayClass.lpszClassName = kTrayClass;
  RegisterClassW(&trayClass);

  FormWindow::RegisterWindowClass(native_->instance, native_->icon);

  // No size, in the middle of the screen: boxes centred on it are centred on the screen.
  native_->application = CreateWindowExW(
      0, kApplicationClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
      native_->instance, nullptr);
  SetWindowLongPtrW(native_->application, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native_.get()));
  native_->tray = CreateWindowExW(0, kTrayClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  native_->instance, nullptr);
  SetWindowLongPtrW(native_->tray, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native_.get()));
  // Made last, because the factory takes both window handles and the icon.
  native_->peers =
      std::make_unique<Win32PeerFactory>(native_->application, native_->tray, native_->icon);
}

Win32Backend::~Win32Backend() {
  // Timers are killed while the tray window that owns them still exists, and the peers are
  // destroyed before the windows they were made with.
  for (const auto& [id, onTick] : native_->timers) {
    KillTimer(native_->tray, static_cast<UINT_PTR>(id));
  }
  native_->peers.reset();
  DestroyWindow(native_->tray);
  DestroyWindow(native_->application);
}

TimerId Win32Backend::startTimer(std::uint32_t periodMs, std::function<void()> onTick) {
  // The id is used up even when SetTimer fails; nothing is stored then, and 0 is returned.
  const TimerId id = native_->nextTimer++;
  if (SetTimer(native_->tray, static_cast<UINT_PTR>(id), periodMs, nullptr) == 0) {
    return 0;
  }
  native_->timers[id] = std::move(onTick);
  return id;
}

void Win32Backend::stopTimer(TimerId id) {
  // Erasing the entry also silences any WM_TIMER already queued for this id.
  KillTimer(native_->tray, static_cast<UINT_PTR>(id));
  native_->timers.erase(id);
}

void Win32Backend::showModal(const MessageBoxRequest& request) {
  // The box's owner is the application window; the main window is disabled for the while.
  HWND form = native_->formWindow() != nullptr ? native_->formWindow()->hwnd() : nullptr;
  // EnableWindow returns FALSE when the window was enabled before, so only a form that this call
  // disabled is enabled again; a form that was already disabled stays so.
  const bool disabledForm = form != nullptr && EnableWindow(form, FALSE) == FALSE;
  const UINT icon = request.icon == MessageIcon::Stop ? MB_ICONSTOP : MB_ICONINFORMATION;
  // MessageBoxW runs its own message loop until the box closes, so timer and tray messages are
  // still dispatched meanwhile.
  MessageBoxW(native_->application, Wide(request.text).c_str(), Wide(request.title).c_str(),
              MB_OK | icon);
  if (disabledForm) {
    EnableWindow(form, TRUE);
  }
}

void Win32Backend::runEventLoop() {
  MSG message;
  // GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (native_->formWindow() != nullptr && native_->formWindow()->preTranslate(message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Backend::quitEventLoop() {
  // A message box that is open ends on the quit message and passes it on to this loop.
  PostQuitMessage(0);
}

void Win32Backend::minimizeApplication() {
  // The form is hidden before the application window is minimised, and that window's task-bar
  // button remains; restoring goes the other way.
  if (FormWindow* window = native_->formWindow()) {
    window->hideWithApplication();
  }
  ShowWindow(native_->application, SW_MINIMIZE);
}

void Win32Backend::restoreApplication() {
  ShowWindow(native_->application, SW_RESTORE);
  if (FormWindow* window = native_->formWindow()) {
    window->showWithApplication();
  }
}

void Win32Backend::setTaskbarButtonVisible(bool visible) {
  ShowWindow(native_->application, visible ? SW_SHOW : SW_HIDE);
}

PeerFactory& Win32Backend::peerFactory() {
  return *native_->peers;
}

int Win32Backend::pixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch;
}

TextExtent Win32Backend::measureText(const Form& form, const std::string& text) {
  const std::wstring wide = Wide(text);
  HDC screen = GetDC(nullptr);
  // Measures with the form's font selected into the screen DC, and the old object is selected back
  // before the DC is released. The width counts the UTF-16 units of the converted text, and the
  // height is the font's tmHeight.
  HGDIOBJ old = SelectObject(screen, native_->peers->fontOf(form));
  SIZE size{};
  GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return {size.cx, metrics.tmHeight};
}

}  // namespace ui::win32
