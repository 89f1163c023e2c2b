// File names as the folder spells them. The image list completes a typed name in the user's own
// letter case, as a file system that ignores case would take it; on Linux the name must be
// found again as stored.
#pragma once

#include <string>

namespace platform::wallpaper {

// path itself when it names an entry; otherwise path with each component that does not exist
// replaced by an entry of its folder that differs only in ASCII letter case (the first in byte
// order when several do). path unchanged when some component has no such entry.
std::string WithNamesAsStored(const std::string& path);

}  // namespace platform::wallpaper
