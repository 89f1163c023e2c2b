#include "platform/posix/file_finder_posix.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "platform/posix/directory_handle.h"
#include "platform/posix/path_split.h"
#include "text/ascii_case.h"

namespace platform {

namespace {

std::uint32_t KindOf(int folder, const dirent& entry) {
  // The entry's own type saves a stat for the common kinds; links are followed.
  if (entry.d_type == DT_REG) {
    return attribute::kArchive;
  }
  if (entry.d_type == DT_DIR) {
    return attribute::kDirectory;
  }
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
    return attribute::kDevice;
  }
  struct stat info {};
  if (fstatat(folder, entry.d_name, &info, 0) != 0) {
    // A dangling link or an entry gone meanwhile: not a folder, not a plain file.
    return attribute::kDevice;
  }
  if (S_ISDIR(info.st_mode)) {
    return attribute::kDirectory;
  }
  return S_ISREG(info.st_mode) ? attribute::kArchive : attribute::kDevice;
}

std::uint32_t AttributesOf(int folder, const dirent& entry) {
  const std::uint32_t kind = KindOf(folder, entry);
  return entry.d_name[0] == '.' ? kind | attribute::kHidden : kind;
}

// Whether name matches pattern without regard to case. A pattern of "*" and a plain ending,
// such as "*.bmp", the one the program lists, is an ending compared here, ASCII letters folded:
// fnmatch would convert every name to wide characters to fold its case.
class NameMatch {
 public:
  explicit NameMatch(std::string pattern) : pattern_(std::move(pattern)) {
    ending_ = pattern_.size() > 1 && pattern_[0] == '*' &&
              pattern_.find_first_of("*?[\\", 1) == std::string::npos;
  }

  bool operator()(const char* entry) const {
    if (!ending_) {
      return fnmatch(pattern_.c_str(), entry, FNM_CASEFOLD) == 0;
    }
    const std::string_view name(entry);
    const std::string_view ending = std::string_view(pattern_).substr(1);
    return name.size() >= ending.size() &&
           text::EqualIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending);
  }

 private:
  std::string pattern_;
  bool ending_ = false;
};

// A name's first sixteen folded bytes as two numbers that compare as the bytes do: they decide
// almost every comparison without touching the names themselves.
struct SortKey {
  std::uint64_t head;
  std::uint64_t tail;
  std::uint32_t index;
};

std::uint64_t FoldedBytes(std::string_view name, std::size_t from) {
  std::uint64_t value = 0;
  for (std::size_t i = from; i < from + 8; ++i) {
    // A name holds no NUL byte: a shorter one, padded with 0, comes first.
    value = value << 8 | (i < name.size() ? text::FoldAsciiCase(name[i]) : 0);
  }
  return value;
}

// How two names compare from their seventeenth byte on: negative, 0 or positive.
int CompareAfterKeys(std::string_view x, std::string_view y) {
  const std::size_t common = std::min(x.size(), y.size());
  for (std::size_t i = 16; i < common; ++i) {
    const unsigned char fx = text::FoldAsciiCase(x[i]);
    const unsigned char fy = text::FoldAsciiCase(y[i]);
    if (fx != fy) {
      return fx < fy ? -1 : 1;
    }
  }
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// A folder's size bounds the bytes of its entries' names, and the count of its entries at
// about one per 12 bytes (ext4 and most others): room for that much is set aside at once, not
// grown step by step, each step another copy into memory not yet touched. Only what is written
// is ever touched.
constexpr std::size_t kSmallestRecord = 12;
constexpr std::size_t kLargestReserve = std::size_t{64} << 20;

std::size_t FolderBytes(int folder) {
  struct stat info {};
  if (fstat(folder, &info) != 0 || info.st_size <= 0) {
    return 0;
  }
  return std::min(static_cast<std::size_t>(info.st_size), kLargestReserve);
}

}  // namespace

std::string_view PosixFileFinder::Listing::name(std::uint32_t index) const {
  const Entry& entry = entries[index];
  return std::string_view(names).substr(entry.start, entry.length);
}

// The order to deliver entries in: by name, each byte with its ASCII letters folded, the first
// difference deciding and a shorter name first; names equal so in the order the system gave
// them.
void PosixFileFinder::Listing::sort() {
  std::vector<SortKey> keys;
  keys.reserve(entries.size());
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    keys.push_back({FoldedBytes(name(i), 0), FoldedBytes(name(i), 8), i});
  }
  std::sort(keys.begin(), keys.end(), [this](const SortKey& a, const SortKey& b) {
    if (a.head != b.head) {
      return a.head < b.head;
    }
    if (a.tail != b.tail) {
      return a.tail < b.tail;
    }
    const int order = CompareAfterKeys(name(a.index), name(b.index));
    return order != 0 ? order < 0 : a.index < b.index;
  });
  order.reserve(keys.size());
  for (const SortKey& key : keys) {
    order.push_back(key.index);
  }
}

PosixFileFinder::~PosixFileFinder() {
  if (listing_.valid()) {
    listing_.wait();
  }
}

void PosixFileFinder::prefetch(const std::string& pattern) {
  if (listing_.valid()) {
    listing_.wait();
  }
  ready_.reset();
  try {
    listing_ = std::async(std::launch::async, List, pattern);
    prefetched_ = pattern;
  } catch (const std::system_error&) {
    // No thread to be had: find lists the folder itself.
    listing_ = {};
  }
}

PosixFileFinder::Listing* PosixFileFinder::prefetchedListing(const std::string& pattern) {
  if (prefetched_ != pattern) {
    return nullptr;
  }
  if (listing_.valid()) {
    ready_ = listing_.get();
  }
  return ready_ ? &*ready_ : nullptr;
}

std::size_t PosixFileFinder::countAhead(const std::string& pattern) {
  const Listing* listing = prefetchedListing(pattern);
  return listing != nullptr ? listing->order.size() : 0;
}

PosixFileFinder::Listing PosixFileFinder::List(const std::string& pattern) {
  const PathParts parts = SplitPath(pattern);
  const NameMatch matches(parts.name);
  Listing listing;
  DirectoryHandle dir(parts.folder);
  while (const dirent* entry = dir.next()) {
    if (!matches(entry->d_name)) {
      continue;
    }
    if (listing.entries.empty()) {
      const std::size_t bytes = FolderBytes(dir.fd());
      listing.names.reserve(bytes);
      listing.entries.reserve(bytes / kSmallestRecord);
    }
    const std::string_view name(entry->d_name);
    listing.entries.push_back({static_cast<std::uint32_t>(listing.names.size()),
                               static_cast<std::uint32_t>(name.size()),
                               AttributesOf(dir.fd(), *entry)});
    listing.names.append(name);
  }
  listing.sort();
  return listing;
}

void PosixFileFinder::find(const std::string& pattern,
                           const std::function<void(const FoundEntry&)>& visit) {
  Listing* prefetched = prefetchedListing(pattern);
  const Listing listing = prefetched != nullptr ? std::move(*prefetched) : List(pattern);
  ready_.reset();
  // One entry, filled afresh for each: its name keeps its room from one to the next.
  FoundEntry found;
  for (const std::uint32_t index : listing.order) {
    found.name.assign(listing.name(index));
    found.attributes = listing.entries[index].attributes;
    visit(found);
  }
}

}  // namespace platform
