/*
 * Starts xdg-open with the address as its sole argument.
 */
#include "platform/posix/web_browser_posix.h"

#include "platform/posix/child_process.h"

namespace platform {

void PosixWebBrowser::open(const std::string& url) {
  StartDetached({"xdg-open", url});
}

}  // namespace platform
