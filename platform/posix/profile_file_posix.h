// Initialization files on Linux: the format of profile_format.h. A store replaces the file whole
// wherever it can, so that a reader, a killed store or a crash finds the old file or the new one,
// never a torn or empty one. Where it cannot (see write()), it rewrites the file in place: a
// store killed in that moment, or a crash before the bytes reach the disk, can leave the file
// torn, part old and part new, and a value of another length then shifts what follows it.
#pragma once

#include "platform/profile_file.h"

namespace platform {

class PosixProfileFile : public ProfileFile {
 public:
  std::string read(const std::string& path, const std::string& section,
                   const std::string& key) override;
  // Fails, leaving the file as it was, when the user may not read and write it. Otherwise
  // writes a temporary file and renames it over the old one, keeping the old file's mode, owner
  // and group; a symbolic link is followed to its target. Rewrites in place when the folder
  // refuses a new file, when the new file could not be given the old one's owner or group, and
  // when the file has other hard links, which a rename would leave with the old settings. The
  // rewrite in place writes only the changed stretch, in one call, and puts the old bytes back
  // when it fails; it keeps the torn moment short but cannot close it.
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override;
};

}  // namespace platform
