#include "platform/posix/wallpaper/x11_pixmap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/posix/wallpaper/x11_errors.h"
#include "platform/posix/wallpaper/x11_shared_upload.h"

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

// QImage's pixels are native integers, so the byte order is this machine's.
constexpr int kByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

// Describes count rows at bits as an XImage rather than copying them. They are padded to 32
// bits as QImage pads them; Xlib swaps the bytes on the way when the server's order differs.
bool DescribeRows(XImage& image, const PixelRows& rows, int depth, int count, const uchar* bits) {
  image = XImage{};
  image.width = rows.size.width();
  image.height = count;
  image.xoffset = 0;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(const_cast<uchar*>(bits));
  image.byte_order = kByteOrder;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = kByteOrder;
  image.bitmap_pad = 32;
  image.depth = depth;
  image.bytes_per_line = static_cast<int>(rows.bytesPerLine);
  image.bits_per_pixel = rows.bitsPerPixel;
  return XInitImage(&image) != 0;
}

// Rows through the connection, a band at a time into memory of our own.
bool PutThroughConnection(Display* display, Pixmap pixmap, GC context, int depth,
                          const PixelRows& rows) {
  // A band of about a hundred kilobytes: small enough for the allocator's reused memory, and a
  // few dozen requests for a whole screen.
  constexpr qsizetype kBandBytes = 96 * 1024;
  const int height = rows.size.height();
  const int bandRows =
      static_cast<int>(std::clamp<qsizetype>(kBandBytes / rows.bytesPerLine, 1, height));
  std::vector<uchar> band(static_cast<std::size_t>(rows.bytesPerLine) * bandRows);
  for (int first = 0; first < height; first += bandRows) {
    const int count = std::min(bandRows, height - first);
    XImage image;
    if (!rows.fill(first, count, band.data()) ||
        !DescribeRows(image, rows, depth, count, band.data())) {
      return false;
    }
    // Xlib splits a large image into as many requests as the server's request size needs; the
    // bands follow one another in one request stream, with no round trip between.
    XPutImage(display, pixmap, context, &image, 0, 0, 0, first, static_cast<unsigned>(image.width),
              static_cast<unsigned>(count));
  }
  return true;
}

// How a put through shared memory ended: done; the rows could not be had; the picture's rows
// are not laid out as the server would read them; the server turned the put down.
enum class SharedPut { Done, RowsMissing, Unsuited, Refused };

// Whether the server reads rows from shared memory as they are laid out: the same bits per
// pixel, the same row length and this machine's byte order, and a row fits in a half.
bool ServerReadsRowsAsLaidOut(Display* display, SharedUploadBuffer& shared, int depth,
                              const PixelRows& rows) {
  if (rows.bytesPerLine > static_cast<qsizetype>(SharedUploadBuffer::kHalfBytes)) {
    return false;
  }
  XImage* probe = XShmCreateImage(display, nullptr, static_cast<unsigned>(depth), ZPixmap, nullptr,
                                  shared.info(), static_cast<unsigned>(rows.size.width()), 1);
  if (probe == nullptr) {
    return false;
  }
  const bool same = probe->bits_per_pixel == rows.bitsPerPixel &&
                    probe->bytes_per_line == rows.bytesPerLine && probe->byte_order == kByteOrder;
  XDestroyImage(probe);
  return same;
}

