// Stores of a 1 MB settings file killed with SIGKILL at a thousand random moments. Prints
// "store_kills_torn" and "store_kills_debris" (through a temporary file and a rename; goal 0 for
// both), "store_kills_leftover_seen" (kills after which a named temporary file lay there until the
// next store removed it), and "store_kills_torn_in_place" for a folder that refuses new files,
// with values of different lengths (the worst case) and of one length.
#include <cstdio>

#include "tests/backend/posix/store_kills.h"
#include "tests/backend/temp_folder.h"

namespace {

testing_backend::KillTally Run(bool inPlace, bool lengthsDiffer) {
  testing_backend::TempFolder folder;
  return testing_backend::KillStores(folder.path(), {inPlace, lengthsDiffer, 1 << 20, 1000});
}

}  // namespace

int main() {
  const auto renamed = Run(false, true);
  std::printf("store_kills_torn %d kills\n", renamed.torn);
  std::printf("store_kills_debris %d files\n", renamed.debris);
  std::printf("store_kills_debris_bytes %lld bytes\n", renamed.debrisBytes);
  std::printf("store_kills_leftover_seen %d kills\n", renamed.leftoverSeen);
  std::printf("store_kills_torn_in_place %d kills\n", Run(true, true).torn);
  std::printf("store_kills_torn_in_place_one_length %d kills\n", Run(true, false).torn);
  return 0;
}
