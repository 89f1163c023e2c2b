// Scaling a picture to fill an area, keeping its aspect ratio.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

namespace platform::wallpaper {

// The part of a picture of size `image` that shows when it is scaled to fill `target`: the whole
// of the dimension that fits, the centre of the other.
QRect CoverSourceRect(QSize image, QSize target);

// image scaled to exactly `target`, keeping the aspect ratio, the overflow cropped evenly from
// both sides. A picture of the target's size comes back unchanged, pixel for pixel.
QImage CoverImage(const QImage& image, QSize target);

// The smallest size, keeping the aspect ratio of a picture of size `image`, at which it still
// fills every one of targets without being enlarged; `image` itself when it is no larger. A
// format that can decode at a smaller size builds no more pixels than this.
QSize DecodeSizeToFill(QSize image, const std::vector<QSize>& targets);

}  // namespace platform::wallpaper
