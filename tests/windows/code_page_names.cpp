/*
 * Converts text between UTF-8, UTF-16 and the system ANSI code page. Each conversion first asks
 * MultiByteToWideChar or WideCharToMultiByte for the length with no buffer, then converts into a
 * string of exactly that size. InSystemCodePage turns down text the page cannot spell exactly, and
 * SpellableNames filters a fixed pool of names through it. The file helpers open UTF-8 paths
 * through the W calls by way of Wide.
 */
#include "tests/windows/code_page_names.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace velmora_test {

std::wstring Wide(const std::string& utf8) {
  // Empty text returns at once, because the sizing call would report zero for it.
  if (utf8.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  // With an explicit input length, the count covers only these characters and no terminating null.
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

// CP_UTF8 is code page 65001.
bool SystemCodePageIsUtf8() {
  return GetACP() == CP_UTF8;
}

std::optional<std::string> InSystemCodePage(const std::string& utf8) {
  const std::wstring wide = Wide(utf8);
  // Empty text is spelled in every code page, so it gives an empty string, not nothing.
  if (wide.empty()) {
    return std::string();
  }
  // A UTF-8 page holds every character, so the text comes back unchanged; the flag and
  // default-character report below are not accepted for a UTF-8 target.
  if (SystemCodePageIsUtf8()) {
    return utf8;
  }
  const int size = static_cast<int>(wide.size());
  // WC_NO_BEST_FIT_CHARS stops a look-alike from counting as spelled, so lacking is set whenever
  // some character has no exact spelling. Under 1252, "Grüße.bmp" converts and "Παραλία.bmp" gives
  // nothing.
  BOOL lacking = FALSE;
  std::string ansi(
      static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                                   nullptr, 0, nullptr, &lacking)),
      '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(),
                      static_cast<int>(ansi.size()), nullptr, &lacking);
  if (lacking) {
    return std::nullopt;
  }
  return ansi;
}

std::string ShownInSystemCodePage(const std::string& utf8) {
  const std::wstring wide = Wide(utf8);
  if (wide.empty()) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  // Flags of 0 allow best-fit look-alikes and the default character, so this never fails for
  // letters the page lacks.
  std::string ansi(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), static_cast<int>(ansi.size()),
                      nullptr, nullptr);
  return ansi;
}

std::vector<std::string> SpellableNames() {
  // "表" and "ソ" end in 0x5C, the backslash, in code page 932.
  static const char* const kPool[] = {
      "Praia de Ipanema ção.bmp",
      "été.bmp",
      "Grüße.bmp",
      "Παραλία.bmp",
      "Пляж.bmp",
      "表.bmp",
      "ソ海辺.bmp",
      "富士山.bmp",
  };
  std::vector<std::string> names;
  for (const char* name : kPool) {
    // Names keep the pool's order; under 1252 the Greek, Russian and Japanese ones drop out.
    if (InSystemCodePage(name)) {
      names.push_back(name);
    }
  }
  return names;
}

std::string Stem(const std::string& name) {
  // Without ".bmp", rfind gives npos and substr keeps the whole name; "été.bmp" gives "été".
  return name.substr(0, name.rfind(".bmp"));
}

bool WriteFileAt(const std::string& path, const std::string& content) {
  // CREATE_ALWAYS empties a file that already exists; share mode 0 keeps others out while writing.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const bool ok =
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size();
  CloseHandle(file);
  return ok;
}

std::optional<std::string> ReadFileAt(const std::string& path) {
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::string content;
  char buffer[4096];
  DWORD got = 0;
  // The loop ends at end of file (got is 0) or on a failed read; after a failed read midway, what
  // was read so far is returned.
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    content.append(buffer, got);
  }
  CloseHandle(file);
  return content;
}

}  // namespace velmora_test
