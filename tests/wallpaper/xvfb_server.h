// A private Xvfb X server, started on a display number it picks itself and stopped at the end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace wallpaper_test {

class XvfbServer {
 public:
  // Starts "Xvfb -screen 0 <width>x<height>x<depth>" followed by options (a display such as
  // ":5" to take that one, "-extension NAME" to leave one out); throws when it does not come up.
  XvfbServer(int width, int height, int depth, const std::vector<std::string>& options = {});
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();

  // The value for DISPLAY, such as ":3".
  const std::string& displayName() const { return displayName_; }

 private:
  pid_t pid_ = -1;
  std::string displayName_;
};

}  // namespace wallpaper_test
