// Moving a picture into an X pixmap in one request stream, without per-pixel calls.
#pragma once

#include <optional>

#include <QImage>

// Xlib after Qt: its macros (None, Bool, CursorShape) break Qt's headers.
#include <X11/Xlib.h>

namespace platform::wallpaper {

// The QImage format whose pixels are laid out as those of visual at depth, for the TrueColor
// layouts QImage has; nothing for any other visual.
std::optional<QImage::Format> PixelFormatOf(const Visual* visual, int depth);

// A new pixmap of the picture's size and depth on drawable's screen, holding picture, which is
// in the format PixelFormatOf gives for that depth. The caller owns the pixmap.
Pixmap CreatePixmapFrom(Display* display, Drawable drawable, int depth, const QImage& picture);

}  // namespace platform::wallpaper
