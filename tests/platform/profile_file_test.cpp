/*
 * Tests the POSIX profile store by reading and writing key values in an ini-style file: first from
 * the shared case tables, then through file-system edge cases. Each test gets a fresh temporary
 * folder and a PosixProfileFile through ProfileFolder. Put, Contents, NamesIn and ModeOf set up
 * and inspect the folder directly, so the checks do not depend on the store. Besides values, tests
 * check that a failed store leaves the old bytes and that no other name remains in the folder.
 * They also check that mode, owner, inode, hard links and symbolic links survive a store.
 * Permission tests are skipped through SKIP_UNLESS_PERMISSION_BITS_ENFORCED, and owner tests are
 * skipped unless run as root.
 */
#include "platform/posix/profile_file_posix.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tests/backend/posix/permission_bits.h"
#include "tests/backend/posix/store_kills.h"
#include "tests/backend/temp_folder.h"
#include "tests/platform/profile_cases.h"

namespace {

namespace fs = std::filesystem;
using profile_cases::ReadCase;
using profile_cases::WriteCase;
using testing_backend::PermissionBitsEnforced;
using Names = std::set<std::string>;

// The leftover name in ANameAKilledStoreLeftIsRemovedByTheNext is spelled from this name, so the
// two must change together.
constexpr const char* kFileName = "Config.wlp";
// 32 bytes with CRLF endings and a leading comment line; the expected outputs keep both, for
// example storing 12345 gives "; Velmora\r\n[Timer]\r\nValue=12345\r\n".
constexpr std::string_view kSettings = "; Velmora\r\n[Timer]\r\nValue=3000\r\n";
// The user and group "nobody" on Debian.
constexpr uid_t kNobody = 65534;

// Binary mode keeps the \r bytes as given, and an existing file is truncated first.
void Put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// nullopt when the file cannot be opened lets tests tell a missing file from an empty one.
std::optional<std::string> Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bare names, sorted by the set, so comparisons ignore directory order and catch any stray
// temporary file.
Names NamesIn(const fs::path& folder) {
  Names found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    found.insert(entry.path().filename().string());
  }
  return found;
}

// Masking with 07777 drops the file-type bits; a failed stat gives 0, which no expected mode
// matches.
mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// While it lives, files this process writes cannot grow past limit bytes, as on a full disk: the
// write fails (SIGXFSZ ignored) instead of ending the process.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored before the soft limit drops, so an oversized write fails with an error
  // instead of killing the test. The hard limit is kept, which lets the destructor raise the soft
  // limit again without privilege.
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit reduced{limit, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &reduced);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // The limit is restored before the handler, so no write can cross the limit while the default
  // action is back.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

// Test fixtures are built per test, so every test gets its own empty folder and store.
class ProfileFolder {
 protected:
  fs::path folder() const { return temp_.path(); }
  fs::path settingsPath() const { return folder() / kFileName; }

  testing_backend::TempFolder temp_;
  platform::PosixProfileFile profile_;
};

class ReadCaseTest : public ::testing::TestWithParam<ReadCase>, protected ProfileFolder {};

TEST_P(ReadCaseTest, FindsTheValue) {
  const ReadCase& row = GetParam();
  if (row.content != nullptr) {
    Put(settingsPath(), row.content);
  }

  EXPECT_EQ(profile_.read(settingsPath(), row.section, row.key), row.expected);

  // A read must leave the bytes as they were and must not create a missing file.
  EXPECT_EQ(Contents(settingsPath()),
            row.content ? std::optional<std::string>(row.content) : std::nullopt);
  EXPECT_EQ(NamesIn(folder()), row.content ? Names{kFileName} : Names{});
}

