// While it lives, root too is held to the permission bits of folders and files, as a user is.
#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_backend {

class PermissionBitsEnforced {
 public:
  PermissionBitsEnforced() {
    if (::geteuid() != 0) {
      enforced_ = true;
      return;
    }
    if (::syscall(SYS_capget, &header_, saved_) != 0) {
      return;
    }
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      reduced[capability / 32].effective &= ~(1u << (capability % 32));
    }
    enforced_ = restore_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  PermissionBitsEnforced(const PermissionBitsEnforced&) = delete;
  PermissionBitsEnforced& operator=(const PermissionBitsEnforced&) = delete;
  ~PermissionBitsEnforced() {
    if (restore_) {
      ::syscall(SYS_capset, &header_, saved_);
    }
  }
  bool enforced() const { return enforced_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool enforced_ = false;
  bool restore_ = false;
};

}  // namespace testing_backend

// Ends the running test as skipped when guard could not hold root to the permission bits: the
// test's refusal would not happen.
#define SKIP_UNLESS_PERMISSION_BITS_ENFORCED(guard)                            \
  do {                                                                         \
    if (!(guard).enforced()) {                                                 \
      GTEST_SKIP() << "cannot give up root's power to ignore permission bits"; \
    }                                                                          \
  } while (false)
