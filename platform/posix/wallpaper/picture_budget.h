// What one picture may cost the program. A file of a few kilobytes can claim a picture of
// gigapixels, and a decoder builds what the header claims: the cost is read from the header
// before anything is decoded, and a picture over the budget changes nothing.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform::wallpaper {

struct PictureBudget {
  // Pixels of the whole picture, whatever size it is decoded at.
  std::uint64_t pixels;
  // Bytes of memory that decoding the whole picture takes: the picture itself, four bytes a
  // pixel (eight for 16-bit colour), and what the decoder keeps at full size beside it (a
  // progressive JPEG's coefficients).
  std::uint64_t bytes;
  // How long reading and decoding one picture may take.
  std::chrono::milliseconds time;
};

// An 8192x8192 picture, as much as an 8K screen shows and more, decoded in a few seconds.
inline constexpr PictureBudget kPictureBudget{8192ull * 8192, 256ull << 20,
                                              std::chrono::seconds(3)};

// What decoding a whole picture costs, from its header.
struct PictureCost {
  std::uint64_t pixels = 0;
  std::uint64_t bytes = 0;
};

inline bool WithinBudget(const PictureCost& cost, const PictureBudget& budget) {
  return cost.pixels > 0 && cost.pixels <= budget.pixels && cost.bytes <= budget.bytes;
}

}  // namespace platform::wallpaper
