#pragma once

#include "platform/web_browser.h"

namespace platform {

// Hands the address to xdg-open, which picks the desktop's handler; started detached, no shell.
class PosixWebBrowser : public WebBrowser {
 public:
  void open(const std::string& url) override;
};

}  // namespace platform
