// Times one store of the interval into a settings file as the program leaves it, the path a
// keystroke in the interval field takes. Prints "store <median ms> ms".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix/profile_file_posix.h"
#include "tests/backend/temp_folder.h"

namespace {

constexpr int kRepetitions = 2000;
constexpr char kSettings[] =
    "[Timer]\r\nValue=3000\r\n[AutoStart]\r\nStatus=start\r\n[IniciarWindows]\r\nStatus=no "
    "start\r\n";

}  // namespace

int main() {
  testing_backend::TempFolder folder;
  const std::string path = folder.write("Config.wlp", kSettings);

  platform::PosixProfileFile profile;
  std::vector<double> milliseconds;
  milliseconds.reserve(kRepetitions);
  bool stored = true;
  for (int i = 0; i < kRepetitions && stored; ++i) {
    const std::string value = std::to_string(3000 + i % 2);
    const auto start = std::chrono::steady_clock::now();
    stored = profile.write(path, "Timer", "Value", value);
    const auto stop = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  if (!stored) {
    std::fprintf(stderr, "store failed\n");
    return 1;
  }

  const auto middle = milliseconds.begin() + kRepetitions / 2;
  std::nth_element(milliseconds.begin(), middle, milliseconds.end());
  std::printf("store %.3f ms\n", *middle);
  return 0;
}
