/*
 * Locks one HKEY_LOCAL_MACHINE key against writes for the lifetime of a KeyWriteLock. The
 * constructor saves the key's current DACL, then puts a descriptor in its place that denies
 * setting values and creating subkeys. It throws if any step fails. The destructor restores the
 * saved DACL, and a failure there goes to the callback instead of throwing.
 */
#include "tests/windows/key_write_lock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Needs the types of windows.h first.
#include <sddl.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace velmora_test {

namespace {

// Everyone is denied setting values and creating subkeys, and allowed everything else, so the
// lock can still be lifted through the same key.
constexpr const char* kWriteDenied = "D:(D;;0x6;;;WD)(A;;KA;;;WD)";

// Opens the key with WRITE_DAC only. The locked descriptor still allows that, so the same call
// both sets the lock and lifts it. Returns false if either the open or the set fails, and the key
// is closed in both cases.
bool setDacl(const std::string& keyPath, PSECURITY_DESCRIPTOR descriptor) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) {
    return false;
  }
  const LONG result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// The converted descriptor is allocated with LocalAlloc, so it must be released with LocalFree.
struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

}  // namespace

KeyWriteLock::KeyWriteLock(const std::string& keyPath,
                           std::function<void(const std::string&)> reportUnlockFailure)
    : keyPath_(keyPath), reportUnlockFailure_(std::move(reportUnlockFailure)) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, READ_CONTROL, &key) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot open " + keyPath + " to read its access");
  }
  DWORD size = 0;
  // With a null buffer this call only reports the size the DACL needs.
  RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
  savedDescriptor_.resize(size);
  const LONG result =
      RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, savedDescriptor_.data(), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    throw std::runtime_error("cannot read the access of " + keyPath);
  }

  PSECURITY_DESCRIPTOR denied = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kWriteDenied, SDDL_REVISION_1, &denied,
                                                            nullptr)) {
    throw std::runtime_error("bad security descriptor");
  }
  // Frees the descriptor on both paths out: the normal return and the throw below.
  const std::unique_ptr<void, LocalFreer> owner(denied);
  if (!setDacl(keyPath, denied)) {
    throw std::runtime_error("cannot take the write right away on " + keyPath);
  }
}

KeyWriteLock::~KeyWriteLock() {
  // A destructor must not throw, so a failed restore is handed to the caller's callback.
  if (!setDacl(keyPath_, savedDescriptor_.data())) {
    reportUnlockFailure_("cannot give the write right back on " + keyPath_);
  }
}

}  // namespace velmora_test
