/*
 * Checks from outside that the program reports a failed write of its start-with-Windows entry: the
 * Run key under HKEY_LOCAL_MACHINE is locked with KeyWriteLock, the box is clicked, and the probe
 * waits for a dialog titled "Information", checks its text, its centring and the main window's
 * disabling, then answers OK. The lock lives for the scope of CheckRegistryFailureBox, so the key
 * is unlocked again when it returns, after a failed ASSERT too.
 */
#include "tests/windows/program/information_box_checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/windows/key_write_lock.h"
#include "tests/windows/program/probe_support.h"

namespace probe {

namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Locks the Run key against writing, made first since it may not exist yet in a fresh prefix;
// nothing when that cannot be done.
std::unique_ptr<velmora_test::KeyWriteLock> LockRunKey() {
  HKEY key = nullptr;
  // KEY_READ is enough because the key only has to exist; the handle is closed right away.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_READ, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    // The caller's ASSERT reports the nullptr.
    return nullptr;
  }
  RegCloseKey(key);
  try {
    // Any message KeyWriteLock passes to the callback becomes a non-fatal test failure.
    return std::make_unique<velmora_test::KeyWriteLock>(
        kRunKey, [](const std::string& what) { ADD_FAILURE() << what; });
  } catch (const std::runtime_error& error) {
    ADD_FAILURE() << error.what();
    return nullptr;
  }
}

}  // namespace

void CheckRegistryFailureBox(HANDLE process, HWND form) {
  const auto lock = LockRunKey();
  ASSERT_NE(lock, nullptr) << "the Run key is locked against writing";
  // Posted: the program's handler does not return while its box is open.
  HWND box = FindWindowExA(form, nullptr, "Button", "Iniciar com o Windows");
  PostMessageA(box, BM_CLICK, 0, 0);
  HWND information = nullptr;
  // WaitFor keeps handling the probe's queue and stops early if the program ends.
  const bool opened = WaitFor(process, kStepDeadlineMs, [&] {
    // "#32770" is the class of dialog boxes.
    information = FindWindowA("#32770", "Information");
    return information != nullptr && IsWindowVisible(information);
  });
  ASSERT_TRUE(opened) << "the box \"Information\" opens";
  EXPECT_TRUE(HasChildText(information, "Erro ao gravar registro!"))
      << "the box says \"Erro ao gravar registro!\"";
  RECT frame{};
  GetWindowRect(information, &frame);
  // With a 1024-pixel screen and a 300-pixel box, left must be (1024 - 300) / 2 = 362; the
  // tolerance of 1 allows for rounding odd differences.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2;
  EXPECT_TRUE(std::abs(frame.left - left) <= 1 && std::abs(frame.top - top) <= 1)
      << "the box is centred on the screen";
  EXPECT_FALSE(IsWindowEnabled(form)) << "the main window is disabled while the box is open";
  // Posted too, so the probe does not block on the program's handler.
  PostMessageA(FindWindowExA(information, nullptr, "Button", "OK"), BM_CLICK, 0, 0);
  // Both must hold: the box gone and the main window enabled again.
  const bool closed = WaitFor(process, kStepDeadlineMs,
                              [&] { return !IsWindow(information) && IsWindowEnabled(form); });
  EXPECT_TRUE(closed) << "OK closes the box and the main window is enabled again";
}

}  // namespace probe
