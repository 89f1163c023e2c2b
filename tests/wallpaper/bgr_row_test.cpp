// Rows of a 24-bit bitmap converted to screen pixels: the processor's fast code against the
// plain one, at every width up to a few dozen pixels and at a screen's.
#include "platform/posix/wallpaper/bgr_row.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::wallpaper::ConvertBgrRow;
using platform::wallpaper::ConvertBgrRowPortable;

// Bytes laid right against a page that cannot be read: reading past the last one ends the test
// with a fault.
class BytesBeforeAGuardPage {
 public:
  explicit BytesBeforeAGuardPage(std::size_t count) : count_(count) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    length_ = (count + page - 1) / page * page + page;
    void* mapped =
        mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped != MAP_FAILED) {
      base_ = static_cast<unsigned char*>(mapped);
      mprotect(base_ + length_ - page, page, PROT_NONE);
    }
  }
  BytesBeforeAGuardPage(const BytesBeforeAGuardPage&) = delete;
  BytesBeforeAGuardPage& operator=(const BytesBeforeAGuardPage&) = delete;
  ~BytesBeforeAGuardPage() {
    if (base_ != nullptr) {
      munmap(base_, length_);
    }
  }

  bool valid() const { return base_ != nullptr; }
  unsigned char* data() const {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return base_ + length_ - page - count_;
  }

 private:
  std::size_t count_;
  std::size_t length_ = 0;
  unsigned char* base_ = nullptr;
};

TEST(BgrRow, PixelsAreOpaqueWithRedGreenAndBlueFromTheTriples) {
  const unsigned char triples[] = {0x01, 0x02, 0x03, 0xfe, 0x00, 0x80, 0x00, 0x00,
                                   0x00, 0xff, 0xff, 0xff, 0x10, 0x20, 0x30};
  const std::uint32_t expected[] = {0xff030201, 0xff8000fe, 0xff000000, 0xffffffff, 0xff302010};
  std::uint32_t plain[5] = {};
  std::uint32_t fast[5] = {};

  ConvertBgrRowPortable(triples, plain, 5);
  ConvertBgrRow(triples, fast, 5);

  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(plain[x], expected[x]) << "pixel " << x;
    EXPECT_EQ(fast[x], expected[x]) << "pixel " << x;
  }
}

TEST(BgrRow, FastCodeGivesThePlainResultAndReadsNothingPastTheRow) {
  std::vector<int> widths;
  for (int width = 0; width <= 40; ++width) {
    widths.push_back(width);
  }
  widths.insert(widths.end(), {1919, 1920, 1921, 1922, 1923});
  std::mt19937 random(7);
  for (const int width : widths) {
    SCOPED_TRACE("width " + std::to_string(width));
    const std::size_t bytes = static_cast<std::size_t>(width) * 3;
    BytesBeforeAGuardPage row(bytes);
    ASSERT_TRUE(row.valid());
    for (std::size_t i = 0; i < bytes; ++i) {
      row.data()[i] = static_cast<unsigned char>(random());
    }
    // One pixel more than the row, which neither may touch.
    std::vector<std::uint32_t> plain(width + 1, 0x12345678);
    std::vector<std::uint32_t> fast(width + 1, 0x12345678);

    ConvertBgrRowPortable(row.data(), plain.data(), width);
    ConvertBgrRow(row.data(), fast.data(), width);

    EXPECT_EQ(fast, plain);
    EXPECT_EQ(fast.back(), 0x12345678u);
  }
}

}  // namespace
