#include "text/ansi_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "text/wide_text.h"

namespace text {

namespace {

struct Narrowed {
  std::string text;
  bool exact = true;
};

// UTF-16 in codePage. Best-fit look-alikes are refused: "Ł" would become "L" and name another
// file; a character without its own code is reported as lacking.
Narrowed Narrow(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) {
    return {};
  }
  // The UTF-8 page, which Windows may use as the system's, has every character and refuses
  // the flag and the default-character arguments.
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL replaced = FALSE;
  BOOL* reportReplaced = utf8 ? nullptr : &replaced;
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, reportReplaced);
  Narrowed out{std::string(static_cast<std::size_t>(length), '\0')};
  WideCharToMultiByte(codePage, flags, wide.data(), size, out.text.data(), length, nullptr,
                      reportReplaced);
  out.exact = replaced == FALSE;
  return out;
}

}  // namespace

std::optional<std::string> ExactAnsi(const std::string& utf8) {
  const std::optional<std::wstring> wide = ExactWide(utf8);
  if (!wide) {
    return std::nullopt;
  }
  Narrowed ansi = Narrow(*wide, GetACP());
  if (!ansi.exact) {
    return std::nullopt;
  }
  return std::move(ansi.text);
}

std::string FromAnsi(const std::string& ansi) {
  return Narrow(WidenFrom(ansi, GetACP()), CP_UTF8).text;
}

}  // namespace text
