// The wallpaper of a plain X11 session: the root window's background.
#pragma once

#include <memory>
#include <string>

namespace platform::wallpaper {

class SharedUploadBuffer;
struct RootShown;

// Shows pictures on the X display named by DISPLAY as the root window's background.
class RootWindowWallpaper {
 public:
  RootWindowWallpaper();
  RootWindowWallpaper(const RootWindowWallpaper&) = delete;
  RootWindowWallpaper& operator=(const RootWindowWallpaper&) = delete;
  ~RootWindowWallpaper();

  // Shows the picture in the regular file at path across the monitors, scaled to fill each,
  // shared with other programs as setters of X backgrounds do. The background outlives this
  // program. Does nothing when the file does not decode or the display cannot be reached, and
  // decodes and sends nothing when the root still shows this same file, unchanged since, as
  // this object left it on the same screen.
  void show(const std::string& path);

 private:
  // The memory shared with the server of displayName, made at the first change and kept for
  // the next; none where that server cannot share memory with this process.
  SharedUploadBuffer* sharedUploadFor(const std::string& displayName);

  std::unique_ptr<SharedUploadBuffer> shared_;
  // The picture this object showed last; none before the first.
  std::unique_ptr<RootShown> shown_;
  // The display whose server shares no memory with this process: it is not asked again.
  std::string displayWithoutSharing_;
};

}  // namespace platform::wallpaper
