#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_finder.h"

namespace platform {

// Lists a folder with readdir. A name pattern matches without regard to case, as on Windows; a
// pattern that is "*" and a plain ending (no wildcard after the star) folds ASCII letters only.
// The attribute word is derived: directory (links followed) 0x10, regular file 0x20, any other
// kind 0x40; a name starting with "." adds hidden 0x02. Read-only 0x01 is never set: it would
// cost a permission check per entry, and no reader of the word tells it apart.
//
// Entries come sorted by name, ASCII letters compared without regard to case, names equal so in
// the order the system gave them: in the order NTFS gives them on Windows, and the order the
// image list keeps, so that it need not sort them again.
class PosixFileFinder : public FileFinder {
 public:
  PosixFileFinder() = default;
  PosixFileFinder(const PosixFileFinder&) = delete;
  PosixFileFinder& operator=(const PosixFileFinder&) = delete;
  // Waits for a listing still under way.
  ~PosixFileFinder() override;

  // Starts listing pattern on a thread of its own, so that the program's start-up goes on
  // meanwhile; the next find of the same pattern delivers what it found. A listing of many
  // thousand entries takes a good part of a start.
  void prefetch(const std::string& pattern);

  void find(const std::string& pattern,
            const std::function<void(const FoundEntry&)>& visit) override;
  // Known for the pattern last prefetched, once its listing is done (this waits for it).
  std::size_t countAhead(const std::string& pattern) override;

 private:
  // The matching entries as the system gave them, their names one after another in one string,
  // and the order to deliver them in.
  struct Listing {
    struct Entry {
      std::uint32_t start;
      std::uint32_t length;
      std::uint32_t attributes;
    };
    std::string names;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> order;

    std::string_view name(std::uint32_t index) const;
    void sort();
  };
  static Listing List(const std::string& pattern);
  // The listing prefetched for pattern, waited for and kept until find takes it; null when
  // none was made for pattern.
  Listing* prefetchedListing(const std::string& pattern);

  std::string prefetched_;
  std::future<Listing> listing_;
  std::optional<Listing> ready_;
};

}  // namespace platform
