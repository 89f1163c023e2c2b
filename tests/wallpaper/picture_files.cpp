/*
 * Builds picture files in memory for the reader tests: whole pictures of each format made from one
 * image, copies cut short, and hostile files whose headers claim far more than their data holds.
 * Most formats go through Qt's image writer into a buffer. GIF and run-length bitmaps are
 * assembled byte by byte. Claimed sizes are written into the headers of real files, with a PNG's
 * header checksum recomputed so that only the size is wrong.
 */
#include "tests/wallpaper/picture_files.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdint>

#include "tests/wallpaper/test_pictures.h"

namespace wallpaper_test {
namespace {

// Appends value low byte first: 0x0102 in 2 bytes adds 02, then 01.
void Little(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out += static_cast<char>(value >> (8 * i) & 0xff);
  }
}

// Overwrites four bytes at at, high byte first as PNG stores numbers; bytes must already reach
// at+4.
void Big32At(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i) & 0xff);
  }
}

// Bitwise CRC-32 over count bytes starting at at, the checksum PNG keeps after each chunk.
std::uint32_t Crc32(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint32_t crc = 0xffffffff;
  for (std::size_t i = at; i < at + count; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int bit = 0; bit < 8; ++bit) {
      crc = crc & 1 ? 0xedb88320 ^ (crc >> 1) : crc >> 1;
    }
  }
  return ~crc;
}

// Encodes image into an in-memory buffer through Qt's writer, with the given quality and scan
// mode.
std::string Written(const QImage& image, const char* format, int quality, bool progressive) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return buffer.data().toStdString();
}

// The frame header's height and width, after its marker, length and precision.
std::string WithJpegSize(std::string jpeg, char frameMarker, int width, int height) {
  // The first 0xff followed by frameMarker is taken as the frame, and with none found the data
  // comes back unchanged. Sizes go high byte first, so 30000 (0x7530) is written as 0x75, 0x30.
  const std::size_t frame = jpeg.find(std::string("\xff") + frameMarker);
  if (frame != std::string::npos) {
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xff);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xff);
  }
  return jpeg;
}

// A real 4x4 PNG with the size in its header chunk overwritten; the CRC at 29 is recomputed over
// the 17 bytes from 12, the type and the 13 data bytes, so only the size disagrees with the
// pixels.
std::string PngClaiming(int width, int height, int bitsPerChannel) {
  const QImage small = PatternImage(4, 4);
  std::string png =
      Encoded(bitsPerChannel == 16 ? small.convertToFormat(QImage::Format_RGBX64) : small, "PNG");
  // The header chunk's data starts after the signature, its length and its type.
  Big32At(png, 16, static_cast<std::uint32_t>(width));
  Big32At(png, 20, static_cast<std::uint32_t>(height));
  Big32At(png, 29, Crc32(png, 12, 17));
  return png;
}

// A bitmap header for pictures of 8 or 4 bits a pixel with a grey palette, before its pixels.
std::string IndexedBitmapHeader(int width, int height, int bitCount, std::uint32_t compression,
                                std::uint32_t dataSize) {
  // With 8 bits, 256 colours put the pixels at 14 + 40 + 1024 = 1078; with 4 bits, 16 colours put
  // them at 118.
  const std::uint32_t colours = 1u << bitCount;
  const std::uint32_t dataStart = 14 + 40 + 4 * colours;
  std::string out = "BM";
  Little(out, dataStart + dataSize, 4);
  Little(out, 0, 4);
  Little(out, dataStart, 4);
  Little(out, 40, 4);
  Little(out, static_cast<std::uint32_t>(width), 4);
  Little(out, static_cast<std::uint32_t>(height), 4);
  Little(out, 1, 2);
  Little(out, static_cast<std::uint32_t>(bitCount), 2);
  Little(out, compression, 4);
  Little(out, dataSize, 4);
  Little(out, 2835, 4);
  Little(out, 2835, 4);
  Little(out, colours, 4);
  Little(out, 0, 4);
  for (std::uint32_t i = 0; i < colours; ++i) {
    // Evenly spaced greys from 0 to 255: with 16 colours, entry 1 is 17. All three channels are
    // equal, so the byte order inside an entry does not matter.
    const auto grey = static_cast<std::uint32_t>(i * 255 / (colours - 1));
    Little(out, grey | grey << 8 | grey << 16, 4);
  }
  return out;
}

// Compression 1 marks runs of 8 bits and 2 marks runs of 4; the header's data size is the length
// of the code stream, whatever size the header claims.
std::string RunLengthClaiming(int width, int height, bool fourBit, const std::string& codes) {
  return IndexedBitmapHeader(width, height, fourBit ? 4 : 8, fourBit ? 2 : 1,
                             static_cast<std::uint32_t>(codes.size())) +
         codes;
}

}  // namespace

