#include "ui/qt/qt_font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace ui::qt {

namespace {

// Qt takes the start-up notification's token out of the environment as it starts; the
// configuration's load reads the environment, and a read beside that removal could miss a
// variable. With a token to take, Qt loads the configuration itself, as without the warm-up.
bool QtChangesTheEnvironmentAsItStarts() {
  return std::getenv("DESKTOP_STARTUP_ID") != nullptr ||
         std::getenv("XDG_ACTIVATION_TOKEN") != nullptr;
}

}  // namespace

// The load is fontconfig's own, made once for the process; Qt asks it for the same configuration.
// A failed load is left for Qt to meet and report as it always does.
FontConfigurationWarmUp::FontConfigurationWarmUp() {
  if (!QtChangesTheEnvironmentAsItStarts()) {
    loading_ = std::thread([] { FcInit(); });
  }
}

FontConfigurationWarmUp::~FontConfigurationWarmUp() {
  if (loading_.joinable()) {
    loading_.join();
  }
}

}  // namespace ui::qt
