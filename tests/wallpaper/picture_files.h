// Picture files of every format Qt's reader meets here, whole, cut short, and hostile: whole in
// length but claiming a picture far over the budget, or coding none of its pixels. Small
// enough to write in a test and to seed the picture fuzz target.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace wallpaper_test {

struct PictureFile {
  std::string name;
  std::string bytes;
  bool text = false;
};

// The image in a format Qt writes ("PNG", "JPEG", "PPM", ...), or a progressive JPEG.
std::string Encoded(const QImage& image, const char* format, int quality = -1);
std::string ProgressiveJpeg(const QImage& image);
// A GIF, in 256 colours of 3-3-2 bits, its codes in as many sub-blocks as they need.
std::string Gif(const QImage& image);
// A bitmap coded in runs of 8 or 4 bits a pixel, in 256 (or 16) greys, every pixel coded.
std::string RunLengthBitmap(const QImage& image, bool fourBit);

// A picture file whose header says it is width x height, with the data of a small picture.
std::string ProgressiveJpegClaiming(int width, int height);

// The image whole in every format: bitmaps of each coding, PNG of 8 and 16 bits a channel,
// baseline and progressive JPEG, GIF, the portable maps, XPM, XBM and an icon.
std::vector<PictureFile> WholePictures(const QImage& image);

// Each of pictures cut short: by its last byte (not a text format's), and to three quarters
// and half its length.
std::vector<PictureFile> CutPictures(const std::vector<PictureFile>& pictures);

// Files whole in length that must change nothing: headers that claim a picture far over the
// budget, and code streams that code no pixel of the picture they claim.
std::vector<PictureFile> HostilePictures();

}  // namespace wallpaper_test
