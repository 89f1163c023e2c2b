// Stores into the settings file killed with SIGKILL at random moments: what each kill leaves.
// Shared by the platform test (a few kills) and the benchmark (a thousand).
#pragma once

#include <cstddef>
#include <string>

namespace testing_backend {

struct StoreKills {
  // Whether the folder refuses new files, so that every store rewrites the file in place.
  bool inPlace = false;
  // Whether the stores alternate between values of different lengths, which makes a rewrite in
  // place write everything after the value; values of one length change a byte or two.
  bool lengthsDiffer = true;
  std::size_t fileSize = 1 << 20;
  int kills = 1000;
};

struct KillTally {
  int kills = 0;
  // Kills after which the file was neither the old nor the new settings.
  int torn = 0;
  // Kills after which a file other than the settings file lay in the folder.
  int leftoverSeen = 0;
  // Files other than the settings file still in the folder after the kills and one more store,
  // and their bytes.
  int debris = 0;
  long long debrisBytes = 0;
};

// Runs the kills in folder, which must be empty. A child process stores the interval over and
// over; each is killed after a random wait of up to a few stores' time (the seed is fixed, so a
// run can be repeated).
KillTally KillStores(const std::string& folder, const StoreKills& how);

}  // namespace testing_backend
