#include "tests/windows/program/screen_scale.h"

namespace probe {

namespace {

// The font's pixel height is given, so it measures the same on the probe's own screen.
template <typename Use>
void WithFont(HFONT font, Use use) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  use(screen);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
}

// The probe says that it lays itself out for the screen's resolution, as the program does, so
// neither is told 96 and shown scaled.
int SessionPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch;
}

}  // namespace

ScreenScale::ScreenScale()
    : pixelsPerInch_(SessionPixelsPerInch()),
      font_(CreateFontA(-MulDiv(8, pixelsPerInch_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif")) {
  if (pixelsPerInch_ != 96) {
    WithFont(font_, [&](HDC dc) {
      TEXTMETRICA metrics{};
      GetTextMetricsA(dc, &metrics);
      textHeight_ = metrics.tmHeight;
    });
  }
}

ScreenScale::~ScreenScale() {
  DeleteObject(font_);
}

SIZE ScreenScale::textSize(const std::string& text) const {
  SIZE size{};
  WithFont(font_, [&](HDC dc) {
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  });
  return size;
}

}  // namespace probe