INSTANTIATE_TEST_SUITE_P(Table, ReadCaseTest, ::testing::ValuesIn(profile_cases::ReadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class WriteCaseTest : public ::testing::TestWithParam<WriteCase>, protected ProfileFolder {};

// Exact bytes are compared for every row here; inPlaceLayout is not consulted.
TEST_P(WriteCaseTest, ProducesTheFile) {
  const WriteCase& row = GetParam();
  if (row.before != nullptr) {
    Put(settingsPath(), row.before);
  }

  ASSERT_TRUE(profile_.write(settingsPath(), row.section, row.key, row.value));

  EXPECT_EQ(Contents(settingsPath()), std::string(row.after));
  // Reading back checks that the expected bytes and the reader agree on the value.
  EXPECT_EQ(profile_.read(settingsPath(), row.section, row.key), row.value);
  EXPECT_EQ(NamesIn(folder()), Names{kFileName});
}

INSTANTIATE_TEST_SUITE_P(Table, WriteCaseTest, ::testing::ValuesIn(profile_cases::WriteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ProfileStoreTest : public ::testing::Test, protected ProfileFolder {};

// With the folder read-only, nothing can be created beside the file, so only an in-place rewrite
// can succeed; NamesIn shows no other name appeared.
TEST_F(ProfileStoreTest, ReadOnlyFolderRewritesWritableFileInPlace) {
  Put(settingsPath(), kSettings);
  fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
  bool stored = false;
  {
    PermissionBitsEnforced permissions;
    SKIP_UNLESS_PERMISSION_BITS_ENFORCED(permissions);
    stored = profile_.write(settingsPath(), "Timer", "Value", "12345");
  }

  EXPECT_TRUE(stored);
  EXPECT_EQ(Contents(settingsPath()), "; Velmora\r\n[Timer]\r\nValue=12345\r\n");
  EXPECT_EQ(NamesIn(folder()), Names{kFileName});
}

TEST_F(ProfileStoreTest, StoresThePermissionBitsRefuseFailAndKeepTheFile) {
  const struct {
    const char* name;
    fs::perms file;
    bool folderReadOnly;
  } rows[] = {
      {"read-only folder and file", fs::perms::owner_read, true},
      {"file that cannot be read", fs::perms::owner_write, false},
      {"read-only file in a writable folder", fs::perms::owner_read, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row first undoes the last one: the folder must be writable again before the file can be
    // removed and rewritten.
    fs::permissions(folder(), fs::perms::owner_all);
    fs::remove(settingsPath());
    Put(settingsPath(), kSettings);
    fs::permissions(settingsPath(), row.file);
    if (row.folderReadOnly) {
      fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    bool stored = true;
    {
      PermissionBitsEnforced permissions;
      SKIP_UNLESS_PERMISSION_BITS_ENFORCED(permissions);
      stored = profile_.write(settingsPath(), "Timer", "Value", "12345");
    }
    // Restores readable bits so Contents can check the bytes and the folder can be cleaned up.
    fs::permissions(settingsPath(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_FALSE(stored);
    EXPECT_EQ(Contents(settingsPath()), std::string(kSettings));
    EXPECT_EQ(NamesIn(folder()), Names{kFileName});
  }
}

// A missing parent, a parent that is a regular file, and a target that is a folder: write fails,
// read returns empty, and nothing is created anywhere.
TEST_F(ProfileStoreTest, UnusablePathsFail) {
  Put(folder() / "plain", "x");
  fs::create_directory(folder() / "folder");
  const struct {
    const char* name;
    fs::path path;
  } rows[] = {
      {"missing folder", folder() / "missing" / kFileName},
      {"folder is a regular file", folder() / "plain" / kFileName},
      {"settings file is a folder", folder() / "folder"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(profile_.write(row.path, "Timer", "Value", "3000"));
    EXPECT_EQ(profile_.read(row.path, "Timer", "Value"), "");
  }
  EXPECT_EQ(NamesIn(folder()), (Names{"folder", "plain"}));
  EXPECT_TRUE(fs::is_empty(folder() / "folder"));
}

TEST_F(ProfileStoreTest, FailedWriteKeepsTheFileAndLeavesNoTemporaryFile) {
  Put(settingsPath(), kSettings);
  bool stored = true;
  {
    // The limit is 32 + 8 = 40 bytes, while the new file would be 11 + 9 + 108 = 128 bytes, so the
    // store fails partway.
    FileSizeLimit diskFull(kSettings.size() + 8);
    stored = profile_.write(settingsPath(), "Timer", "Value", std::string(100, '9'));
  }

  EXPECT_FALSE(stored);
  EXPECT_EQ(Contents(settingsPath()), std::string(kSettings));
  EXPECT_EQ(NamesIn(folder()), Names{kFileName});
}

// The read-only folder forces the in-place path, and the size limit makes that rewrite fail; the
// original 32 bytes must be put back.
TEST_F(ProfileStoreTest, FailedRewriteInPlacePutsTheOldBytesBack) {
  Put(settingsPath(), kSettings);
  fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
  bool stored = true;
  {
    PermissionBitsEnforced permissions;
    SKIP_UNLESS_PERMISSION_BITS_ENFORCED(permissions);
    FileSizeLimit diskFull(kSettings.size() + 8);
    stored = profile_.write(settingsPath(), "Timer", "Value", std::string(100, '9'));
  }

  EXPECT_FALSE(stored);
  EXPECT_EQ(Contents(settingsPath()), std::string(kSettings));
}

// 0604 is not what a fresh file would get, so the store must carry the old mode over.
TEST_F(ProfileStoreTest, KeepsTheFileMode) {
  Put(settingsPath(), kSettings);
  ::chmod(settingsPath().c_str(), 0604);

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "5000"));

  EXPECT_EQ(ModeOf(settingsPath()), 0604u);
}

// The link count stays 2 and the other name sees the new bytes only if the same inode is written
// rather than replaced by a renamed file.
TEST_F(ProfileStoreTest, OtherHardLinksSeeTheNewSettings) {
  Put(settingsPath(), kSettings);
  fs::create_hard_link(settingsPath(), folder() / "shared.wlp");

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "5000"));

  EXPECT_EQ(Contents(folder() / "shared.wlp"), "; Velmora\r\n[Timer]\r\nValue=5000\r\n");
  EXPECT_EQ(fs::hard_link_count(settingsPath()), 2u);
  EXPECT_EQ(NamesIn(folder()), (Names{kFileName, "shared.wlp"}));
}

// Root may give the new file any owner: a user's file stays the user's.
TEST_F(ProfileStoreTest, RootKeepsTheOwnerAndGroup) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root may give a file another owner";
  }
  Put(settingsPath(), kSettings);
  // The test runs as root, so any new file the store makes would belong to root unless it copies
  // the owner and group.
  ASSERT_EQ(::chown(settingsPath().c_str(), kNobody, kNobody), 0);

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "5000"));

  struct stat status {};
  ASSERT_EQ(::stat(settingsPath().c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(status.st_gid, kNobody);
  EXPECT_EQ(Contents(settingsPath()), "; Velmora\r\n[Timer]\r\nValue=5000\r\n");
}

// A user who may write another user's file but not give a file away rewrites it where it is, so
// the file keeps its owner. The store runs in a child that has become nobody.
TEST_F(ProfileStoreTest, AnotherUsersWritableFileKeepsItsOwner) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to become another user";
  }
  // Nobody may write both the file and the folder but cannot chown, so a replacement file would
  // end up owned by nobody.
  Put(settingsPath(), kSettings);
  ::chmod(settingsPath().c_str(), 0666);
  ::chmod(folder().c_str(), 0777);
  struct stat before {};
  ASSERT_EQ(::stat(settingsPath().c_str(), &before), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // setgid must come first, because after setuid drops root the group can no longer change.
    // _exit skips the test framework's teardown in the child.
    const bool becameNobody = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(becameNobody && profile_.write(settingsPath(), "Timer", "Value", "5000") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  struct stat after {};
  ASSERT_EQ(::stat(settingsPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  // The same inode proves the file was rewritten where it is.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Contents(settingsPath()), "; Velmora\r\n[Timer]\r\nValue=5000\r\n");
  EXPECT_EQ(NamesIn(folder()), Names{kFileName});
}

TEST_F(ProfileStoreTest, ANameAKilledStoreLeftIsRemovedByTheNext) {
  Put(settingsPath(), kSettings);
  // A leftover from an interrupted store; the next successful store must leave only the settings
  // file.
  Put(folder() / ".Config.wlp.new", "half a store");

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "5000"));

  EXPECT_EQ(Contents(settingsPath()), "; Velmora\r\n[Timer]\r\nValue=5000\r\n");
  EXPECT_EQ(NamesIn(folder()), Names{kFileName});
}

// A short run of what bench/run measures with a thousand kills of a 1 MB file.
TEST(ProfileStoreKills, KilledStoresLeaveTheOldOrTheNewFileAndNoDebris) {
  const struct {
    const char* name;
    bool inPlace;
    bool lengthsDiffer;
  } rows[] = {
      {"through a temporary file", false, true},
      {"in place, values of one length", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    testing_backend::TempFolder temp;
    // Fields are positional in the options type's order; 64 << 10 is 65,536, and the last field
    // matches the 40 expected in tally.kills.
    const auto tally = testing_backend::KillStores(
        temp.path(), {row.inPlace, row.lengthsDiffer, std::size_t{64} << 10, 40});
    EXPECT_EQ(tally.kills, 40);
    EXPECT_EQ(tally.torn, 0);
    EXPECT_EQ(tally.debris, 0);
  }
}

TEST_F(ProfileStoreTest, NewFileTakesTheUmask) {
  // With umask 027, a file created with mode 0666 ends up 0640 (0666 & ~027). The umask is
  // restored before the ASSERT, so a failure cannot leak it into later tests.
  const mode_t previous = ::umask(027);
  const bool stored = profile_.write(settingsPath(), "Timer", "Value", "3000");
  ::umask(previous);

  ASSERT_TRUE(stored);
  EXPECT_EQ(ModeOf(settingsPath()), 0640u);
}

TEST_F(ProfileStoreTest, SymbolicLinkStaysAndItsTargetIsUpdated) {
  const fs::path real = folder() / "real";
  fs::create_directory(real);
  Put(real / kFileName, kSettings);
  // Relative link targets resolve from the link's own folder, making a chain Config.wlp →
  // settings.lnk → real/Config.wlp; both links must stay unchanged.
  fs::create_symlink(fs::path("real") / kFileName, folder() / "settings.lnk");
  fs::create_symlink("settings.lnk", settingsPath());

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "5000"));

  EXPECT_EQ(Contents(real / kFileName), "; Velmora\r\n[Timer]\r\nValue=5000\r\n");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(settingsPath())));
  EXPECT_EQ(fs::read_symlink(settingsPath()), "settings.lnk");
  EXPECT_EQ(fs::read_symlink(folder() / "settings.lnk"), fs::path("real") / kFileName);
  EXPECT_EQ(NamesIn(folder()), (Names{kFileName, "real", "settings.lnk"}));
  EXPECT_EQ(NamesIn(real), Names{kFileName});
}

TEST_F(ProfileStoreTest, DanglingSymbolicLinkCreatesItsTarget) {
  const fs::path target = folder() / "elsewhere.wlp";
  // An absolute link to a missing file: the store creates the target with no leading comment, and
  // the link itself remains.
  fs::create_symlink(target, settingsPath());

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "3000"));

  EXPECT_EQ(Contents(target), "[Timer]\r\nValue=3000\r\n");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(settingsPath())));
}

TEST_F(ProfileStoreTest, SymbolicLinkLoopFails) {
  // The link points at itself, so resolving it cannot end; write and read both fail, and the link
  // stays the only name.
  fs::create_symlink(kFileName, settingsPath());

  EXPECT_FALSE(profile_.write(settingsPath(), "Timer", "Value", "3000"));
  EXPECT_EQ(profile_.read(settingsPath(), "Timer", "Value"), "");
  EXPECT_EQ(NamesIn(folder()), Names{kFileName});
}

}  // namespace
