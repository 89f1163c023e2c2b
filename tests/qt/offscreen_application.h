// The QApplication of a test of real widgets, on Qt's offscreen platform: no display needed.
#pragma once

#include <QApplication>

namespace qt_test {

class OffscreenApplication {
 public:
  OffscreenApplication() : offscreen_(qputenv("QT_QPA_PLATFORM", "offscreen")) {}
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;

 private:
  int argc_ = 1;
  char name_[16] = "velmora_qt";
  char* argv_[2] = {name_, nullptr};
  // Set before the application below is made, which reads it.
  [[maybe_unused]] bool offscreen_;
  QApplication application_{argc_, argv_};
};

}  // namespace qt_test
