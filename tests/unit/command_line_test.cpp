// What the desktop program answers on its command line before it starts a window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/version.h"

namespace {

// An empty status means the program goes on to open its window; otherwise status is the exit code,
// alongside what was written to each stream.
struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Answer AnswerTo(std::vector<const char*> arguments) {
  // Puts a program path in front as argv[0], so each row lists only the arguments that follow it.
  arguments.insert(arguments.begin(), "/opt/pictures/velmora");
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status =
      app::AnswerCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, NoArgumentsRunTheProgram) {
  const Answer answer = AnswerTo({});
  EXPECT_FALSE(answer.status.has_value());
  EXPECT_EQ(answer.out + answer.err, "");
}

TEST(CommandLine, HelpAndVersionPrintAndEndWell) {
  const Answer help = AnswerTo({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 checks that the help text begins with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: velmora [--help | --version]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Config.wlp"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const Answer version = AnswerTo({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Velmora " VELMORA_VERSION "\n");
  EXPECT_EQ(version.err, "");
  // Guards the line above, which would still pass as "Velmora \n" if the version macro were empty.
  EXPECT_STRNE(VELMORA_VERSION, "");
}

TEST(CommandLine, AnythingElseIsRefusedWithTheArgumentNamed) {
  const struct {
    const char* name;
    std::vector<const char*> arguments;
    const char* firstLine;
  } rows[] = {
      {"unknown option", {"--hlep"}, "velmora: unknown option '--hlep'\n"},
      {"short option", {"-h"}, "velmora: unknown option '-h'\n"},
      {"a file", {"Praia.bmp"}, "velmora: unexpected argument 'Praia.bmp'\n"},
      {"a lone dash", {"-"}, "velmora: unexpected argument '-'\n"},
      {"help with more", {"--help", "now"}, "velmora: unexpected argument 'now'\n"},
      {"both answers", {"--version", "--help"}, "velmora: unexpected argument '--help'\n"},
      {"an empty argument", {""}, "velmora: unexpected argument ''\n"},
  };
  // Only a single "--help" or "--version" is accepted. Extra words, a second option, a file name,
  // a lone dash and an empty argument are all refused, and the first argument that does not fit is
  // the one named.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Answer answer = AnswerTo(row.arguments);
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    // If no newline is written, find gives npos, npos + 1 wraps to 0, and substr yields "", so the
    // row fails instead of reading past the end.
    EXPECT_EQ(answer.err.substr(0, answer.err.find('\n') + 1), row.firstLine);
    EXPECT_NE(answer.err.find("try 'velmora --help'"), std::string::npos);
  }
}

}  // namespace
