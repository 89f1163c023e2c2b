#include "platform/posix/wallpaper/x11_pixmap.h"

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
  // Describe QImage's own buffer as an XImage rather than copying it. Its rows are padded to
  // 32 bits and its pixels are native integers, so the byte order is this machine's; Xlib swaps
  // the bytes on the way when the server's order differs.
  constexpr int kByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  XImage image{};
  image.width = picture.width();
  image.height = picture.height();
  image.xoffset = 0;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(const_cast<uchar*>(picture.constBits()));
  image.byte_order = kByteOrder;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = kByteOrder;
  image.bitmap_pad = 32;
  image.depth = depth;
  image.bytes_per_line = static_cast<int>(picture.bytesPerLine());
  image.bits_per_pixel = picture.depth();
  if (!XInitImage(&image)) {
    return 0;
  }
  const Pixmap pixmap =
      XCreatePixmap(display, drawable, static_cast<unsigned>(picture.width()),
                    static_cast<unsigned>(picture.height()), static_cast<unsigned>(depth));
  const GC context = XCreateGC(display, pixmap, 0, nullptr);
  // Xlib splits a large image into as many requests as the server's request size needs.
  XPutImage(display, pixmap, context, &image, 0, 0, 0, 0, static_cast<unsigned>(picture.width()),
            static_cast<unsigned>(picture.height()));
  XFreeGC(display, context);
  return pixmap;
}

}  // namespace platform::wallpaper
