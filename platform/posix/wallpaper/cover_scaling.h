// Scaling a picture to fill an area, keeping its aspect ratio.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace platform::wallpaper {

// The part of a picture of size `image` that shows when it is scaled to fill `target`: the whole
// of the dimension that fits, the centre of the other.
QRect CoverSourceRect(QSize image, QSize target);

// image scaled to exactly `target`, keeping the aspect ratio, the overflow cropped evenly from
// both sides. A picture of the target's size comes back unchanged, pixel for pixel.
QImage CoverImage(const QImage& image, QSize target);

}  // namespace platform::wallpaper
