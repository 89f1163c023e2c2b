// The whole program on the headless backend: a temporary program folder with real files, the
// real folder scan and settings file, and recording stand-ins for the rest.
#pragma once

#include <memory>
#include <string>

#include "app/form1.h"
#include "platform/posix/file_finder_posix.h"
#include "platform/posix/profile_file_posix.h"
#include "tests/backend/recording_services.h"
#include "tests/backend/temp_folder.h"
#include "tests/backend/test_backend.h"
#include "ui/application.h"

namespace testing_backend {

class ProgramHarness {
 public:
  ProgramHarness();
  ~ProgramHarness();

  // Start-up up to the event loop: Form1 built, created, and shown as the command says.
  app::TForm1& start(ui::ShowCommand command = ui::ShowCommand::Normal);
  // Form1 built and created, not yet shown.
  app::TForm1& create();
  // Ends the run as the program's end does: Form1 and its components are destroyed.
  void end();

  app::TForm1& form() { return *form_; }
  const std::string& folder() const { return folder_.path(); }
  std::string settings() const { return folder_.read("Config.wlp"); }
  void writeSettings(const std::string& content) const { folder_.write("Config.wlp", content); }
  // The texts of every box shown so far, in order.
  std::vector<std::string> boxTexts() const;

  TempFolder folder_;
  FixedExecutablePath executable;
  platform::PosixFileFinder finder;
  platform::PosixProfileFile profile;
  RecordingWallpaper wallpaper;
  MemoryRegistry registry;
  RecordingLauncher launcher;
  RecordingBrowser browser;
  platform::Services services;
  TestBackend backend;
  ui::Application application;

 private:
  std::unique_ptr<app::TForm1> form_;
};

}  // namespace testing_backend
