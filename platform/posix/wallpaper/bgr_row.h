// Rows of a 24-bit bitmap, blue, green and red bytes, as the 32-bit pixels the screen takes.
#pragma once

#include <cstdint>

namespace platform::wallpaper {

// One row of width blue, green, red triples at from as opaque 0xffRRGGBB pixels at to, by the
// fastest code this processor runs. Reads no byte past the row's last triple.
void ConvertBgrRow(const unsigned char* from, std::uint32_t* to, std::int64_t width);

// The same in plain C++, for any processor: the result the fast code must give.
void ConvertBgrRowPortable(const unsigned char* from, std::uint32_t* to, std::int64_t width);

}  // namespace platform::wallpaper
