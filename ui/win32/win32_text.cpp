/*
 * Converts text between UTF-8 and the western code page by way of UTF-16, and maps byte offsets
 * between the two encodings by converting the prefix up to the offset and taking its length.
 */
#include "ui/win32/win32_text.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace ui::win32 {

namespace {

constexpr UINT kWesternCodePage = 1252;

std::string Convert(const std::string& text, UINT from, UINT to) {
  // Empty input returns at once, before any conversion call is made with a zero length.
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  // Each direction first asks for the needed length, then fills a buffer of exactly that size.
  const int wideLength = MultiByteToWideChar(from, 0, text.data(), length, nullptr, 0);
  std::vector<wchar_t> wide(static_cast<std::size_t>(wideLength));
  MultiByteToWideChar(from, 0, text.data(), length, wide.data(), wideLength);
  const int outLength =
      WideCharToMultiByte(to, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(outLength), '\0');
  WideCharToMultiByte(to, 0, wide.data(), wideLength, out.data(), outLength, nullptr, nullptr);
  return out;
}

}  // namespace

std::string ToAnsi(const std::string& utf8) {
  return Convert(utf8, CP_UTF8, kWesternCodePage);
}

std::string FromAnsi(const std::string& ansi) {
  return Convert(ansi, kWesternCodePage, CP_UTF8);
}

std::size_t AnsiOffset(const std::string& utf8, std::size_t utf8Offset) {
  // The offset is clamped to the text's size, so an offset past the end maps to the length of the
  // whole converted text.
  return ToAnsi(utf8.substr(0, std::min(utf8Offset, utf8.size()))).size();
}

std::size_t Utf8Offset(const std::string& ansi, std::size_t ansiOffset) {
  return FromAnsi(ansi.substr(0, std::min(ansiOffset, ansi.size()))).size();
}

}  // namespace ui::win32
