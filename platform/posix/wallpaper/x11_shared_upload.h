// Pixels for the X server through memory it shares with this process, rather than through the
// connection's socket: each pixel is then copied once less on its way, and the server reads it
// where it was written.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Xlib after Qt: its macros (None, Bool, CursorShape) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace platform::wallpaper {

// A small shared segment in two halves, so that one half fills while the server copies from
// the other. It stays attached, on a connection of its own, for as long as this object lives,
// so that neither side maps it again at each change. The connection holds nothing else: any
// other connection to the same server may name the segment in its requests.
class SharedUploadBuffer {
 public:
  // Each half; a quarter of a megabyte keeps the footprint small and the round trips few.
  static constexpr std::size_t kHalfBytes = 256 * 1024;

  // A new segment attached to the server that displayName names; none when the server has no
  // shared memory, cannot reach this process's (another machine, another IPC namespace) or
  // refuses it.
  static std::unique_ptr<SharedUploadBuffer> Attach(const std::string& displayName);
  SharedUploadBuffer(const SharedUploadBuffer&) = delete;
  SharedUploadBuffer& operator=(const SharedUploadBuffer&) = delete;
  // Detaches the segment and closes the connection.
  ~SharedUploadBuffer();

  // Whether the connection holding the segment still answers: a server that went away took
  // the segment with it. One round trip.
  bool answers();
  const std::string& displayName() const { return displayName_; }
  // The first byte of half 0 or 1.
  unsigned char* half(int which) const;
  // The segment's description, as XShmCreateImage takes it.
  XShmSegmentInfo* info() { return &info_; }
  // Set once a server turned down a put from the segment (one whose security rules keep
  // clients' resources apart, say): it is not offered again.
  void refuse() { refused_ = true; }
  bool refused() const { return refused_; }

 private:
  SharedUploadBuffer(Display* display, const std::string& displayName);

  Display* display_;
  std::string displayName_;
  XShmSegmentInfo info_{};
  // Set when the connection is lost.
  bool lost_ = false;
  bool refused_ = false;
};

}  // namespace platform::wallpaper
