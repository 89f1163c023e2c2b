// The desktop program's command line, answered before any window or file is touched. The program
// itself takes no options: its autostart entry and a double click start it with none. So only
// "--help" and "--version", each alone, are answered; any other argument is refused with a
// message rather than ignored, so that a mistyped option never starts the window and writes the
// settings file.
#pragma once

#include <optional>
#include <ostream>

namespace app {

// Nothing when there are no arguments: the program runs. Otherwise the exit status, after the
// help or the version went to out (status 0) or a refusal to err (status 2).
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);

}  // namespace app
