#include "platform/posix/wallpaper/root_window_wallpaper.h"

#include <malloc.h>

#include <future>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/posix/wallpaper/cover_scaling.h"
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

// The monitors' sizes, for a reader that can decode smaller and waits for them. They are
// handed over however the caller leaves, none when unknown, so that the reader always ends.
class MonitorSizes {
 public:
  MonitorSizes() = default;
  MonitorSizes(const MonitorSizes&) = delete;
  MonitorSizes& operator=(const MonitorSizes&) = delete;
  ~MonitorSizes() { set({}); }

  void set(std::vector<QSize> sizes) {
    if (!set_) {
      set_ = true;
      promise_.set_value(std::move(sizes));
    }
  }
  DecodeSize decodeSize() const {
    return [sizes = future_](QSize full) { return DecodeSizeToFill(full, sizes.get()); };
  }

 private:
  std::promise<std::vector<QSize>> promise_;
  std::shared_future<std::vector<QSize>> future_ = promise_.get_future().share();
  bool set_ = false;
};

// Reads the picture on a thread of its own, or on the caller's when no thread can be started.
std::future<QImage> StartReading(const std::string& path, const DecodeSize& decodeSize) {
  try {
    return std::async(std::launch::async, ReadImageFile, path, decodeSize);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, ReadImageFile, path, decodeSize);
  }
}

// Sends the picture to a new pixmap and shows it; the decoded picture is freed before the
// pixels go, so that a large one and the screen's copy are never held with what Xlib buffers.
void ShowPicture(Display* display, std::future<QImage>& decoded,
                 const XWindowAttributes& rootAttributes, QImage::Format pixelFormat,
                 const std::vector<QRect>& monitors, const RootPixmaps& previous) {
  QImage picture;
  {
    const QImage image = decoded.get();
    if (image.isNull()) {
      return;
    }
    picture =
        ComposeRootPicture(image, QSize(rootAttributes.width, rootAttributes.height), monitors)
            .convertToFormat(pixelFormat);
  }
  const Window root = rootAttributes.root;
  const Pixmap pixmap = CreatePixmapFrom(display, root, rootAttributes.depth, picture);
  if (pixmap != 0) {
    ShowRootPixmap(display, root, previous, pixmap);
    // Everything this connection still owns is kept after it closes: only the pixmap is left.
    XSetCloseDownMode(display, RetainPermanent);
  }
}

// Decoding and scaling a large picture leave free memory with the allocator, which a program
// that lives in the tray would keep for good: it goes back to the system after each change.
void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Shows the picture; every picture and the connection are gone on return.
void ShowOnRoot(const std::string& path) {
  // Declared before the sizes, so that the sizes are handed over before the reader is waited
  // for on the way out.
  std::future<QImage> decoded;
  MonitorSizes monitorSizes;
  // Decoding takes most of the time: the round trips to the server happen meanwhile.
  decoded = StartReading(path, monitorSizes.decodeSize());

  const IgnoredXErrors ignoredErrors;
  // A connection of our own, used for nothing else: its close-down mode decides what the
  // server keeps when it closes, and here it must keep the pixmap.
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
  if (pixelFormat) {
    std::vector<QSize> sizes;
    for (const QRect& monitor : monitors) {
      sizes.push_back(monitor.size());
    }
    if (sizes.empty()) {
      sizes.push_back(QSize(rootAttributes.width, rootAttributes.height));
    }
    monitorSizes.set(std::move(sizes));
  }
  const RootPixmaps previous = CurrentRootPixmaps(display, root);
  if (pixelFormat) {
    ShowPicture(display, decoded, rootAttributes, *pixelFormat, monitors, previous);
  }
  // Closing sends every request still buffered and waits for the server to take them.
  XCloseDisplay(display);
}

}  // namespace

void SetRootWindowWallpaper(const std::string& path) {
  ShowOnRoot(path);
  ReturnFreeMemory();
}

}  // namespace platform::wallpaper
