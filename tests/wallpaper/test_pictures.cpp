/*
 * Builds test pictures: a pattern image whose channels come from each pixel's coordinates, and a
 * hand-written encoder for 24-bit bitmap files.
 */
#include "tests/wallpaper/test_pictures.h"

namespace wallpaper_test {

QImage PatternImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Red and green are the coordinates modulo 256, and blue mixes both. For example, pixel (3,
      // 2) is red 3, green 2, blue 3*7 + 2*13 = 47.
      line[x] = qRgb(x & 0xff, y & 0xff, (x * 7 + y * 13) & 0xff);
    }
  }
  return image;
}

std::string Bitmap24(const QImage& image, bool topDown, std::uint32_t infoSize) {
  const auto little = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      out += static_cast<char>(value >> (8 * i) & 0xff);
    }
  };
  const int width = image.width();
  const int height = image.height();
  // Rows round up to a multiple of four bytes: width 5 gives 15 bytes, padded to 16.
  const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t dataStart = 14 + infoSize;
  std::string out = "BM";
  little(out, dataStart + rowSize * height, 4);
  little(out, 0, 4);
  little(out, dataStart, 4);
  little(out, infoSize, 4);
  little(out, static_cast<std::uint32_t>(width), 4);
  // A negative height marks top-down rows; converted to uint32 it is written as its two's
  // complement bytes.
  little(out, static_cast<std::uint32_t>(topDown ? -height : height), 4);
  little(out, 1, 2);
  little(out, 24, 2);
  out.resize(dataStart, '\0');  // no compression, and the rest of the header left zero
  for (int row = 0; row < height; ++row) {
    const int y = topDown ? row : height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = image.pixel(x, y);
      out += static_cast<char>(qBlue(pixel));
      out += static_cast<char>(qGreen(pixel));
      out += static_cast<char>(qRed(pixel));
    }
    // Padding is filled with a nonzero byte, so padding read as pixel data does not pass as black.
    out.resize(out.size() + rowSize - static_cast<std::uint32_t>(width) * 3, '\x5a');
  }
  return out;
}

}  // namespace wallpaper_test
