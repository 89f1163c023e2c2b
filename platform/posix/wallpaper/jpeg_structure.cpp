// A JPEG file's markers, walked from its start to its end marker. libjpeg takes a file cut short
// for one that ends there, and Qt's reader shows the missing part grey; the walk asks for the
// end marker. It also finds what the decoder keeps at full size: a progressive JPEG, or one whose
// first scan holds only some of its colour components, keeps every coefficient of the picture
// until its last scan, however small the picture is decoded.
#include <algorithm>
#include <vector>

#include "platform/posix/wallpaper/picture_structure.h"

namespace platform::wallpaper {
namespace {

constexpr unsigned char kMarker = 0xff;
constexpr unsigned char kStartOfImage = 0xd8;
constexpr unsigned char kEndOfImage = 0xd9;
constexpr unsigned char kStartOfScan = 0xda;
constexpr unsigned char kStuffedZero = 0x00;
constexpr unsigned char kTemporary = 0x01;
// Bytes of one block of coefficients: 64 of 16 bits.
constexpr std::uint64_t kBlockBytes = 64 * 2;

bool IsRestart(unsigned char marker) {
  return marker >= 0xd0 && marker <= 0xd7;
}

// Start of frame: C0 to CF but for DHT (C4), JPG (C8) and DAC (CC).
bool IsStartOfFrame(unsigned char marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool IsProgressive(unsigned char marker) {
  return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
}

std::uint32_t Big16(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 8 | bytes[1];
}

struct Component {
  std::uint32_t horizontal;
  std::uint32_t vertical;
};

struct Frame {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  bool progressive = false;
  std::vector<Component> components;
};

// Reads a frame header's segment; false when it is unsound.
bool ReadFrame(FileBytes& file, std::uint64_t at, std::uint32_t length, unsigned char marker,
               Frame& frame) {
  unsigned char header[6];
  if (length < 8 || !file.read(at, header, sizeof header)) {
    return false;
  }
  frame.height = Big16(header + 1);
  frame.width = Big16(header + 3);
  frame.progressive = IsProgressive(marker);
  const std::uint32_t count = header[5];
  if (count == 0 || length < 8 + 3 * count) {
    return false;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    unsigned char component[3];
    if (!file.read(at + 6 + 3 * i, component, sizeof component)) {
      return false;
    }
    const Component sampling{static_cast<std::uint32_t>(component[1] >> 4),
                             static_cast<std::uint32_t>(component[1] & 0xf)};
    if (sampling.horizontal < 1 || sampling.horizontal > 4 || sampling.vertical < 1 ||
        sampling.vertical > 4) {
      return false;
    }
    frame.components.push_back(sampling);
  }
  return frame.width > 0 && frame.height > 0;
}

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t step) {
  return (value + step - 1) / step * step;
}

// The bytes of every coefficient of the picture, each component's blocks rounded up to whole
// units of its sampling, as the decoder lays them out.
std::uint64_t CoefficientBytes(const Frame& frame) {
  std::uint32_t widest = 1;
  std::uint32_t tallest = 1;
  for (const Component& component : frame.components) {
    widest = std::max(widest, component.horizontal);
    tallest = std::max(tallest, component.vertical);
  }
  std::uint64_t bytes = 0;
  for (const Component& component : frame.components) {
    const std::uint64_t across =
        (frame.width * component.horizontal + 8 * widest - 1) / (8 * widest);
    const std::uint64_t down =
        (frame.height * component.vertical + 8 * tallest - 1) / (8 * tallest);
    bytes +=
        RoundUp(across, component.horizontal) * RoundUp(down, component.vertical) * kBlockBytes;
  }
  return bytes;
}

// The offset of the marker that ends the entropy-coded data starting at at; the file's size
// when none does. In that data a 0xff byte is followed by a zero, or starts a restart marker.
std::uint64_t EndOfScanData(FileBytes& file, std::uint64_t at) {
  for (;;) {
    at = file.find(at, kMarker);
    unsigned char next = 0;
    if (at == file.size() || !file.read(at + 1, &next, 1)) {
      return file.size();
    }
    if (next != kStuffedZero && !IsRestart(next) && next != kMarker) {
      return at;
    }
    at += next == kMarker ? 1 : 2;
  }
}

}  // namespace

PictureStructure JpegStructure(FileBytes& file) {
  PictureStructure structure;
  unsigned char start[2];
  if (!file.read(0, start, 2) || start[0] != kMarker || start[1] != kStartOfImage) {
    return structure;
  }
  Frame frame;
  bool frameSeen = false;
  bool scanSeen = false;
  bool fullSizeCoefficients = false;
  std::uint64_t at = 2;
  for (;;) {
    // Bytes before a marker, and fill bytes of 0xff, are passed over as the decoder does.
    at = file.find(at, kMarker);
    unsigned char marker = kMarker;
    while (marker == kMarker) {
      if (!file.read(++at, &marker, 1)) {
        return structure;
      }
    }
    ++at;
    if (marker == kEndOfImage) {
      break;
    }
    if (marker == kStartOfImage) {
      return structure;
    }
    if (IsRestart(marker) || marker == kTemporary || marker == kStuffedZero) {
      continue;
    }
    unsigned char lengthBytes[2];
    if (!file.read(at, lengthBytes, 2)) {
      return structure;
    }
    const std::uint32_t length = Big16(lengthBytes);
    if (length < 2 || at + length > file.size()) {
      return structure;
    }
    if (IsStartOfFrame(marker)) {
      if (frameSeen || !ReadFrame(file, at + 2, length, marker, frame)) {
        return structure;
      }
      frameSeen = true;
    } else if (marker == kStartOfScan) {
      unsigned char components = 0;
      if (!frameSeen || length < 3 || !file.read(at + 2, &components, 1)) {
        return structure;
      }
      if (!scanSeen) {
        fullSizeCoefficients = frame.progressive || components < frame.components.size();
      }
      scanSeen = true;
      at = EndOfScanData(file, at + length);
      continue;
    }
    at += length;
  }
  structure.whole = frameSeen && scanSeen;
  if (structure.whole) {
    structure.cost.pixels = frame.width * frame.height;
    structure.cost.bytes = structure.cost.pixels * kBytesPerPixel +
                           (fullSizeCoefficients ? CoefficientBytes(frame) : 0);
  }
  return structure;
}

}  // namespace platform::wallpaper
