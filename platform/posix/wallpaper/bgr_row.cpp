#include "platform/posix/wallpaper/bgr_row.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELMORA_BYTE_SHUFFLE 1
#endif

namespace platform::wallpaper {

namespace {

constexpr std::uint32_t kOpaque = 0xff000000;

std::uint32_t LoadLittle32(const unsigned char* bytes) {
  std::uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) {
    value = __builtin_bswap32(value);
  }
  return value;
}

#ifdef VELMORA_BYTE_SHUFFLE
// Four pixels per byte shuffle (SSSE3, in every x86-64 processor of the last fifteen years, but
// not in the baseline the program is built for): half the time of the plain code.
__attribute__((target("ssse3"))) void ConvertBgrRowShuffled(const unsigned char* from,
                                                            std::uint32_t* to, std::int64_t width) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  std::int64_t x = 0;
  // Each load takes sixteen bytes for twelve: it stops while the row still holds them.
  for (; x + 6 <= width; x += 4, from += 12) {
    const __m128i triples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                     _mm_or_si128(_mm_shuffle_epi8(triples, spread), opaque));
  }
  ConvertBgrRowPortable(from, to + x, width - x);
}

bool ProcessorShuffles() {
  static const bool shuffles = __builtin_cpu_supports("ssse3");
  return shuffles;
}
#endif

}  // namespace

void ConvertBgrRowPortable(const unsigned char* from, std::uint32_t* to, std::int64_t width) {
  std::int64_t x = 0;
  // Four at a time from three 32-bit loads.
  for (; x + 4 <= width; x += 4, from += 12) {
    const std::uint32_t a = LoadLittle32(from);
    const std::uint32_t b = LoadLittle32(from + 4);
    const std::uint32_t c = LoadLittle32(from + 8);
    to[x] = kOpaque | (a & 0xffffff);
    to[x + 1] = kOpaque | a >> 24 | (b & 0xffff) << 8;
    to[x + 2] = kOpaque | b >> 16 | (c & 0xff) << 16;
    to[x + 3] = kOpaque | c >> 8;
  }
  for (; x < width; ++x, from += 3) {
    to[x] = kOpaque | std::uint32_t{from[2]} << 16 | std::uint32_t{from[1]} << 8 | from[0];
  }
}

void ConvertBgrRow(const unsigned char* from, std::uint32_t* to, std::int64_t width) {
#ifdef VELMORA_BYTE_SHUFFLE
  if (ProcessorShuffles()) {
    ConvertBgrRowShuffled(from, to, width);
    return;
  }
#endif
  ConvertBgrRowPortable(from, to, width);
}

}  // namespace platform::wallpaper
