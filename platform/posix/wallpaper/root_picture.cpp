#include "platform/posix/wallpaper/root_picture.h"

#include <QPainter>

#include "platform/posix/wallpaper/cover_scaling.h"

namespace platform::wallpaper {

QImage ComposeRootPicture(const QImage& image, QSize rootSize, const std::vector<QRect>& monitors) {
  const QRect screen(QPoint(0, 0), rootSize);
  std::vector<QRect> areas;
  for (const QRect& monitor : monitors) {
    const QRect shown = monitor.intersected(screen);
    if (!shown.isEmpty()) {
      areas.push_back(shown);
    }
  }
  if (areas.empty() || (areas.size() == 1 && areas.front() == screen)) {
    // The common case needs no canvas: the scaled picture is the whole screen.
    return CoverImage(image, rootSize).convertToFormat(QImage::Format_RGB32);
  }
  QImage picture(rootSize, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : areas) {
    painter.drawImage(area.topLeft(), CoverImage(image, area.size()));
  }
  return picture;
}

}  // namespace platform::wallpaper
