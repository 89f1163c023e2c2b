// The autostart entry as the programs that start such entries on real desktops read it: GLib's
// launcher (gio launch), systemd's xdg-autostart generator with systemd's own unit parser
// (systemd-analyze verify, which also checks that the command it read is there to run), and
// desktop-file-validate. The program path under test is a stand-in of the test's own that records
// the path it was started as; everything happens in a private temporary folder, and no systemd
// instance is started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/posix/child_process.h"
#include "platform/posix/registry_posix.h"
#include "tests/backend/posix/scoped_environment.h"
#include "tests/backend/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kGenerator =
    "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct PathCase {
  const char* name;
  std::string folder;  // the stand-in program's folder, under the test's own
};

// The argument of an ExecStart line that systemd would run: its prefixes dropped, its quotes
// and C escapes undone, and its "%%" and "$$" read as '%' and '$'.
std::string SystemdProgram(std::string line) {
  line.erase(0, line.find_first_not_of("-@:+!"));
  std::string word;
  const bool quoted = !line.empty() && line[0] == '"';
  for (std::size_t i = quoted ? 1 : 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"') {
      break;
    }
    if (quoted && c == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      if (next == 'x' && i + 2 < line.size()) {
        word += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        word += next;
      }
    } else if ((c == '%' || c == '$') && i + 1 < line.size() && line[i + 1] == c) {
      word += c;
      ++i;
    } else {
      word += c;
    }
  }
  return word;
}

// The version of the systemd installed, from "systemd 252 (252.39-1~deb12u2)"; 0 when unknown.
int SystemdVersion() {
  std::string output;
  platform::RunWithTimeLimit({"systemctl", "--version"}, 10s, &output);
  return output.rfind("systemd ", 0) == 0 ? std::atoi(output.c_str() + 8) : 0;
}

// How each reader took the entry.
struct Readings {
  bool valid = false;
  std::optional<std::string> glibRan;
  std::optional<std::string> systemdRuns;
};

class AutostartReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"gio", "desktop-file-validate"}) {
      ASSERT_TRUE(platform::RunWithTimeLimit({"sh", "-c", std::string("command -v ") + tool}, 10s))
          << tool << " is missing (Debian: libglib2.0-bin, desktop-file-utils)";
    }
    ASSERT_EQ(::access(kGenerator, X_OK), 0) << "systemd's generator is missing (Debian: systemd)";
    fs::create_directory(root_.file("xdg"));
    environment_.set("XDG_CONFIG_DIRS", root_.file("xdg"));
    // An empty user folder, so no entry of the user's hides the test's.
    environment_.set("XDG_CONFIG_HOME", root_.file("user"));
  }

  // A stand-in program in folder that writes the path it was started as to the marker file "ran",
  // whole once it is there.
  std::string standIn(const std::string& folder) {
    const std::string path = root_.file("programs/" + folder + "/velmora");
    fs::create_directories(fs::path(path).parent_path());
    root_.write("programs/" + folder + "/velmora",
                "#!/bin/sh\nprintf %s \"$0\" > '" + root_.file("ran.new") + "' && mv '" +
                    root_.file("ran.new") + "' '" + root_.file("ran") + "'\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }

  std::string entryPath() const { return root_.file("xdg/autostart/IniciarPrograma.desktop"); }

  Readings read() {
    Readings readings;
    readings.valid = platform::RunWithTimeLimit({"desktop-file-validate", entryPath()}, 30s);

    fs::remove(root_.file("ran"));
    // gio starts the program and does not wait for it.
    const bool launched = platform::RunWithTimeLimit({"gio", "launch", entryPath()}, 30s);
    for (int wait = 0; launched && wait < 100 && !root_.exists("ran"); ++wait) {
      std::this_thread::sleep_for(100ms);
    }
    if (root_.exists("ran")) {
      readings.glibRan = root_.read("ran");
    }

    const std::string units = root_.file("units");
    fs::remove_all(units);
    fs::create_directory(units);
    platform::RunWithTimeLimit({kGenerator, units, units, units}, 30s);
    const std::string unit = "units/app-IniciarPrograma@autostart.service";
    // The unit parser refuses a unit whose command it cannot read or find.
    if (root_.exists(unit) &&
        platform::RunWithTimeLimit({"systemd-analyze", "verify", root_.file(unit)}, 30s)) {
      const std::string text = root_.read(unit);
      const auto at = text.find("\nExecStart=");
      if (at != std::string::npos) {
        const auto start = at + 11;
        readings.systemdRuns = SystemdProgram(text.substr(start, text.find('\n', start) - start));
      }
    }
    return readings;
  }

  testing_backend::TempFolder root_;
  testing_backend::ScopedEnvironment environment_;
  platform::PosixRegistry registry_;
};

TEST_F(AutostartReaders, EveryPathRegisteredIsRunExactlyByEachReader) {
  const PathCase rows[] = {
      {"plain", "plain"},
      {"blanks", "My Pictures"},
      {"blanks at both ends and doubled", " a  b "},
      {"shell characters", "a;|&<>*?#()~!{},=@:[e]^+"},
      {"leading dash", "-x"},
      {"leading hash and tilde", "#~user"},
      {"equals and brackets", "[a]=b"},
      {"UTF-8", "Jos\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80"},
      {"Unicode blanks and separators",
       "a\xc2\xa0"
       "b\xe2\x80\xa8"
       "c\xef\xbb\xbf\xc2\x85"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string program = standIn(row.folder);
    ASSERT_NO_THROW(registry_.setString(platform::RootKey::LocalMachine, kRunKey, "IniciarPrograma",
                                        "\"" + program + "\""));

    const Readings readings = read();
    EXPECT_TRUE(readings.valid);
    EXPECT_EQ(readings.glibRan, program);
    EXPECT_EQ(readings.systemdRuns, program);
  }
}

// The entry the Desktop Entry rules alone would give: quoted, '"', '`', '$' and '\' escaped,
// '%' doubled, then each backslash doubled. Written by hand, to show that some reader would not
// run the path that the registration refuses.
std::string PlainRulesEntry(const std::string& program) {
  std::string quoted = "\"";
  for (char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
    if (c == '%') {
      quoted += '%';
    }
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    value += c;
    if (c == '\\') {
      value += '\\';
    }
  }
  return "[Desktop Entry]\nType=Application\nName=Velmora\nExec=" + value + "\n";
}

struct RefusedCase {
  const char* name;
  std::string folder;
  // Refused for systemd 252, whose generator writes '$' and '`' with escapes its own unit parser
  // does not know; a later systemd may run it, but a session may still have 252.
  bool refusedUpToSystemd252 = false;
};

TEST_F(AutostartReaders, PathsSomeReaderWouldNotRunAreRefused) {
  const RefusedCase rows[] = {
      {"percent", "100%"},
      {"field code", "a %f b"},
      {"backslash", "a\\b"},
      {"tab", "a\tb"},
      {"other control character", "a\x01z"},
      {"Latin-1, not UTF-8", "Jos\xe9"},
      {"double quote", "a\"b"},
      {"single quote", "it's"},
      {"quotes around blanks", "'a b' \"c\""},
      {"dollar", "a$b", true},
      {"variable", "$HOME", true},
      {"backquote", "a`b", true},
      {"command substitution", "$(id)`id`", true},
  };
  const int systemd = SystemdVersion();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string program = standIn(row.folder);
    EXPECT_THROW(registry_.setString(platform::RootKey::LocalMachine, kRunKey, "IniciarPrograma",
                                     "\"" + program + "\""),
                 platform::RegistryError);
    EXPECT_FALSE(fs::exists(entryPath()));

    fs::create_directories(fs::path(entryPath()).parent_path());
    root_.write("xdg/autostart/IniciarPrograma.desktop", PlainRulesEntry(program));
    const Readings readings = read();
    if (!row.refusedUpToSystemd252 || systemd <= 252) {
      EXPECT_FALSE(readings.valid && readings.glibRan == program && readings.systemdRuns == program)
          << "every reader runs it";
    }
    fs::remove(entryPath());
  }
}

}  // namespace
