#include "platform/posix/wallpaper/root_window_wallpaper.h"

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/posix/wallpaper/file_identity.h"
#include "platform/posix/wallpaper/screen_picture.h"

// Xlib's macros (None, Bool, CursorShape) break Qt's headers: the headers that bring in Xlib
// come after every one that brings in Qt.
#include "platform/posix/wallpaper/root_pixmap_properties.h"
#include "platform/posix/wallpaper/x11_errors.h"
#include "platform/posix/wallpaper/x11_monitors.h"
#include "platform/posix/wallpaper/x11_pixmap.h"
#include "platform/posix/wallpaper/x11_shared_upload.h"

namespace platform::wallpaper {

// A picture this object showed on a root window: the file, unchanged, on the display and screen
// layout it was shown for, as a pixmap that the root's properties name.
struct RootShown {
  FileIdentity file;
  std::string displayName;
  ScreenLayout layout;
  Pixmap pixmap = 0;
};

namespace {

// A new pixmap holding the picture; none when it cannot be had. The decoded picture was freed
// before the pixels go, so that a large one and the screen's copy are never held with what
// Xlib buffers.
Pixmap CreatePicturePixmap(Display* display, ScreenPicture picture,
                           const XWindowAttributes& rootAttributes, SharedUploadBuffer* shared) {
  const Window root = rootAttributes.root;
  const int depth = rootAttributes.depth;
  if (!picture.scaled.isNull()) {
    return CreatePixmapFrom(display, root, depth, picture.scaled, shared);
  }
  if (!picture.plain) {
    return 0;
  }
  ImageFile& file = *picture.plain;
  const QSize size = file.plainBitmapSize();
  // The rows are read as QImage::Format_RGB32's: four bytes a pixel, no padding.
  constexpr int kBitsPerPixel = 32;
  const qsizetype bytesPerLine = static_cast<qsizetype>(size.width()) * kBitsPerPixel / 8;
  const PixelRows rows{size, kBitsPerPixel, bytesPerLine, [&](int first, int count, uchar* into) {
                         return file.readPlainRows(QRect(0, first, size.width(), count), into,
                                                   bytesPerLine);
                       }};
  return CreatePixmapFromRows(display, root, depth, rows, shared);
}

// Sends the picture to a new pixmap and shows it; the pixmap, 0 when the picture could not be
// had. decoded tells whether a picture was decoded on the way, not when a plain bitmap went from
// its file to the server.
Pixmap ShowPicture(Display* display, std::future<ScreenPicture>& read,
                   const XWindowAttributes& rootAttributes, const RootPixmaps& previous,
                   SharedUploadBuffer* shared, bool& decoded) {
  ScreenPicture picture = read.get();
  decoded = picture.plain == nullptr;
  const Pixmap pixmap = CreatePicturePixmap(display, std::move(picture), rootAttributes, shared);
  if (pixmap != 0) {
    ShowRootPixmap(display, rootAttributes.root, previous, pixmap);
    // Everything this connection still owns is kept after it closes: only the pixmap is left.
    XSetCloseDownMode(display, RetainPermanent);
  }
  return pixmap;
}

// Decoding and scaling a large picture leave free memory with the allocator, which a program
// that lives in the tray would keep for good: it goes back to the system after each change
// that decoded one. Handing it back costs more than the rest of a change that decoded nothing.
void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// The memory shared with the server of a display, by its name.
using SharedUploadFor = std::function<SharedUploadBuffer*(const std::string& displayName)>;

struct Change {
  // False when it is known that no picture was decoded.
  bool decoded = true;
  // What the root shows of ours after the change; none when that is not known.
  std::optional<RootShown> shown;
};

// Whether the root shows, as last left it, the same file on the same screen, so that showing
// it again would only repeat the same picture.
bool StillShown(const RootShown& last, const std::string& displayName, const ScreenLayout& layout,
                const RootPixmaps& current) {
  return displayName == last.displayName && layout == last.layout &&
         current.rootPixmap == last.pixmap && current.setRootPixmap == last.pixmap;
}

// Shows the picture, unless the root still shows it as last: the same file, unchanged, on the
// same screen. Every picture and the connection are gone on return.
Change ShowOnRoot(const std::string& path, const SharedUploadFor& sharedUploadFor,
                  const RootShown* last) {
  const std::optional<FileIdentity> file = IdentityOf(path);
  const bool maybeShown = last && file && *file == last->file;
  // Declared before the layout, so that the layout is handed over before the reader is waited
  // for on the way out.
  std::future<ScreenPicture> read;
  ScreenPromise screen;
  // Decoding takes most of the time: the round trips to the server happen meanwhile.
  if (!maybeShown) {
    read = StartReading(path, screen.future());
  }

  const TolerantXErrors toleratedErrors;
  // A connection of our own, used for nothing else: its close-down mode decides what the
  // server keeps when it closes, and here it must keep the pixmap.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return {};
  }
  KeepRunningAfterLoss(display);

  const Window root = DefaultRootWindow(display);
  XWindowAttributes rootAttributes;
  const std::optional<QImage::Format> pixelFormat =
      XGetWindowAttributes(display, root, &rootAttributes)
          ? PixelFormatOf(rootAttributes.visual, rootAttributes.depth)
          : std::nullopt;
  Change change;
  if (pixelFormat) {
    const ScreenLayout layout{QSize(rootAttributes.width, rootAttributes.height),
                              MonitorAreas(display, root), *pixelFormat};
    screen.set(layout);
    const std::string displayName = DisplayString(display);
    const RootPixmaps previous = CurrentRootPixmaps(display, root);
    if (maybeShown && StillShown(*last, displayName, layout, previous)) {
      change = {false, *last};
    } else {
      if (!read.valid()) {
        read = StartReading(path, screen.future());
      }
      const Pixmap pixmap = ShowPicture(display, read, rootAttributes, previous,
                                        sharedUploadFor(displayName), change.decoded);
      if (pixmap != 0 && file) {
        change.shown = RootShown{*file, displayName, layout, pixmap};
      }
    }
  }
  // Closing sends every request still buffered and waits for the server to take them.
  XCloseDisplay(display);
  return change;
}

}  // namespace

RootWindowWallpaper::RootWindowWallpaper() = default;

RootWindowWallpaper::~RootWindowWallpaper() = default;

void RootWindowWallpaper::show(const std::string& path) {
  const Change change = ShowOnRoot(
      path, [this](const std::string& displayName) { return sharedUploadFor(displayName); },
      shown_.get());
  if (change.shown) {
    shown_ = std::make_unique<RootShown>(*change.shown);
  }
  if (shared_ && shared_->refused()) {
    displayWithoutSharing_ = shared_->displayName();
    shared_.reset();
  }
  if (change.decoded) {
    ReturnFreeMemory();
  }
}

SharedUploadBuffer* RootWindowWallpaper::sharedUploadFor(const std::string& displayName) {
  if (shared_ && (shared_->displayName() != displayName || !shared_->answers())) {
    shared_.reset();
  }
  if (!shared_ && displayName != displayWithoutSharing_) {
    shared_ = SharedUploadBuffer::Attach(displayName);
    if (!shared_) {
      displayWithoutSharing_ = displayName;
    }
  }
  return shared_.get();
}

}  // namespace platform::wallpaper
