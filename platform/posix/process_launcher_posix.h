#pragma once

#include <string>
#include <vector>

#include "platform/process_launcher.h"
#include "platform/web_browser.h"

namespace platform {

// Starts argv[0] (looked up on PATH when it holds no "/") with the given arguments, detached:
// no shell, its own session, output to /dev/null, and no zombie left behind. The outcome is not
// reported.
void StartDetached(const std::vector<std::string>& argv);

class PosixProcessLauncher : public ProcessLauncher {
 public:
  void startHidden(const std::string& programPath) override { StartDetached({programPath}); }
};

// Hands the address to xdg-open.
class XdgWebBrowser : public WebBrowser {
 public:
  void open(const std::string& url) override { StartDetached({"xdg-open", url}); }
};

}  // namespace platform
