/*
 * A forked child stores one key between two values until SIGKILL stops it at a random moment;
 * after each kill the file must be one of the two whole versions and the folder must hold nothing
 * else. The tally counts kills, torn files, leftovers, and debris after one last ordinary store.
 */
#include "tests/backend/posix/store_kills.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "platform/posix/profile_file_posix.h"
#include "tests/backend/posix/permission_bits.h"

namespace testing_backend {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "Config.wlp";

std::string Settings(const std::string& interval, std::size_t padding) {
  // The interval first, so that a change of its length moves all the rest of the file.
  return "[Timer]\r\nValue=" + interval + "\r\n[Padding]\r\nText=" + std::string(padding, 'p') +
         "\r\n";
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The child: stores the two intervals in turn until it is killed.
[[noreturn]] void StoreForever(const std::string& path, const std::string (&values)[2]) {
  platform::PosixProfileFile profile;
  for (unsigned i = 0;; ++i) {
    profile.write(path, "Timer", "Value", values[i % 2]);
  }
}

}  // namespace

KillTally KillStores(const std::string& folder, const StoreKills& how) {
  const std::string values[2] = {"3000", how.lengthsDiffer ? "30000" : "5000"};
  // fileSize 4096 gives 4032 padding characters; 64 or less gives none.
  const std::size_t padding = how.fileSize > 64 ? how.fileSize - 64 : 0;
  const std::string versions[2] = {Settings(values[0], padding), Settings(values[1], padding)};
  const std::string path = (fs::path(folder) / kFileName).string();
  std::ofstream(path, std::ios::binary) << versions[0];

  // One store's time sets the scale of the waits.
  platform::PosixProfileFile profile;
  const auto start = std::chrono::steady_clock::now();
  profile.write(path, "Timer", "Value", values[1]);
  const auto storeTime = std::chrono::steady_clock::now() - start;
  // A 250-microsecond store gives waits of 0 to 2000 microseconds.
  const auto longestWait = std::chrono::duration_cast<std::chrono::microseconds>(storeTime * 4);

  // A read-only folder lets the store create no new entry in it.
  if (how.inPlace) {
    ::chmod(folder.c_str(), 0555);
  }
  // A fixed seed repeats the same waits on every run.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<long long> wait(0, longestWait.count() + 1000);
  KillTally tally;
  for (int kill = 0; kill < how.kills; ++kill) {
    const pid_t child = ::fork();
    if (child < 0) {
      break;
    }
    if (child == 0) {
      // Without this, a child running as root would still create entries in the read-only folder.
      PermissionBitsEnforced permissions;
      StoreForever(path, values);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ++tally.kills;

    const std::string now = Contents(path);
    if (now != versions[0] && now != versions[1]) {
      ++tally.torn;
      // A torn file is put back so the next kill starts from a whole version.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << versions[0];
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename() != kFileName) {
        ++tally.leftoverSeen;
        break;
      }
    }
  }
  ::chmod(folder.c_str(), 0755);

  // With the folder writable again, whatever still lies beside the file after this store is
  // debris.
  profile.write(path, "Timer", "Value", values[0]);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != kFileName) {
      ++tally.debris;
      tally.debrisBytes += static_cast<long long>(fs::file_size(entry.path()));
    }
  }
  return tally;
}

}  // namespace testing_backend
