// Reading back what an X server shows, to compare it with the picture that was applied.
#pragma once

#include <optional>
#include <string>

#include <QImage>

// Xlib after Qt: its macros break Qt's headers.
#include <X11/Xlib.h>

namespace wallpaper_test {

struct DrawableSize {
  unsigned width = 0;
  unsigned height = 0;
  unsigned depth = 0;
};

// The size and depth of drawable; nothing when the server knows no such drawable.
std::optional<DrawableSize> DrawableSizeOf(Display* display, Drawable drawable);

// The pixels of drawable in the QImage format of the same layout (QImage::Format_RGB555,
// Format_RGB16 and Format_RGB30 for depths 15, 16 and 30, Format_RGB32 otherwise); a null
// image when it cannot be read.
QImage ReadDrawable(Display* display, Drawable drawable);

// Where two pictures first differ, or an empty text when they are the same size and equal.
std::string FirstDifference(const QImage& actual, const QImage& expected);

}  // namespace wallpaper_test
