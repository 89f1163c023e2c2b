/*
 * Answers the command line before the program starts. No arguments means run. A lone --help or
 * --version prints to out and gives status 0. Anything else is refused on err with status 2, and
 * the message names the first argument that cannot be taken.
 */
#include "app/command_line.h"

#include <string_view>

#include "app/version.h"

namespace app {

namespace {

constexpr std::string_view kHelp =
    "Usage: velmora [--help | --version]\n"
    "\n"
    "Velmora changes the desktop wallpaper to one of the bitmaps (*.bmp) that lie in its own\n"
    "folder, by hand or at an interval, and waits in the tray. Copy it into the folder of your\n"
    "pictures and start it there, with no arguments; it keeps its settings in Config.wlp beside\n"
    "it.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
  if (argc <= 1) {
    return std::nullopt;
  }
  const std::string_view first = argv[1];
  const auto known = [](std::string_view argument) {
    return argument == "--help" || argument == "--version";
  };
  const bool answered = known(first);
  // A known option followed by anything, even another known one, falls through to the refusal.
  if (answered && argc == 2) {
    if (first == "--help") {
      out << kHelp;
    } else {
      out << "Velmora " VELMORA_VERSION "\n";
    }
    out.flush();
    return 0;
  }
  // The first argument that cannot be taken: after an answered option, the next one.
  const std::string_view refused = answered ? argv[2] : first;
  // "--help x" names x as an unexpected argument, and so does "--help --version", since known()
  // holds for it; "-v" is an unknown option, while "-" alone is an unexpected argument.
  const bool unknownOption = refused.size() > 1 && refused.front() == '-' && !known(refused);
  err << "velmora: " << (unknownOption ? "unknown option '" : "unexpected argument '") << refused
      << "'\nvelmora takes no arguments other than --help or --version alone; try "
         "'velmora --help'.\n";
  return 2;
}

}  // namespace app
