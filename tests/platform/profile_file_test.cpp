#include "platform/posix/profile_file_posix.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include "tests/backend/temp_folder.h"
#include "tests/platform/profile_cases.h"

namespace {

namespace fs = std::filesystem;
using profile_cases::ReadCase;
using profile_cases::WriteCase;
using testing_backend::PermissionBitsEnforced;
using Names = std::set<std::string>;

constexpr const char* kFileName = "Config.wlp";
constexpr std::string_view kSettings = "; Velmora\r\n[Timer]\r\nValue=3000\r\n";

void put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

std::optional<std::string> contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Names names(const fs::path& folder) {
  Names found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    found.insert(entry.path().filename().string());
  }
  return found;
}

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// While it lives, files this process writes cannot grow past limit bytes, as on a full disk: the
// write fails (SIGXFSZ ignored) instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit reduced{limit, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &reduced);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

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
    put(settingsPath(), row.content);
  }

  EXPECT_EQ(profile_.read(settingsPath(), row.section, row.key), row.expected);

  EXPECT_EQ(contents(settingsPath()),
            row.content ? std::optional<std::string>(row.content) : std::nullopt);
  EXPECT_EQ(names(folder()), row.content ? Names{kFileName} : Names{});
}

INSTANTIATE_TEST_SUITE_P(Table, ReadCaseTest, ::testing::ValuesIn(profile_cases::readCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class WriteCaseTest : public ::testing::TestWithParam<WriteCase>, protected ProfileFolder {};

TEST_P(WriteCaseTest, ProducesTheFile) {
  const WriteCase& row = GetParam();
  if (row.before != nullptr) {
    put(settingsPath(), row.before);
  }

  ASSERT_TRUE(profile_.write(settingsPath(), row.section, row.key, row.value));

  EXPECT_EQ(contents(settingsPath()), std::string(row.after));
  EXPECT_EQ(profile_.read(settingsPath(), row.section, row.key), row.value);
  EXPECT_EQ(names(folder()), Names{kFileName});
}

INSTANTIATE_TEST_SUITE_P(Table, WriteCaseTest, ::testing::ValuesIn(profile_cases::writeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ProfileStoreTest : public ::testing::Test, protected ProfileFolder {};

TEST_F(ProfileStoreTest, ReadOnlyFolderRewritesWritableFileInPlace) {
  put(settingsPath(), kSettings);
  fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
  bool stored = false;
  {
    PermissionBitsEnforced permissions;
    if (!permissions.enforced()) {
      GTEST_SKIP() << "cannot give up root's power to ignore permission bits";
    }
    stored = profile_.write(settingsPath(), "Timer", "Value", "12345");
  }

  EXPECT_TRUE(stored);
  EXPECT_EQ(contents(settingsPath()), "; Velmora\r\n[Timer]\r\nValue=12345\r\n");
  EXPECT_EQ(names(folder()), Names{kFileName});
}

TEST_F(ProfileStoreTest, StoresThePermissionBitsRefuseFailAndKeepTheFile) {
  const struct {
    const char* name;
    fs::perms file;
    bool folderReadOnly;
  } rows[] = {
      {"read-only folder and file", fs::perms::owner_read, true},
      {"file that cannot be read", fs::perms::owner_write, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::permissions(folder(), fs::perms::owner_all);
    fs::remove(settingsPath());
    put(settingsPath(), kSettings);
    fs::permissions(settingsPath(), row.file);
    if (row.folderReadOnly) {
      fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    bool stored = true;
    {
      PermissionBitsEnforced permissions;
      if (!permissions.enforced()) {
        GTEST_SKIP() << "cannot give up root's power to ignore permission bits";
      }
      stored = profile_.write(settingsPath(), "Timer", "Value", "12345");
    }
    fs::permissions(settingsPath(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_FALSE(stored);
    EXPECT_EQ(contents(settingsPath()), std::string(kSettings));
    EXPECT_EQ(names(folder()), Names{kFileName});
  }
}

TEST_F(ProfileStoreTest, UnusablePathsFail) {
  put(folder() / "plain", "x");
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
  EXPECT_EQ(names(folder()), (Names{"folder", "plain"}));
  EXPECT_TRUE(fs::is_empty(folder() / "folder"));
}

TEST_F(ProfileStoreTest, FailedWriteKeepsTheFileAndLeavesNoTemporaryFile) {
  put(settingsPath(), kSettings);
  bool stored = true;
  {
    FileSizeLimit diskFull(kSettings.size() + 8);
    stored = profile_.write(settingsPath(), "Timer", "Value", std::string(100, '9'));
  }

  EXPECT_FALSE(stored);
  EXPECT_EQ(contents(settingsPath()), std::string(kSettings));
  EXPECT_EQ(names(folder()), Names{kFileName});
}

TEST_F(ProfileStoreTest, FailedRewriteInPlacePutsTheOldBytesBack) {
  put(settingsPath(), kSettings);
  fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
  bool stored = true;
  {
    PermissionBitsEnforced permissions;
    if (!permissions.enforced()) {
      GTEST_SKIP() << "cannot give up root's power to ignore permission bits";
    }
    FileSizeLimit diskFull(kSettings.size() + 8);
    stored = profile_.write(settingsPath(), "Timer", "Value", std::string(100, '9'));
  }

  EXPECT_FALSE(stored);
  EXPECT_EQ(contents(settingsPath()), std::string(kSettings));
}

TEST_F(ProfileStoreTest, KeepsTheFileMode) {
  put(settingsPath(), kSettings);
  ::chmod(settingsPath().c_str(), 0604);

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "5000"));

  EXPECT_EQ(modeOf(settingsPath()), 0604u);
}

TEST_F(ProfileStoreTest, NewFileTakesTheUmask) {
  const mode_t previous = ::umask(027);
  const bool stored = profile_.write(settingsPath(), "Timer", "Value", "3000");
  ::umask(previous);

  ASSERT_TRUE(stored);
  EXPECT_EQ(modeOf(settingsPath()), 0640u);
}

TEST_F(ProfileStoreTest, SymbolicLinkStaysAndItsTargetIsUpdated) {
  const fs::path real = folder() / "real";
  fs::create_directory(real);
  put(real / kFileName, kSettings);
  fs::create_symlink(fs::path("real") / kFileName, folder() / "settings.lnk");
  fs::create_symlink("settings.lnk", settingsPath());

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "5000"));

  EXPECT_EQ(contents(real / kFileName), "; Velmora\r\n[Timer]\r\nValue=5000\r\n");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(settingsPath())));
  EXPECT_EQ(fs::read_symlink(settingsPath()), "settings.lnk");
  EXPECT_EQ(fs::read_symlink(folder() / "settings.lnk"), fs::path("real") / kFileName);
  EXPECT_EQ(names(folder()), (Names{kFileName, "real", "settings.lnk"}));
  EXPECT_EQ(names(real), Names{kFileName});
}

TEST_F(ProfileStoreTest, DanglingSymbolicLinkCreatesItsTarget) {
  const fs::path target = folder() / "elsewhere.wlp";
  fs::create_symlink(target, settingsPath());

  ASSERT_TRUE(profile_.write(settingsPath(), "Timer", "Value", "3000"));

  EXPECT_EQ(contents(target), "[Timer]\r\nValue=3000\r\n");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(settingsPath())));
}

TEST_F(ProfileStoreTest, SymbolicLinkLoopFails) {
  fs::create_symlink(kFileName, settingsPath());

  EXPECT_FALSE(profile_.write(settingsPath(), "Timer", "Value", "3000"));
  EXPECT_EQ(profile_.read(settingsPath(), "Timer", "Value"), "");
  EXPECT_EQ(names(folder()), Names{kFileName});
}

}  // namespace
