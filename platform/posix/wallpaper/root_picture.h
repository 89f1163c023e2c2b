// The one picture an X screen's root window shows across all its monitors.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

namespace platform::wallpaper {

// A picture of rootSize in QImage::Format_RGB32: image filling each monitor (screen
// coordinates), black where no monitor shows. No monitors means one covering the screen.
QImage ComposeRootPicture(const QImage& image, QSize rootSize, const std::vector<QRect>& monitors);

// Whether ComposeRootPicture shows one picture across the whole screen: the monitors show the
// whole screen, each all of it, or none is known.
bool ShownWhole(QSize rootSize, const std::vector<QRect>& monitors);

// Whether a picture of size picture is shown by ComposeRootPicture as it is, pixel for pixel:
// it is the screen's size and the monitors show the whole screen, each all of it.
bool ShownUnscaled(QSize picture, QSize rootSize, const std::vector<QRect>& monitors);

}  // namespace platform::wallpaper
