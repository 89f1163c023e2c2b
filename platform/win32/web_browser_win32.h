// Web addresses handed to the shell's registered handler.
#pragma once

#include "platform/web_browser.h"

namespace platform {

class Win32WebBrowser : public WebBrowser {
 public:
  void open(const std::string& url) override;
};

}  // namespace platform
