// The argument vectors that hand a wallpaper to each desktop's own tool. Building them runs
// nothing; every path given here is absolute, so none can be read as an option.
#pragma once

#include <string>
#include <vector>

#include "platform/posix/wallpaper/wallpaper_method.h"

namespace platform::wallpaper {

// One program run: the program's name, looked up on PATH, then its arguments.
using Command = std::vector<std::string>;

// The runs, in order, that set path as the wallpaper for a method that needs nothing read back
// from the desktop first. None for XFCE (see below), the root window, a path sway cannot take,
// or no method.
std::vector<Command> ToolCommands(Method method, const std::string& path);

// The script that makes every Plasma desktop show the image at imageUrl.
std::string PlasmaScript(const std::string& imageUrl);

// XFCE keeps one image per monitor and workspace: list the desktop's properties first.
Command XfceListCommand();

// One run per ".../last-image" property in listing (the list command's output); none when
// there is no such property.
std::vector<Command> XfceSetCommands(const std::string& listing, const std::string& path);

// For a store xfdesktop has not filled yet: one run per monitor name that creates the property
// xfdesktop reads for that monitor's first workspace when it starts.
std::vector<Command> XfceCreateCommands(const std::vector<std::string>& monitorNames,
                                        const std::string& path);

}  // namespace platform::wallpaper
