/*
 * Reads a drawable's pixels back from an X server. DrawableSizeOf asks for its size and depth.
 * ReadDrawable fetches the whole area with XGetImage and copies it row by row into a QImage whose
 * format fits that depth. FirstDifference then reports the first mismatching pixel, scanning rows
 * from the top.
 */
#include "tests/wallpaper/x11_readback.h"

#include <cstdio>
#include <cstring>

#include <X11/Xutil.h>

namespace wallpaper_test {

std::optional<DrawableSize> DrawableSizeOf(Display* display, Drawable drawable) {
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned border = 0;
  DrawableSize size;
  // XGetGeometry returns zero on failure; the root, position and border it also fills are
  // discarded.
  if (!XGetGeometry(display, drawable, &root, &x, &y, &size.width, &size.height, &border,
                    &size.depth)) {
    return std::nullopt;
  }
  return size;
}

QImage ReadDrawable(Display* display, Drawable drawable) {
  const std::optional<DrawableSize> size = DrawableSizeOf(display, drawable);
  if (!size) {
    return QImage();
  }
  XImage* image = XGetImage(display, drawable, 0, 0, size->width, size->height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return QImage();
  }
  // Depths other than 15, 16 and 30, such as 24, are read as RGB32.
  QImage::Format format = QImage::Format_RGB32;
  if (size->depth == 15) {
    format = QImage::Format_RGB555;
  } else if (size->depth == 16) {
    format = QImage::Format_RGB16;
  } else if (size->depth == 30) {
    format = QImage::Format_RGB30;
  }
  QImage pixels(static_cast<int>(size->width), static_cast<int>(size->height), format);
  // The test server runs on this machine, so its pixels are already in this machine's order.
  const std::size_t rowBytes = static_cast<std::size_t>(size->width) * (image->bits_per_pixel / 8);
  for (int row = 0; row < pixels.height(); ++row) {
    std::memcpy(pixels.scanLine(row), image->data + row * image->bytes_per_line, rowBytes);
  }
  XDestroyImage(image);
  return pixels;
}

std::string FirstDifference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) {
    return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
           ", expected " + std::to_string(expected.width()) + "x" +
           std::to_string(expected.height());
  }
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      // Only the low 24 colour bits are compared, so alpha bytes that differ do not count.
      const QRgb a = actual.pixel(x, y) & 0xffffff;
      const QRgb e = expected.pixel(x, y) & 0xffffff;
      if (a != e) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d) is #%06x, expected #%06x", x, y, a, e);
        return text;
      }
    }
  }
  return "";
}

}  // namespace wallpaper_test
