// Started by the Windows tests from a folder of their choosing: writes the path that
// Win32ExecutablePath gives, in its UTF-8, into "reported.txt" beside itself. That file is
// named through the W calls, so where the report lands does not depend on the code under test.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/win32/executable_path_win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::wstring folder(32768, L'\0');
  folder.resize(GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size())));
  folder.resize(folder.find_last_of(L'\\') + 1);
  const std::string path = platform::Win32ExecutablePath().fullPath();

  // Written aside and renamed, so the report is whole the moment it appears.
  const std::wstring draft = folder + L"reported.tmp";
  const HANDLE file = CreateFileW(draft.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return 1;
  }
  DWORD written = 0;
  const bool ok = WriteFile(file, path.data(), static_cast<DWORD>(path.size()), &written, nullptr);
  CloseHandle(file);
  if (!ok || !MoveFileW(draft.c_str(), (folder + L"reported.txt").c_str())) {
    return 1;
  }
  return 0;
}
