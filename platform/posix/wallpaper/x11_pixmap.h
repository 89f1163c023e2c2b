// Moving a picture into an X pixmap in one request stream, without per-pixel calls.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QSize>

// Xlib after Qt: its macros (None, Bool, CursorShape) break Qt's headers.
#include <X11/Xlib.h>

namespace platform::wallpaper {

class SharedUploadBuffer;

// The QImage format whose pixels are laid out as those of visual at depth, for the TrueColor
// layouts QImage has; nothing for any other visual.
std::optional<QImage::Format> PixelFormatOf(const Visual* visual, int depth);

// A picture given row by row, laid out as QImage lays out the format PixelFormatOf gives for
// the pixmap's depth.
struct PixelRows {
  QSize size;
  // QImage::depth() of the format.
  int bitsPerPixel = 0;
  qsizetype bytesPerLine = 0;
  // Writes rows first to first + count - 1 at into, bytesPerLine apart; false when they cannot
  // be had. Asked for any rows, as often as needed.
  std::function<bool(int first, int count, uchar* into)> fill;
};

// A new pixmap of the picture's size at depth on drawable's screen, holding its rows; none (0)
// when rows cannot be had. The pixels go through shared, when given and the server can take
// them from it, else through the connection, band by band in one request stream, so that no
// more than a band of them need be held at once. The caller owns the pixmap.
Pixmap CreatePixmapFromRows(Display* display, Drawable drawable, int depth, const PixelRows& rows,
                            SharedUploadBuffer* shared);

// The same for a whole picture, in the format PixelFormatOf gives for depth.
Pixmap CreatePixmapFrom(Display* display, Drawable drawable, int depth, const QImage& picture,
                        SharedUploadBuffer* shared);

}  // namespace platform::wallpaper
