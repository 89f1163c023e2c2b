// The few system calls the POSIX services make the same way in several places: an environment
// variable read as text, and a wait for a child and reads that carry on when a signal interrupts
// them (EINTR).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform {

// The variable's value; an unset variable reads as the empty text.
std::string EnvironmentValue(const char* name);

// waitpid(child, status, options), asked again while a signal interrupts it.
pid_t WaitForChild(pid_t child, int* status, int options);

// One read of at most limit bytes from fd, appended to bytes, asked again while a signal
// interrupts it: the count read, 0 at the end of the file, -1 on an error.
ssize_t ReadSome(int fd, std::string& bytes, std::size_t limit = 8192);

// Reads fd to its end, appending to bytes; false on a read error.
bool ReadToEnd(int fd, std::string& bytes);

// One pread of at most count bytes at offset, asked again while a signal interrupts it: the count
// read, 0 at the end of the file, -1 on an error.
ssize_t ReadSomeAt(int fd, void* into, std::size_t count, std::uint64_t offset);

// Reads count bytes at offset whole; false at an error or the end of the file.
bool ReadAllAt(int fd, unsigned char* into, std::size_t count, std::uint64_t offset);

}  // namespace platform
