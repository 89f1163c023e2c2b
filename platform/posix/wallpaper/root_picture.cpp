#include "platform/posix/wallpaper/root_picture.h"

#include <algorithm>

#include <QPainter>

#include "platform/posix/wallpaper/cover_scaling.h"

namespace platform::wallpaper {

namespace {

// The parts of the screen the monitors show, each once: mirrored monitors show the same part.
std::vector<QRect> ShownAreas(QSize rootSize, const std::vector<QRect>& monitors) {
  const QRect screen(QPoint(0, 0), rootSize);
  std::vector<QRect> areas;
  for (const QRect& monitor : monitors) {
    const QRect shown = monitor.intersected(screen);
    if (!shown.isEmpty() && std::find(areas.begin(), areas.end(), shown) == areas.end()) {
      areas.push_back(shown);
    }
  }
  return areas;
}

bool OneAreaCoversTheScreen(const std::vector<QRect>& areas, QSize rootSize) {
  return areas.empty() || (areas.size() == 1 && areas.front() == QRect(QPoint(0, 0), rootSize));
}

}  // namespace

bool ShownWhole(QSize rootSize, const std::vector<QRect>& monitors) {
  return OneAreaCoversTheScreen(ShownAreas(rootSize, monitors), rootSize);
}

bool ShownUnscaled(QSize picture, QSize rootSize, const std::vector<QRect>& monitors) {
  return picture == rootSize && ShownWhole(rootSize, monitors);
}

QImage ComposeRootPicture(const QImage& image, QSize rootSize, const std::vector<QRect>& monitors) {
  const std::vector<QRect> areas = ShownAreas(rootSize, monitors);
  if (OneAreaCoversTheScreen(areas, rootSize)) {
    // The common case needs no canvas: the scaled picture is the whole screen.
    return CoverImage(image, rootSize).convertToFormat(QImage::Format_RGB32);
  }
  QImage picture(rootSize, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  // Monitors of one size (a matched pair side by side) share one scaled picture.
  std::vector<QImage> scaled;
  for (const QRect& area : areas) {
    auto found = std::find_if(scaled.begin(), scaled.end(),
                              [&](const QImage& done) { return done.size() == area.size(); });
    if (found == scaled.end()) {
      found = scaled.insert(scaled.end(), CoverImage(image, area.size()));
    }
    painter.drawImage(area.topLeft(), *found);
  }
  return picture;
}

}  // namespace platform::wallpaper
