// Stand-ins for the services that must not touch the machine: they record what the program
// asked for. The executable path is fixed so the program's folder is a test's own folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/executable_path.h"
#include "platform/process_launcher.h"
#include "platform/registry.h"
#include "platform/wallpaper.h"
#include "platform/web_browser.h"

namespace testing_backend {

class FixedExecutablePath : public platform::ExecutablePath {
 public:
  explicit FixedExecutablePath(std::string path) : path_(std::move(path)) {}
  // Moves the program, as for a run started from another folder.
  void setPath(std::string path) { path_ = std::move(path); }
  std::string fullPath() const override { return path_; }
  const char* folderSeparators() const override { return "/"; }

 private:
  std::string path_;
};

class RecordingWallpaper : public platform::Wallpaper {
 public:
  void apply(const std::string& path) override { applied.push_back(path); }
  std::vector<std::string> applied;
};

class RecordingLauncher : public platform::ProcessLauncher {
 public:
  void startHidden(const std::string& programPath) override { started.push_back(programPath); }
  std::vector<std::string> started;
};

class RecordingBrowser : public platform::WebBrowser {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// The machine-wide start-up list, kept in memory; refuses every access when denied.
class MemoryRegistry : public platform::Registry {
 public:
  void setString(platform::RootKey root, const std::string& keyPath, const std::string& valueName,
                 const std::string& data) override;
  void deleteValue(platform::RootKey root, const std::string& keyPath,
                   const std::string& valueName) override;

  bool denied = false;
  std::map<std::string, std::string> values;  // "keyPath\\valueName" -> data
  int writes = 0;
  int deletes = 0;
};

}  // namespace testing_backend
