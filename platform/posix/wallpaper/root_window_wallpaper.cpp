#include "platform/posix/wallpaper/root_window_wallpaper.h"

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/posix/wallpaper/cover_scaling.h"
#include "platform/posix/wallpaper/image_file.h"
#include "platform/posix/wallpaper/root_picture.h"

// Xlib's macros (None, Bool, CursorShape) break Qt's headers: the headers that bring in Xlib
// come after every one that brings in Qt.
#include "platform/posix/wallpaper/root_pixmap_properties.h"
#include "platform/posix/wallpaper/x11_errors.h"
#include "platform/posix/wallpaper/x11_monitors.h"
#include "platform/posix/wallpaper/x11_pixmap.h"
#include "platform/posix/wallpaper/x11_shared_upload.h"

namespace platform::wallpaper {

namespace {

// What the reader needs to know of the screen: its size, its monitors and the layout of its
// pixels.
struct ScreenLayout {
  QSize size;
  std::vector<QRect> monitors;
  QImage::Format format = QImage::Format_Invalid;
};

using MaybeLayout = std::optional<ScreenLayout>;

// The screen's layout, for a reader that waits for it. It is handed over however the caller
// leaves, none when the screen is unusable, so that the reader always ends.
class ScreenPromise {
 public:
  ScreenPromise() = default;
  ScreenPromise(const ScreenPromise&) = delete;
  ScreenPromise& operator=(const ScreenPromise&) = delete;
  ~ScreenPromise() { set(std::nullopt); }

  void set(MaybeLayout layout) {
    if (!set_) {
      set_ = true;
      promise_.set_value(std::move(layout));
    }
  }
  std::shared_future<MaybeLayout> future() const { return future_; }

