/*
 * Writes small shell scripts into the object's own folder and reads back what they recorded. add
 * and addHanging build a script body and hand it to write, which puts a shebang and a cd into the
 * folder in front and makes the file executable. Every script appends its run to the shared calls
 * file, which calls() splits into runs. Hanging scripts also leave pid files that processIdOf and
 * helperProcessIdOf read.
 */
#include "tests/wallpaper/stand_in_tools.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace wallpaper_test {

namespace {

// Arguments may hold newlines, so each field ends in a NUL: the argument count, the program's
// name, then each argument.
constexpr const char* kNoteRun = "printf '%s\\0' \"$#\" \"${0##*/}\" \"$@\" >> calls\n";

// A file that does not exist yet reads as an empty string, which lets the callers tell "no record"
// from a value.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void StandInTools::add(const std::string& name, const std::string& output) {
  std::string body = kNoteRun;
  if (!output.empty()) {
    // The output goes to a side file that the script copies with cat, so its bytes never pass
    // through the shell's parsing.
    std::ofstream(folder_.file(name + ".out"), std::ios::binary) << output;
    body += "/bin/cat " + name + ".out\n";
  }
  write(name, body);
}

void StandInTools::addHanging(const std::string& name) {
  // The helper's pid ($!) and the script's own pid ($$) go to separate files, and wait keeps the
  // script alive until the helper ends.
  write(name, std::string(kNoteRun) + "/bin/sleep 60 &\necho $! > " + name +
                  ".helper.pid\necho $$ > " + name + ".pid\nwait\n");
}

void StandInTools::write(const std::string& name, const std::string& body) {
  // The scripts work in their own folder; its name, made by mkdtemp, needs no quoting beyond
  // single quotes.
  const std::string path = folder_.file(name);
  std::ofstream(path, std::ios::binary) << "#!/bin/sh\ncd '" << folder_.path() << "' || exit 1\n"
                                        << body;
  if (chmod(path.c_str(), 0755) != 0) {
    throw std::runtime_error("cannot make " + path + " executable");
  }
}

std::vector<Call> StandInTools::calls() const {
  std::vector<std::string> fields;
  std::istringstream in(ReadFile(folder_.file("calls")));
  // Splitting on NUL gives one field per printf argument; the NUL that ends the last field leaves
  // no empty field behind.
  for (std::string field; std::getline(in, field, '\0');) {
    fields.push_back(field);
  }
  std::vector<Call> calls;
  for (std::size_t i = 0; i + 1 < fields.size();) {
    // A run with count n spans n + 2 fields: count, name, n arguments. For example, 2, tool, -a, x
    // makes the Call {tool, -a, x} and moves i on by 4. A record still cut short ends the parse.
    const std::size_t count = std::stoul(fields[i]);
    if (i + 2 + count > fields.size()) {
      break;
    }
    const auto first = fields.begin() + static_cast<std::ptrdiff_t>(i + 1);
    calls.emplace_back(first, first + static_cast<std::ptrdiff_t>(count + 1));
    i += count + 2;
  }
  return calls;
}

int StandInTools::processIdOf(const std::string& name) const {
  const std::string text = ReadFile(folder_.file(name + ".pid"));
  // The file holds echo's output with its newline, which stoi stops at.
  return text.empty() ? -1 : std::stoi(text);
}

int StandInTools::helperProcessIdOf(const std::string& name) const {
  const std::string text = ReadFile(folder_.file(name + ".helper.pid"));
  return text.empty() ? -1 : std::stoi(text);
}

}  // namespace wallpaper_test
