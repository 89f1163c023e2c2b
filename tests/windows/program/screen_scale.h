// The places and sizes the window must show at the session's screen resolution, which the probe
// and the program share: the stored ones at 96 pixels per inch; elsewhere scaled by the form
// font's text height against the 13 pixels of the design.
#pragma once

#include <windows.h>

#include <string>

namespace probe {

class ScreenScale {
 public:
  ScreenScale();
  ScreenScale(const ScreenScale&) = delete;
  ScreenScale& operator=(const ScreenScale&) = delete;
  ~ScreenScale();

  int pixelsPerInch() const { return pixelsPerInch_; }
  int operator()(int stored) const { return MulDiv(stored, textHeight_, 13); }
  // One line of text in the form's font, "MS Sans Serif" at 8 points.
  SIZE textSize(const std::string& text) const;

 private:
  int pixelsPerInch_;
  HFONT font_;
  int textHeight_ = 13;
};

}  // namespace probe
