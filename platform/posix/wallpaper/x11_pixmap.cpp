#include "platform/posix/wallpaper/x11_pixmap.h"

#include <algorithm>
#include <bit>

#include <X11/Xutil.h>

namespace platform::wallpaper {

namespace {

struct VisualLayout {
  int depth;
  unsigned long red;
  unsigned long green;
  unsigned long blue;
  QImage::Format format;
};

constexpr VisualLayout kVisualLayouts[] = {
    {24, 0xff0000, 0x00ff00, 0x0000ff, QImage::Format_RGB32},
    {30, 0x3ff00000, 0x000ffc00, 0x000003ff, QImage::Format_RGB30},
    {16, 0xf800, 0x07e0, 0x001f, QImage::Format_RGB16},
    {15, 0x7c00, 0x03e0, 0x001f, QImage::Format_RGB555},
};

}  // namespace

std::optional<QImage::Format> PixelFormatOf(const Visual* visual, int depth) {
  // Xlib names the member c_class when compiled as C++ ("class" is a keyword).
  if (visual == nullptr || visual->c_class != TrueColor) {
    return std::nullopt;
  }
  for (const VisualLayout& layout : kVisualLayouts) {
    if (layout.depth == depth && layout.red == visual->red_mask &&
        layout.green == visual->green_mask && layout.blue == visual->blue_mask) {
      return layout.format;
    }
  }
  return std::nullopt;
}

Pixmap CreatePixmapFrom(Display* display, Drawable drawable, int depth, const QImage& picture) {
  return CreatePixmapFromRows(
      display, drawable, depth, picture.size(), picture.depth(), picture.bytesPerLine(),
      [&picture](int first, int) { return picture.constScanLine(first); }, picture.height());
}

Pixmap CreatePixmapFromRows(Display* display, Drawable drawable, int depth, QSize size,
                            int bitsPerPixel, qsizetype bytesPerLine, const RowSource& rows,
                            int rowsAtOnce) {
  // Describe the rows as an XImage rather than copying them. They are padded to 32 bits as
  // QImage pads them and their pixels are native integers, so the byte order is this machine's;
  // Xlib swaps the bytes on the way when the server's order differs.
  constexpr int kByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  const int bandRows = std::max(1, std::min(rowsAtOnce, size.height()));
  const Pixmap pixmap =
      XCreatePixmap(display, drawable, static_cast<unsigned>(size.width()),
                    static_cast<unsigned>(size.height()), static_cast<unsigned>(depth));
  const GC context = XCreateGC(display, pixmap, 0, nullptr);
  bool complete = true;
  for (int first = 0; first < size.height() && complete; first += bandRows) {
    const int count = std::min(bandRows, size.height() - first);
    const uchar* bits = rows(first, count);
    XImage image{};
    image.width = size.width();
    image.height = count;
    image.xoffset = 0;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<uchar*>(bits));
    image.byte_order = kByteOrder;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = kByteOrder;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = static_cast<int>(bytesPerLine);
    image.bits_per_pixel = bitsPerPixel;
    complete = bits != nullptr && XInitImage(&image);
    if (complete) {
      // Xlib splits a large image into as many requests as the server's request size needs;
      // the bands follow one another in one request stream, with no round trip between.
      XPutImage(display, pixmap, context, &image, 0, 0, 0, first,
                static_cast<unsigned>(size.width()), static_cast<unsigned>(count));
    }
  }
  XFreeGC(display, context);
  if (!complete) {
    XFreePixmap(display, pixmap);
    return 0;
  }
  return pixmap;
}

}  // namespace platform::wallpaper
