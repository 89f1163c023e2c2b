// Runs a desktop tool without a shell and never waits on it for longer than a set time.
#pragma once

#include <chrono>
#include <string>

#include "platform/posix/wallpaper/tool_commands.h"

namespace platform::wallpaper {

// Runs command with an argument vector, its standard input and error on /dev/null and its
// output into *output (or /dev/null when output is null). A run still going at the time limit
// is killed with every process it started in its group, and reaped. Returns true when the
// tool ran and exited with status 0; output then holds all it wrote.
bool runTool(const Command& command, std::chrono::milliseconds limit,
             std::string* output = nullptr);

}  // namespace platform::wallpaper
