/*
 * Converts between UTF-8, Windows code pages and UTF-16 in two passes each: a first call with no
 * buffer asks for the length, a second fills a string of that size. The offset functions convert a
 * prefix and measure the result.
 */
#include "text/wide_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

namespace text {

namespace {

std::optional<std::wstring> Widen(const std::string& bytes, UINT codePage, DWORD flags) {
  // Returned before any call, since a zero length from the sizing call is read as failure.
  if (bytes.empty()) {
    return std::wstring();
  }
  const int size = static_cast<int>(bytes.size());
  // With MB_ERR_INVALID_CHARS, malformed UTF-8 makes this zero, so ExactWide yields nothing and
  // Wide an empty text.
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length == 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::wstring Wide(const std::string& utf8) {
  return Widen(utf8, CP_UTF8, 0).value_or(std::wstring());
}

std::optional<std::wstring> ExactWide(const std::string& utf8) {
  return Widen(utf8, CP_UTF8, MB_ERR_INVALID_CHARS);
}

std::wstring WidenFrom(const std::string& bytes, unsigned codePage) {
  return Widen(bytes, codePage, 0).value_or(std::wstring());
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::size_t WideOffset(const std::string& utf8, std::size_t utf8Offset) {
  // Example: in "éa", byte offset 2 ends after "é", which is one UTF-16 unit, so the result is 1.
  return Wide(utf8.substr(0, std::min(utf8Offset, utf8.size()))).size();
}

std::size_t Utf8Offset(const std::wstring& wide, std::size_t wideOffset) {
  return Utf8(wide.substr(0, std::min(wideOffset, wide.size()))).size();
}

}  // namespace text
