// Pictures for the wallpaper's tests and benchmark.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace wallpaper_test {

// Every pixel differs from its neighbours, so a shift, a flip or a lossy step shows.
QImage PatternImage(int width, int height);

// A 24-bit bitmap as other programs write it: rows bottom up or, with a negative height, top
// down, each padded to four bytes, after an info header of the given size.
std::string Bitmap24(const QImage& image, bool topDown, std::uint32_t infoSize = 40);

}  // namespace wallpaper_test
