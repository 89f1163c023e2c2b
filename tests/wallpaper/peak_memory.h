// How much memory a piece of work takes at its peak, measured in a child process so that the
// test's own memory and earlier peaks count for nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace wallpaper_test {

// In a forked child: runs prepare, then work, and gives how far the child's resident memory
// rose above what it held after prepare, at work's peak, in bytes. None when the child could
// not measure it or did not end normally.
std::optional<std::uint64_t> PeakGrowthInChild(const std::function<void()>& prepare,
                                               const std::function<void()>& work);

}  // namespace wallpaper_test
