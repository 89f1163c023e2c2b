// Opening web addresses with the user's handler for them.
#pragma once

#include <string>

namespace platform {

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // Hands url to the system's handler for web addresses; the outcome is not reported.
  virtual void open(const std::string& url) = 0;
};

}  // namespace platform
