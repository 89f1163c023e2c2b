#include "platform/posix/wallpaper/root_window_wallpaper.h"

#include <future>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/posix/wallpaper/image_file.h"
#include "platform/posix/wallpaper/root_picture.h"

// Xlib's macros (None, Bool, CursorShape) break Qt's headers: the headers that bring in Xlib
// come after every one that brings in Qt.
#include "platform/posix/wallpaper/root_pixmap_properties.h"
#include "platform/posix/wallpaper/x11_monitors.h"
#include "platform/posix/wallpaper/x11_pixmap.h"

namespace platform::wallpaper {

namespace {

// A stale pixmap id in the properties makes XKillClient fail with BadValue, and Xlib's default
// handler would end the whole program for it. Errors are not reported here: ignore them.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// A lost connection (the server gone mid-way) must not end the program either. Xlib's default
// handler for it exits; when ours returns, Xlib calls the connection's exit handler instead,
// and when that returns too, the connection is only marked dead (libX11 1.7 and later).
int IgnoreLostConnection(Display*) {
  return 0;
}
void KeepRunningAfterLostConnection(Display*, void*) {}

// Xlib's error handlers are process-wide: ours stand only while this connection is in use.
class IgnoredXErrors {
 public:
  IgnoredXErrors()
      : previous_(XSetErrorHandler(IgnoreError)),
        previousIo_(XSetIOErrorHandler(IgnoreLostConnection)) {}
  IgnoredXErrors(const IgnoredXErrors&) = delete;
  IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;
  ~IgnoredXErrors() {
    XSetIOErrorHandler(previousIo_);
    XSetErrorHandler(previous_);
  }

 private:
  XErrorHandler previous_;
  XIOErrorHandler previousIo_;
};

// Reads the picture on a thread of its own, or on the caller's when no thread can be started.
std::future<QImage> StartReading(const std::string& path) {
  try {
    return std::async(std::launch::async, ReadImageFile, path);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, ReadImageFile, path);
  }
}

}  // namespace

void SetRootWindowWallpaper(const std::string& path) {
  // Decoding takes most of the time: the round trips to the server happen meanwhile.
  std::future<QImage> decoded = StartReading(path);

  const IgnoredXErrors ignoredErrors;
  // A connection of our own, used for nothing else: its close-down mode decides what the server
  // keeps when it closes, and here it must keep the pixmap.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return;
  }
  XSetIOErrorExitHandler(display, KeepRunningAfterLostConnection, nullptr);

  const Window root = DefaultRootWindow(display);
  XWindowAttributes rootAttributes;
  const std::optional<QImage::Format> pixelFormat =
      XGetWindowAttributes(display, root, &rootAttributes)
          ? PixelFormatOf(rootAttributes.visual, rootAttributes.depth)
          : std::nullopt;
  const std::vector<QRect> monitors = MonitorAreas(display, root);
  const RootPixmaps previous = CurrentRootPixmaps(display, root);
  const QImage image = decoded.get();
  if (pixelFormat && !image.isNull()) {
    const QImage picture =
        ComposeRootPicture(image, QSize(rootAttributes.width, rootAttributes.height), monitors)
            .convertToFormat(*pixelFormat);
    const Pixmap pixmap = CreatePixmapFrom(display, root, rootAttributes.depth, picture);
    if (pixmap != 0) {
      ShowRootPixmap(display, root, previous, pixmap);
      // Everything this connection still owns is kept after it closes: only the pixmap is left.
      XSetCloseDownMode(display, RetainPermanent);
    }
  }
  // Closing sends every request still buffered and waits for the server to take them.
  XCloseDisplay(display);
}

}  // namespace platform::wallpaper
