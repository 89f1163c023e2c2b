#include "platform/win32/ansi_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

namespace platform {

namespace {

// text in codePage as UTF-16; nothing when strict and text is malformed there.
std::optional<std::wstring> Widen(const std::string& text, UINT codePage, bool strict) {
  if (text.empty()) {
    return std::wstring();
  }
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
  if (length == 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
  return wide;
}

struct Narrowed {
  std::string text;
  bool exact = true;
};

// UTF-16 in codePage. Best-fit look-alikes are refused: "Ł" would become "L" and name another
// file; a character without its own code becomes "?", which no file name holds.
Narrowed Narrow(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) {
    return {};
  }
  // The UTF-8 page, which Windows may use as the system's, has every character and refuses
  // the flag and the default-character arguments.
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* replacement = utf8 ? nullptr : "?";
  BOOL replaced = FALSE;
  BOOL* reportReplaced = utf8 ? nullptr : &replaced;
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0,
                                         replacement, reportReplaced);
  Narrowed out{std::string(static_cast<std::size_t>(length), '\0')};
  WideCharToMultiByte(codePage, flags, wide.data(), size, out.text.data(), length, replacement,
                      reportReplaced);
  out.exact = replaced == FALSE;
  return out;
}

}  // namespace

std::string ToAnsi(const std::string& utf8) {
  return Narrow(Widen(utf8, CP_UTF8, false).value_or(std::wstring()), GetACP()).text;
}

std::optional<std::string> ExactAnsi(const std::string& utf8) {
  const std::optional<std::wstring> wide = Widen(utf8, CP_UTF8, true);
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
  return Narrow(Widen(ansi, GetACP(), false).value_or(std::wstring()), CP_UTF8).text;
}

std::size_t AnsiOffset(const std::string& utf8, std::size_t utf8Offset) {
  return ToAnsi(utf8.substr(0, std::min(utf8Offset, utf8.size()))).size();
}

std::size_t Utf8Offset(const std::string& ansi, std::size_t ansiOffset) {
  return FromAnsi(ansi.substr(0, std::min(ansiOffset, ansi.size()))).size();
}

}  // namespace platform
