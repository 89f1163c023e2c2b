// Checks with the mouse pointer over the main window: the cursor over each item, and a click on
// the website label.
#pragma once

#include <string>

#include "tests/windows/program/program_driver.h"
#include "tests/windows/program/screen_scale.h"

namespace probe {

// The pointing hand over the three buttons and the website label, the text cursor over the
// panel, its other labels and both text fields, the arrow everywhere else. The window must be
// on screen.
void CheckCursors(const Program& program, const ScreenScale& scale);

// A click on the website label hands the page's address to the program that opens web
// addresses, once. browserStandIn stands in for that program: it adds the address it is given
// as a line to the file named by its first argument, here recordFile.
void CheckWebsiteClick(const Program& program, const std::string& browserStandIn,
                       const std::string& recordFile);

}  // namespace probe