// Rows through shared memory, half by half: a half is filled again only once the server has
// copied what it held.
SharedPut PutThroughSharedMemory(Display* display, Pixmap pixmap, GC context, int depth,
                                 const PixelRows& rows, SharedUploadBuffer& shared) {
  if (!ServerReadsRowsAsLaidOut(display, shared, depth, rows)) {
    return SharedPut::Unsuited;
  }
  const unsigned long errorsBefore = RequestErrorsSoFar();
  const int height = rows.size.height();
  const int halfRows = static_cast<int>(SharedUploadBuffer::kHalfBytes / rows.bytesPerLine);
  bool pending[2] = {false, false};
  int half = 0;
  for (int first = 0; first < height; first += halfRows, half = 1 - half) {
    const int count = std::min(halfRows, height - first);
    if (pending[half]) {
      // Requests are done in order: once synced, the server has copied both halves.
      XSync(display, False);
      pending[0] = pending[1] = false;
    }
    uchar* into = shared.half(half);
    if (!rows.fill(first, count, into)) {
      return SharedPut::RowsMissing;
    }
    XImage* image = XShmCreateImage(
        display, nullptr, static_cast<unsigned>(depth), ZPixmap, reinterpret_cast<char*>(into),
        shared.info(), static_cast<unsigned>(rows.size.width()), static_cast<unsigned>(count));
    if (image == nullptr) {
      return SharedPut::Unsuited;
    }
    XShmPutImage(display, pixmap, context, image, 0, 0, 0, first,
                 static_cast<unsigned>(rows.size.width()), static_cast<unsigned>(count), False);
    XDestroyImage(image);
    pending[half] = true;
  }
  // The last halves must be copied before the next change fills them, and a segment the server
  // no longer knows shows only as an error.
  XSync(display, False);
  return RequestErrorsSoFar() == errorsBefore ? SharedPut::Done : SharedPut::Refused;
}

// A new pixmap of the picture's size filled by put, which is given its graphics context; none
// (0) when put fails.
template <typename Put>
Pixmap NewPixmap(Display* display, Drawable drawable, int depth, QSize size, Put put) {
  const Pixmap pixmap =
      XCreatePixmap(display, drawable, static_cast<unsigned>(size.width()),
                    static_cast<unsigned>(size.height()), static_cast<unsigned>(depth));
  const GC context = XCreateGC(display, pixmap, 0, nullptr);
  const bool complete = put(pixmap, context);
  XFreeGC(display, context);
  if (!complete) {
    XFreePixmap(display, pixmap);
    return 0;
  }
  return pixmap;
}

// Puts rows through shared when it is given and the server takes them from it. RowsMissing
// and Done end the put; the others leave the rows to the connection, and a refusal marks
// shared so.
SharedPut TryShared(Display* display, Pixmap pixmap, GC context, int depth, const PixelRows& rows,
                    SharedUploadBuffer* shared) {
  if (shared == nullptr || shared->refused()) {
    return SharedPut::Unsuited;
  }
  const SharedPut result = PutThroughSharedMemory(display, pixmap, context, depth, rows, *shared);
  if (result == SharedPut::Refused) {
    shared->refuse();
  }
  return result;
}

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

Pixmap CreatePixmapFromRows(Display* display, Drawable drawable, int depth, const PixelRows& rows,
                            SharedUploadBuffer* shared) {
  return NewPixmap(display, drawable, depth, rows.size, [&](Pixmap pixmap, GC context) {
    switch (TryShared(display, pixmap, context, depth, rows, shared)) {
      case SharedPut::Done:
        return true;
      case SharedPut::RowsMissing:
        return false;
      case SharedPut::Unsuited:
      case SharedPut::Refused:
        break;
    }
    return PutThroughConnection(display, pixmap, context, depth, rows);
  });
}

Pixmap CreatePixmapFrom(Display* display, Drawable drawable, int depth, const QImage& picture,
                        SharedUploadBuffer* shared) {
  const PixelRows rows{picture.size(), picture.depth(), picture.bytesPerLine(),
                       [&picture](int first, int count, uchar* into) {
                         std::memcpy(into, picture.constScanLine(first),
                                     static_cast<std::size_t>(count) * picture.bytesPerLine());
                         return true;
                       }};
  return NewPixmap(display, drawable, depth, rows.size, [&](Pixmap pixmap, GC context) {
    if (TryShared(display, pixmap, context, depth, rows, shared) == SharedPut::Done) {
      return true;
    }
    // Through the connection the picture's own rows are sent as they lie.
    XImage image;
    if (!DescribeRows(image, rows, depth, picture.height(), picture.constBits())) {
      return false;
    }
    XPutImage(display, pixmap, context, &image, 0, 0, 0, 0, static_cast<unsigned>(image.width),
              static_cast<unsigned>(image.height));
    return true;
  });
}

}  // namespace platform::wallpaper
