#include "platform/posix/wallpaper/cover_scaling.h"

#include <algorithm>
#include <cstdint>

namespace platform::wallpaper {

QRect CoverSourceRect(QSize image, QSize target) {
  const std::int64_t imageWidth = image.width();
  const std::int64_t imageHeight = image.height();
  const std::int64_t targetWidth = target.width();
  const std::int64_t targetHeight = target.height();
  if (imageWidth * targetHeight > targetWidth * imageHeight) {
    // Wider than the target: full height, the middle columns.
    const std::int64_t width =
        std::max<std::int64_t>(1, (imageHeight * targetWidth + targetHeight / 2) / targetHeight);
    return QRect(static_cast<int>((imageWidth - width) / 2), 0, static_cast<int>(width),
                 image.height());
  }
  const std::int64_t height =
      std::max<std::int64_t>(1, (imageWidth * targetHeight + targetWidth / 2) / targetWidth);
  return QRect(0, static_cast<int>((imageHeight - height) / 2), image.width(),
               static_cast<int>(height));
}

QImage CoverImage(const QImage& image, QSize target) {
  if (image.size() == target) {
    return image;
  }
  const QRect source = CoverSourceRect(image.size(), target);
  if (source.size() == image.size()) {
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (source.size() == target || image.depth() < 8 || image.colorCount() > 0) {
    // Cut out as a copy of its own: a part of the target's size would come back from scaling in
    // place as the picture's own pixels, which go before the part is shown; and pixels that
    // share a byte, or indexes into a colour table, cannot be cut out in place.
    return image.copy(source).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // The shown part is read where it lies rather than copied: a large picture would otherwise
  // exist twice while it is scaled.
  const QImage shown(
      image.constBits() + source.y() * image.bytesPerLine() + source.x() * (image.depth() / 8),
      source.width(), source.height(), image.bytesPerLine(), image.format());
  return shown.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize DecodeSizeToFill(QSize image, const std::vector<QSize>& targets) {
  if (image.isEmpty()) {
    return image;
  }
  const std::int64_t imageWidth = image.width();
  const std::int64_t imageHeight = image.height();
  std::int64_t width = 0;
  std::int64_t height = 0;
  for (const QSize& target : targets) {
    // The picture scaled to fill target: one side matches, the other overflows, rounded up.
    const std::int64_t coverWidth = std::max<std::int64_t>(
        target.width(), (target.height() * imageWidth + imageHeight - 1) / imageHeight);
    const std::int64_t coverHeight = std::max<std::int64_t>(
        target.height(), (target.width() * imageHeight + imageWidth - 1) / imageWidth);
    width = std::max(width, coverWidth);
    height = std::max(height, coverHeight);
  }
  if (width == 0 || width >= imageWidth || height >= imageHeight) {
    return image;
  }
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace platform::wallpaper
