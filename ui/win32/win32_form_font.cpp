#include "ui/win32/win32_form_font.h"

#include <cwchar>
#include <string>

#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

// The character set of the system code page's script.
BYTE SystemCharset() {
  CHARSETINFO info{};
  const auto codePage = static_cast<UINT_PTR>(GetACP());
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(codePage), &info, TCI_SRCCODEPAGE)) {
    return DEFAULT_CHARSET;
  }
  return static_cast<BYTE>(info.ciCharset);
}

// The code pages whose letters take two bytes (Japanese, Simplified Chinese, Korean, Traditional
// Chinese): the design face is a bitmap face of one-byte letters there.
bool TwoByteCodePage() {
  switch (GetACP()) {
    case 932:
    case 936:
    case 949:
    case 950:
      return true;
    default:
      return false;
  }
}

LOGFONTW Describe(const wchar_t* face, LONG height, BYTE charset) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = charset;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// Whether the font the system gives for font is that face with that script's glyphs, rather
// than another face standing in for it.
bool ShowsScriptInOwnFace(HFONT font, const std::wstring& face, BYTE charset) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  wchar_t chosen[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, chosen);
  const bool own = _wcsicmp(chosen, face.c_str()) == 0 &&
                   (charset == DEFAULT_CHARSET || GetTextCharset(screen) == charset);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return own;
}

}  // namespace

HFONT MakeFormFont(const Form& form, int pixelsPerInch) {
  // The font keeps its points at any resolution.
  const LONG height = -MulDiv(form.font().points, pixelsPerInch, 72);
  const BYTE charset = SystemCharset();
  const std::wstring design = Wide(form.font().name);
  LOGFONTW wanted = Describe(design.c_str(), height, charset);
  HFONT font = CreateFontIndirectW(&wanted);
  if (!TwoByteCodePage() && ShowsScriptInOwnFace(font, design, charset)) {
    return font;
  }
  DeleteObject(font);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW system = Describe(metrics.lfMessageFont.lfFaceName, height, charset);
  return CreateFontIndirectW(&system);
}

}  // namespace ui::win32
