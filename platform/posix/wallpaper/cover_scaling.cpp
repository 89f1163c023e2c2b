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
  const QImage shown = source.size() == image.size() ? image : image.copy(source);
  return shown.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace platform::wallpaper
