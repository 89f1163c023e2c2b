// Stand-ins for the desktop tools: small scripts in a folder of their own that note every run
// (program name and arguments, exactly as received) and do nothing else to the machine.
#pragma once

#include <string>
#include <vector>

#include "tests/backend/temp_folder.h"

namespace wallpaper_test {

// One run of a stand-in: its name, then its arguments.
using Call = std::vector<std::string>;

class StandInTools {
 public:
  StandInTools() = default;

  // The folder to put on PATH.
  const std::string& folder() const { return folder_.path(); }

  // A tool that notes its run and exits with status 0, writing output first.
  void add(const std::string& name, const std::string& output = "");
  // A tool that notes its run, starts a helper that sleeps for a minute and waits for it.
  void addHanging(const std::string& name);

  // Every run of every stand-in, in order.
  std::vector<Call> calls() const;
  // The process id of a hanging stand-in, or -1.
  int processIdOf(const std::string& name) const;
  // The process id of a hanging stand-in's helper, or -1.
  int helperProcessIdOf(const std::string& name) const;

 private:
  void write(const std::string& name, const std::string& body);

  testing_backend::TempFolder folder_;
};

}  // namespace wallpaper_test
