/*
 * Maps the machine-wide Run key onto desktop entries in the autostart folder. setString and
 * deleteValue both call OpenRunKey first. It rejects any other root or key and any value name that
 * cannot be a plain file name, creates the folder when missing and checks the right to write in
 * it. setString then turns the quoted program path into an Exec line and writes the whole entry
 * through ReplaceFile; deleteValue unlinks it. Every failure throws RegistryError through Fail,
 * which appends errno's text when errno is set.
 */
#include "platform/posix/registry_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/posix/desktop_entry.h"
#include "platform/posix/file_replacement.h"
#include "platform/posix/system_calls.h"
#include "text/ascii_case.h"

namespace platform {

namespace {

constexpr const char* kRunKey = "software\\microsoft\\windows\\currentversion\\run";

[[noreturn]] void Fail(const std::string& what) {
  throw RegistryError(what + (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
}

// Opens the "key": the autostart folder, made when missing, and checks the right to write in it.
std::string OpenRunKey(RootKey root, const std::string& keyPath, const std::string& valueName) {
  if (root != RootKey::LocalMachine || !text::EqualIgnoringAsciiCase(keyPath, kRunKey)) {
    // Cleared so that Fail appends no stale system error to a broken rule.
    errno = 0;
    Fail("only the machine-wide Run key has a Linux counterpart");
  }
  // A '/' would reach outside the folder, and a leading '.' rejects "." and ".." as well as hidden
  // names.
  if (valueName.empty() || valueName.find('/') != std::string::npos || valueName[0] == '.') {
    errno = 0;
    Fail("value name cannot name a file");
  }
  std::string folder = PosixRegistry::AutostartFolder();
  // Only the last folder is made, so a missing parent fails here with ENOENT; an existing folder
  // is accepted.
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    Fail("cannot create " + folder);
  }
  // Both rights are needed to create and unlink entries in the folder.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    Fail("cannot write in " + folder);
  }
  return folder;
}

// A Run value holds a command line; the program writes a quoted path with no arguments.
std::string ProgramOf(const std::string& data) {
  // "\"/usr/bin/x\"" gives /usr/bin/x; a lone '"' fails the size test, since its first and last
  // characters are the same one.
  if (data.size() < 2 || data.front() != '"' || data.back() != '"') {
    errno = 0;
    Fail("the command line is not a quoted program path");
  }
  return data.substr(1, data.size() - 2);
}

}  // namespace

// With XDG_CONFIG_DIRS "rel:/etc/x:/y", "rel" is skipped and "/etc/x/autostart/" is returned; an
// unset list, or one with no absolute folder, gives "/etc/xdg/autostart/".
std::string PosixRegistry::AutostartFolder() {
  // The first absolute folder of the list; relative ones are to be ignored.
  const std::string dirs = EnvironmentValue("XDG_CONFIG_DIRS");
  std::string_view list = dirs;
  std::string first = "/etc/xdg";
  while (!list.empty()) {
    const std::string_view folder = list.substr(0, list.find(':'));
    if (!folder.empty() && folder[0] == '/') {
      first = folder;
      break;
    }
    // For the last item, which has no ':', folder.size() + 1 exceeds what is left, and the clamp
    // empties the list so the loop ends.
    list.remove_prefix(std::min(list.size(), folder.size() + 1));
  }
  // first is never empty: the default and any chosen folder both start with '/'.
  if (first.back() != '/') {
    first += '/';
  }
  return first + "autostart/";
}

void PosixRegistry::setString(RootKey root, const std::string& keyPath,
                              const std::string& valueName, const std::string& data) {
  const std::string folder = OpenRunKey(root, keyPath, valueName);
  auto exec = ExecValueFor(ProgramOf(data));
  if (!exec) {
    errno = 0;
    Fail("the program path cannot be written in a desktop entry");
  }
  const std::string entry = "[Desktop Entry]\nType=Application\nName=Velmora\nExec=" + *exec + "\n";

  // Through a renamed temporary file: the entry is never seen torn.
  switch (ReplaceFile(folder + valueName + ".desktop", entry, {0644, std::nullopt, std::nullopt})) {
    case Replacement::Done:
      return;
    // ReplaceFile's errno is still set here, so the message carries the folder's refusal.
    case Replacement::TemporaryRefused:
      Fail("cannot write in " + folder);
    case Replacement::OwnerNotKept:
    case Replacement::Failed:
      Fail("cannot write the desktop entry");
  }
}

void PosixRegistry::deleteValue(RootKey root, const std::string& keyPath,
                                const std::string& valueName) {
  const std::string folder = OpenRunKey(root, keyPath, valueName);
  // A missing entry counts as deleted, so deleting twice succeeds.
  if (unlink((folder + valueName + ".desktop").c_str()) != 0 && errno != ENOENT) {
    Fail("cannot remove the desktop entry");
  }
}

}  // namespace platform