 private:
  std::promise<MaybeLayout> promise_;
  std::shared_future<MaybeLayout> future_ = promise_.get_future().share();
  bool set_ = false;
};

// The smallest size a format that can decode smaller needs to still fill every monitor.
QSize DecodeSizeFor(QSize full, const ScreenLayout& screen) {
  std::vector<QSize> sizes;
  for (const QRect& monitor : screen.monitors) {
    sizes.push_back(monitor.size());
  }
  if (sizes.empty()) {
    sizes.push_back(screen.size);
  }
  return DecodeSizeToFill(full, sizes);
}

// The picture as the screen shows it, in two forms: a plain bitmap of the screen's size is
// shown as it is, so its rows go from the file to the server as they are read, with no
// picture of the whole screen held at all; any other picture is decoded and scaled first.
struct ScreenPicture {
  std::unique_ptr<ImageFile> plain;
  // In the screen's pixel layout.
  QImage scaled;
};

// The part of a plain bitmap that shows across a screen of rootSize, scaled to fill it: only
// that part is decoded, the way the picture's middle would be cut out of it whole. Null when
// it cannot be read.
QImage ReadShownPart(ImageFile& file, QSize rootSize) {
  const QRect source = CoverSourceRect(file.plainBitmapSize(), rootSize);
  QImage part(source.size(), QImage::Format_RGB32);
  if (part.isNull() || !file.readPlainRows(source, part.bits(), part.bytesPerLine())) {
    return QImage();
  }
  return part.size() == rootSize
             ? part
             : part.scaled(rootSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

ScreenPicture ReadForScreen(std::unique_ptr<ImageFile> file,
                            const std::shared_future<MaybeLayout>& layout) {
  const QSize plain = file->plainBitmapSize();
  ScreenPicture result;
  if (!plain.isEmpty()) {
    const MaybeLayout& screen = layout.get();
    if (!screen) {
      return result;
    }
    if (screen->format == QImage::Format_RGB32 &&
        ShownUnscaled(plain, screen->size, screen->monitors)) {
      result.plain = std::move(file);
      return result;
    }
    if (ShownWhole(screen->size, screen->monitors)) {
      result.scaled = ReadShownPart(*file, screen->size).convertToFormat(screen->format);
      return result;
    }
  }
  const QImage image = file->read([&layout](QSize full) {
    const MaybeLayout& screen = layout.get();
    return screen ? DecodeSizeFor(full, *screen) : full;
  });
  const MaybeLayout& screen = layout.get();
  if (!image.isNull() && screen) {
    result.scaled =
        ComposeRootPicture(image, screen->size, screen->monitors).convertToFormat(screen->format);
  }
  return result;
}

// Reads the picture on a thread of its own, so that decoding and the round trips to the server
// overlap; a plain bitmap, which needs no decoding, and any picture when no thread can be
// started, on the caller's when it asks for the result.
std::future<ScreenPicture> StartReading(const std::string& path,
                                        const std::shared_future<MaybeLayout>& layout) {
  auto file = std::make_unique<ImageFile>(path);
  if (file->plainBitmapSize().isEmpty()) {
    try {
      return std::async(std::launch::async, ReadForScreen, std::move(file), layout);
    } catch (const std::system_error&) {
      // The file may have gone with the task that could not start: it is opened again.
      if (!file) {
        file = std::make_unique<ImageFile>(path);
      }
    }
  }
  return std::async(std::launch::deferred, ReadForScreen, std::move(file), layout);
}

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

// Sends the picture to a new pixmap and shows it. True when a picture was decoded on the way,
// false when a plain bitmap went from its file to the server.
bool ShowPicture(Display* display, std::future<ScreenPicture>& read,
                 const XWindowAttributes& rootAttributes, const RootPixmaps& previous,
                 SharedUploadBuffer* shared) {
  ScreenPicture picture = read.get();
  const bool decoded = picture.plain == nullptr;
  const Pixmap pixmap = CreatePicturePixmap(display, std::move(picture), rootAttributes, shared);
  if (pixmap != 0) {
    ShowRootPixmap(display, rootAttributes.root, previous, pixmap);
    // Everything this connection still owns is kept after it closes: only the pixmap is left.
    XSetCloseDownMode(display, RetainPermanent);
  }
  return decoded;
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

// Shows the picture; every picture and the connection are gone on return. False when it is
// known that no picture was decoded.
bool ShowOnRoot(const std::string& path, const SharedUploadFor& sharedUploadFor) {
  // Declared before the layout, so that the layout is handed over before the reader is waited
  // for on the way out.
  std::future<ScreenPicture> read;
  ScreenPromise screen;
  // Decoding takes most of the time: the round trips to the server happen meanwhile.
  read = StartReading(path, screen.future());

  const TolerantXErrors toleratedErrors;
  // A connection of our own, used for nothing else: its close-down mode decides what the
  // server keeps when it closes, and here it must keep the pixmap.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return true;
  }
  KeepRunningAfterLoss(display);

  const Window root = DefaultRootWindow(display);
  XWindowAttributes rootAttributes;
  const std::optional<QImage::Format> pixelFormat =
      XGetWindowAttributes(display, root, &rootAttributes)
          ? PixelFormatOf(rootAttributes.visual, rootAttributes.depth)
          : std::nullopt;
  if (pixelFormat) {
    screen.set(ScreenLayout{QSize(rootAttributes.width, rootAttributes.height),
                            MonitorAreas(display, root), *pixelFormat});
  }
  const RootPixmaps previous = CurrentRootPixmaps(display, root);
  const bool decoded = !pixelFormat || ShowPicture(display, read, rootAttributes, previous,
                                                   sharedUploadFor(DisplayString(display)));
  // Closing sends every request still buffered and waits for the server to take them.
  XCloseDisplay(display);
  return decoded;
}

}  // namespace

RootWindowWallpaper::RootWindowWallpaper() = default;

RootWindowWallpaper::~RootWindowWallpaper() = default;

void RootWindowWallpaper::show(const std::string& path) {
  const bool decoded = ShowOnRoot(
      path, [this](const std::string& displayName) { return sharedUploadFor(displayName); });
  if (shared_ && shared_->refused()) {
    displayWithoutSharing_ = shared_->displayName();
    shared_.reset();
  }
  if (decoded) {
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
