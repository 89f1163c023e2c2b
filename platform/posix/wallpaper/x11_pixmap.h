// Moving a picture into an X pixmap in one request stream, without per-pixel calls.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QSize>

// Xlib after Qt: its macros (None, Bool, CursorShape) break Qt's headers.
#include <X11/Xlib.h>

namespace platform::wallpaper {

// The QImage format whose pixels are laid out as those of visual at depth, for the TrueColor
// layouts QImage has; nothing for any other visual.
std::optional<QImage::Format> PixelFormatOf(const Visual* visual, int depth);

// A new pixmap of the picture's size and depth on drawable's screen, holding picture, which is
// in the format PixelFormatOf gives for that depth. The caller owns the pixmap.
Pixmap CreatePixmapFrom(Display* display, Drawable drawable, int depth, const QImage& picture);

// Rows first to first + count - 1 of a picture, laid out as QImage lays out its format: row y
// at the result plus (y - first) times the row length. Null when they cannot be had.
using RowSource = std::function<const uchar*(int first, int count)>;

// A new pixmap of size at depth on drawable's screen, holding the picture whose rows of
// bytesPerLine come from rows, at most rowsAtOnce at a time, laid out as QImage lays out the
// format PixelFormatOf gives for that depth, whose pixels take bitsPerPixel (QImage::depth());
// none (0) when rows fails. The pixels go to the server band by band in one request stream, so
// that no more than one band of them need be held at once. The caller owns the pixmap.
Pixmap CreatePixmapFromRows(Display* display, Drawable drawable, int depth, QSize size,
                            int bitsPerPixel, qsizetype bytesPerLine, const RowSource& rows,
                            int rowsAtOnce);

}  // namespace platform::wallpaper
