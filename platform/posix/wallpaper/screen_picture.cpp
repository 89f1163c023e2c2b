#include "platform/posix/wallpaper/screen_picture.h"

#include <system_error>

#include "platform/posix/wallpaper/cover_scaling.h"
#include "platform/posix/wallpaper/root_picture.h"

namespace platform::wallpaper {

namespace {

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

}  // namespace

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

}  // namespace platform::wallpaper
