// Reading a picture file's bytes by offset, for the walks through its structure: a window of the
// file is kept, so that walking byte by byte costs no system call a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::wallpaper {

class FileBytes {
 public:
  // fd stays its caller's; size is the file's size.
  FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

  std::uint64_t size() const { return size_; }
  // Copies count bytes at offset; false when they are not all in the file.
  bool read(std::uint64_t offset, unsigned char* into, std::size_t count);
  // The offset of the first byte at or after offset that equals value; size() when none does
  // or the file cannot be read.
  std::uint64_t find(std::uint64_t offset, unsigned char value);

 private:
  // Makes the window hold offset; false past the end or at a read error.
  bool load(std::uint64_t offset);

  int fd_;
  std::uint64_t size_;
  std::uint64_t windowStart_ = 0;
  std::vector<unsigned char> window_;
};

}  // namespace platform::wallpaper
