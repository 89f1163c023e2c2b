// The font configuration's start, done while Qt starts instead of after it: reading the
// configuration and the font caches takes milliseconds that the window's first measuring of its
// texts would otherwise wait for, on the way to the tray. Qt finds the configuration loaded.
#pragma once

#include <thread>

namespace ui::qt {

class FontConfigurationWarmUp {
 public:
  // Before the application object is made, once the environment is as Qt is to see it.
  FontConfigurationWarmUp();
  FontConfigurationWarmUp(const FontConfigurationWarmUp&) = delete;
  FontConfigurationWarmUp& operator=(const FontConfigurationWarmUp&) = delete;
  // Waits for the load, which is over by the time the application object is made.
  ~FontConfigurationWarmUp();

 private:
  std::thread loading_;
};

}  // namespace ui::qt