std::string Encoded(const QImage& image, const char* format, int quality) {
  return Written(image, format, quality, false);
}

std::string ProgressiveJpeg(const QImage& image) {
  return Written(image, "JPEG", 90, true);
}

// '\xc2' is the progressive frame marker; the data of a 16x16 picture is kept, so the file claims
// far more than it holds.
std::string ProgressiveJpegClaiming(int width, int height) {
  return WithJpegSize(ProgressiveJpeg(PatternImage(16, 16)), '\xc2', width, height);
}

// Writes a GIF89a with a 256-colour table of 3 bits of red, 3 of green and 2 of blue. It holds one
// image at the origin with no table of its own, and a minimum code size of 8. Each pixel's code
// indexes that table in the same bit layout.
std::string Gif(const QImage& image) {
  std::string out = "GIF89a";
  Little(out, static_cast<std::uint32_t>(image.width()), 2);
  Little(out, static_cast<std::uint32_t>(image.height()), 2);
  out += "\xf7";  // a global table of 256 colours
  out += std::string("\0\0", 2);
  for (int i = 0; i < 256; ++i) {
    out += static_cast<char>((i >> 5) * 255 / 7);
    out += static_cast<char>((i >> 2 & 7) * 255 / 7);
    out += static_cast<char>((i & 3) * 255 / 3);
  }
  out += ',';
  Little(out, 0, 4);
  Little(out, static_cast<std::uint32_t>(image.width()), 2);
  Little(out, static_cast<std::uint32_t>(image.height()), 2);
  out += '\0';
  out += '\x08';
  // Codes of 9 bits: every pixel a code of its own, the table cleared before it would need
  // codes of 10 bits.
  constexpr std::uint32_t kClear = 256;
  constexpr std::uint32_t kEnd = 257;
  std::string codes;
  std::uint32_t bits = 0;
  int bitCount = 0;
  // Packs codes low bit first: the opening clear (256), with nothing pending, emits byte 0x00 and
  // leaves one bit, 1, waiting for the next code.
  const auto put = [&](std::uint32_t code) {
    bits |= code << bitCount;
    for (bitCount += 9; bitCount >= 8; bitCount -= 8, bits >>= 8) {
      codes += static_cast<char>(bits & 0xff);
    }
  };
  int sinceClear = 0;
  put(kClear);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // After a clear the first free code is 258. The 253 entries added by the next 254 codes
      // bring it to 511, so clearing at 254 keeps every code within 9 bits.
      if (sinceClear == 254) {
        put(kClear);
        sinceClear = 0;
      }
      const QRgb pixel = image.pixel(x, y);
      put(static_cast<std::uint32_t>((qRed(pixel) >> 5) << 5 | (qGreen(pixel) >> 5) << 2 |
                                     qBlue(pixel) >> 6));
      ++sinceClear;
    }
  }
  put(kEnd);
  if (bitCount > 0) {
    codes += static_cast<char>(bits & 0xff);
  }
  // The data goes out in sub-blocks of at most 255 bytes, each after its length, then an empty
  // block and the ';' trailer.
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::string block = codes.substr(at, 255);
    out += static_cast<char>(block.size());
    out += block;
  }
  out += '\0';
  out += ';';
  return out;
}

// Rows are written bottom up, as a positive height means, in runs of at most 255 pixels of one
// grey index. With 4 bits each code byte holds the index in both halves, so every pixel of the run
// gets it; grey 128 gives 128*15/255 = 7.
std::string RunLengthBitmap(const QImage& image, bool fourBit) {
  const int levels = fourBit ? 16 : 256;
  std::string codes;
  for (int row = 0; row < image.height(); ++row) {
    const int y = image.height() - 1 - row;  // bottom up
    for (int x = 0; x < image.width();) {
      const int index = qGray(image.pixel(x, y)) * (levels - 1) / 255;
      int run = 1;
      while (x + run < image.width() && run < 255 &&
             qGray(image.pixel(x + run, y)) * (levels - 1) / 255 == index) {
        ++run;
      }
      codes += static_cast<char>(run);
      codes += static_cast<char>(fourBit ? index << 4 | index : index);
      x += run;
    }
    // Each row ends with 0,0, and the last with 0,1, the end of the bitmap.
    codes += std::string(row + 1 == image.height() ? "\0\1" : "\0\0", 2);
  }
  return RunLengthClaiming(image.width(), image.height(), fourBit, codes);
}

