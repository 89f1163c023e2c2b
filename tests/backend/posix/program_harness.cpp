#include "tests/backend/posix/program_harness.h"

namespace testing_backend {

ProgramHarness::ProgramHarness()
    : executable(folder_.path() + "velmora"),
      services{executable, finder, profile, wallpaper, registry, launcher, browser},
      application(backend) {
  application.setTitle("Velmora");
}

ProgramHarness::~ProgramHarness() {
  end();
}

app::TForm1& ProgramHarness::create() {
  // A second call replaces the earlier Form1, destroying it.
  form_ = app::CreateForm1(application, services);
  return *form_;
}

app::TForm1& ProgramHarness::start(ui::ShowCommand command) {
  create();
  application.showMainForm(command);
  return *form_;
}

void ProgramHarness::end() {
  form_.reset();
}

std::vector<std::string> ProgramHarness::boxTexts() const {
  std::vector<std::string> texts;
  for (const auto& box : backend.boxes) {
    texts.push_back(box.text);
  }
  return texts;
}

}  // namespace testing_backend
