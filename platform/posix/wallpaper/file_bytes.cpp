/*
 * Serves byte reads and searches from a cached window of at most 64 KiB that starts at the last
 * offset that missed it. load refills the window, while read and find walk across successive
 * windows, so a request that spans a boundary takes several refills.
 */
#include "platform/posix/wallpaper/file_bytes.h"

#include <algorithm>
#include <cstring>

#include "platform/posix/system_calls.h"

namespace platform::wallpaper {

namespace {

constexpr std::size_t kWindowBytes = 64 * 1024;

}  // namespace

bool FileBytes::load(std::uint64_t offset) {
  if (offset >= windowStart_ && offset - windowStart_ < window_.size()) {
    return true;
  }
  if (offset >= size_) {
    return false;
  }
  // The window is cut at the file's end: offset 100 in a 150-byte file loads 50 bytes.
  window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kWindowBytes, size_ - offset)));
  windowStart_ = offset;
  if (!ReadAllAt(fd_, window_.data(), window_.size(), offset)) {
    // An empty window fails every later hit check, so stale bytes are never served.
    window_.clear();
    return false;
  }
  return true;
}

bool FileBytes::read(std::uint64_t offset, unsigned char* into, std::size_t count) {
  // Written as count > size_ - offset so that offset + count cannot overflow.
  if (offset > size_ || count > size_ - offset) {
    return false;
  }
  while (count > 0) {
    if (!load(offset)) {
      return false;
    }
    const std::size_t at = static_cast<std::size_t>(offset - windowStart_);
    const std::size_t part = std::min(count, window_.size() - at);
    std::memcpy(into, window_.data() + at, part);
    into += part;
    count -= part;
    offset += part;
  }
  return true;
}

std::uint64_t FileBytes::find(std::uint64_t offset, unsigned char value) {
  while (load(offset)) {
    const std::size_t at = static_cast<std::size_t>(offset - windowStart_);
    const void* found = std::memchr(window_.data() + at, value, window_.size() - at);
    if (found != nullptr) {
      return windowStart_ +
             static_cast<std::uint64_t>(static_cast<const unsigned char*>(found) - window_.data());
    }
    // Nothing was found in this window, so the walk resumes just past it. That offset misses the
    // window and loads the next one.
    offset = windowStart_ + window_.size();
  }
  return size_;
}

}  // namespace platform::wallpaper
