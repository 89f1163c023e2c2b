#include "platform/posix/wallpaper/x11_shared_upload.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/posix/wallpaper/x11_errors.h"

namespace platform::wallpaper {

namespace {

// The segment's id is marked for removal as soon as this process has it mapped, so that it
// goes when the last of this process and the server lets go of it, however either ends. Only
// this user may attach it (the server checks the client's credentials against these rights).
char* NewPrivateSegment(int* id, std::size_t bytes) {
  *id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (*id < 0) {
    return nullptr;
  }
  void* address = shmat(*id, nullptr, 0);
  shmctl(*id, IPC_RMID, nullptr);
  return address == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(address);
}

}  // namespace

SharedUploadBuffer::SharedUploadBuffer(Display* display, const std::string& displayName)
    : display_(display), displayName_(displayName) {}

std::unique_ptr<SharedUploadBuffer> SharedUploadBuffer::Attach(const std::string& displayName) {
  const TolerantXErrors tolerated;
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) {
    return nullptr;
  }
  std::unique_ptr<SharedUploadBuffer> buffer(new SharedUploadBuffer(display, displayName));
  KeepRunningAfterLoss(display, &buffer->lost_);
  if (!XShmQueryExtension(display)) {
    return nullptr;
  }
  XShmSegmentInfo& info = buffer->info_;
  info.shmaddr = NewPrivateSegment(&info.shmid, 2 * kHalfBytes);
  if (info.shmaddr == nullptr) {
    return nullptr;
  }
  info.readOnly = True;
  const unsigned long errorsBefore = RequestErrorsSoFar();
  info.shmseg = 0;
  if (!XShmAttach(display, &info)) {
    return nullptr;
  }
  // The server reports a segment it cannot reach as an error on the attach.
  XSync(display, False);
  if (RequestErrorsSoFar() != errorsBefore) {
    info.shmseg = 0;
    return nullptr;
  }
  return buffer;
}

SharedUploadBuffer::~SharedUploadBuffer() {
  const TolerantXErrors tolerated;
  if (info_.shmseg != 0) {
    XShmDetach(display_, &info_);
  }
  XCloseDisplay(display_);
  if (info_.shmaddr != nullptr) {
    shmdt(info_.shmaddr);
  }
}

bool SharedUploadBuffer::answers() {
  const TolerantXErrors tolerated;
  if (!lost_) {
    XSync(display_, False);
  }
  return !lost_;
}

unsigned char* SharedUploadBuffer::half(int which) const {
  return reinterpret_cast<unsigned char*>(info_.shmaddr) + which * kHalfBytes;
}

}  // namespace platform::wallpaper