// XPM and XBM are marked as text, which CutPictures spares from losing only their last byte.
std::vector<PictureFile> WholePictures(const QImage& image) {
  return {
      {"bitmap of 24 bits", Bitmap24(image, false)},
      {"bitmap of 32 bits", Encoded(image.convertToFormat(QImage::Format_ARGB32), "BMP")},
      {"bitmap in runs of 8 bits", RunLengthBitmap(image, false)},
      {"bitmap in runs of 4 bits", RunLengthBitmap(image, true)},
      {"PNG", Encoded(image, "PNG")},
      {"PNG of 16 bits a channel", Encoded(image.convertToFormat(QImage::Format_RGBX64), "PNG")},
      {"JPEG", Encoded(image, "JPEG", 90)},
      {"progressive JPEG", ProgressiveJpeg(image)},
      {"GIF", Gif(image)},
      {"PPM", Encoded(image, "PPM")},
      {"PGM", Encoded(image.convertToFormat(QImage::Format_Grayscale8), "PGM")},
      {"XPM", Encoded(image.convertToFormat(QImage::Format_Indexed8), "XPM"), true},
      {"XBM", Encoded(image.convertToFormat(QImage::Format_Mono), "XBM"), true},
      {"icon", Encoded(image, "ICO")},
  };
}

std::vector<PictureFile> CutPictures(const std::vector<PictureFile>& pictures) {
  std::vector<PictureFile> cut;
  for (const PictureFile& picture : pictures) {
    // A text format's last bytes close what its data already holds.
    if (!picture.text) {
      cut.push_back({picture.name + " short by its last byte",
                     picture.bytes.substr(0, picture.bytes.size() - 1)});
    }
    cut.push_back({picture.name + " cut at three quarters",
                   picture.bytes.substr(0, picture.bytes.size() * 3 / 4)});
    cut.push_back(
        {picture.name + " cut in half", picture.bytes.substr(0, picture.bytes.size() / 2)});
  }
  return cut;
}

std::vector<PictureFile> HostilePictures() {
  // 5790 empty rows, each only an end-of-row code, then the end of the bitmap, so no pixel is ever
  // given.
  const std::string onlyRowEnds = [] {
    std::string codes;
    for (int row = 0; row < 5790; ++row) {
      codes += std::string("\0\0", 2);
    }
    return codes + std::string("\0\1", 2);
  }();
  // Each 0,2 code moves the position forward 255 columns and 255 rows; 23 of them (rows 0, 255 ...
  // 5610) move 5865 rows, past the 5790 claimed.
  const std::string skipsToTheEnd = [] {
    std::string codes;
    for (int row = 0; row < 5790; row += 255) {
      codes += std::string("\0\2\xff\xff", 4);
    }
    return codes + std::string("\0\1", 2);
  }();
  return {
      {"progressive JPEG claiming 30000x30000", ProgressiveJpegClaiming(30000, 30000)},
      {"progressive JPEG claiming 16000x16000", ProgressiveJpegClaiming(16000, 16000)},
      // Within the pixels, but its coefficients take the decode over the bytes.
      {"progressive JPEG claiming 7000x7000", ProgressiveJpegClaiming(7000, 7000)},
      {"JPEG claiming 30000x30000",
       WithJpegSize(Encoded(PatternImage(16, 16), "JPEG", 90), '\xc0', 30000, 30000)},
      {"PNG claiming 60000x60000", PngClaiming(60000, 60000, 8)},
      {"PNG of 16 bits a channel claiming 6000x6000", PngClaiming(6000, 6000, 16)},
      {"GIF of a 65535x65535 screen",
       [] {
         // Bytes 6 to 9 hold the screen's width and height; 0xff in all four claims 65535 by 65535
         // while the image stays 4x4.
         std::string gif = Gif(PatternImage(4, 4));
         gif[6] = gif[7] = gif[8] = gif[9] = '\xff';
         return gif;
       }()},
      {"bitmap in runs of 8 bits, 5790x5790, its code stream empty",
       RunLengthClaiming(5790, 5790, false, std::string("\0\1", 2))},
      {"bitmap in runs of 8 bits, 5790x5790, only row ends",
       RunLengthClaiming(5790, 5790, false, onlyRowEnds)},
      {"bitmap in runs of 8 bits, 5790x5790, only skips",
       RunLengthClaiming(5790, 5790, false, skipsToTheEnd)},
      {"bitmap in runs of 4 bits, 5790x5790, its code stream empty",
       RunLengthClaiming(5790, 5790, true, std::string("\0\1", 2))},
  };
}

}  // namespace wallpaper_test
