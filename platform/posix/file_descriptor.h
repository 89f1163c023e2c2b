// Owning a file descriptor: it is closed when its holder goes.
#pragma once

namespace platform {

class FileDescriptor {
 public:
  // Holds fd; a negative fd holds nothing.
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so that a failing close is seen (it can report a failed delayed write). Holding
  // nothing counts as closed.
  bool close();

 private:
  int fd_;
};

}  // namespace platform
