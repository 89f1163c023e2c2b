// The Win32 front end's colours under a dark colour scheme, on the real form's windows as they
// paint themselves (read back from Wine's X11 driver, so the test program needs an X display):
// text in the scheme's text colour, Label10 in its own blue, the panel's labels transparent so
// that the panel and its bevel show through, and every label's whole text on show. The scheme
// is set for this process only and put back at the end. scripts/test-windows.sh runs these
// tests (label dpi) at 96 and at 120 pixels per inch.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/windows/code_page_names.h"
#include "tests/windows/frontend/window_pixels.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/form1_description.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/win32/win32_backend.h"

namespace {

using velmora_test::Capture;
using velmora_test::Describe;
using velmora_test::Pixels;
using velmora_test::PlaceIn;

// Chosen so that each one tells which element painted a pixel, and so that the window's colour
// lies outside every blend of text and bevel: a label that paints its own background over the
// bevel cannot pass for text drawn on it.
constexpr COLORREF kFace = RGB(32, 32, 48);
constexpr COLORREF kWindowText = RGB(255, 255, 0);
constexpr COLORREF kLight = RGB(96, 96, 160);
constexpr COLORREF kShadow = RGB(8, 8, 16);
constexpr COLORREF kLink = RGB(0, 0, 255);

// A dark scheme for this process (Wine keeps SetSysColors to the calling process); the old
// colours come back at the end.
class DarkScheme {
 public:
  DarkScheme() {
    for (std::size_t i = 0; i < std::size(kElements); ++i) {
      saved_[i] = GetSysColor(kElements[i]);
    }
    SetSysColors(static_cast<int>(std::size(kElements)), kElements, kColours);
  }
  ~DarkScheme() { SetSysColors(static_cast<int>(std::size(kElements)), kElements, saved_); }
  DarkScheme(const DarkScheme&) = delete;
  DarkScheme& operator=(const DarkScheme&) = delete;

 private:
  static constexpr INT kElements[] = {COLOR_BTNFACE,      COLOR_WINDOWTEXT, COLOR_BTNTEXT,
                                      COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,  COLOR_WINDOW,
                                      COLOR_3DLIGHT,      COLOR_3DDKSHADOW};
  static constexpr COLORREF kColours[] = {kFace,   kWindowText,   RGB(0, 255, 255), kLight,
                                          kShadow, RGB(0, 0, 80), RGB(64, 64, 96),  RGB(100, 0, 0)};
  COLORREF saved_[std::size(kElements)] = {};
};

bool Between(BYTE value, BYTE a, BYTE b) {
  return std::min(a, b) <= value && value <= std::max(a, b);
}

// Whether shown can be text of colour ink drawn over behind, smoothed edges included.
bool InkOver(COLORREF shown, COLORREF behind, COLORREF ink) {
  return Between(GetRValue(shown), GetRValue(behind), GetRValue(ink)) &&
         Between(GetGValue(shown), GetGValue(behind), GetGValue(ink)) &&
         Between(GetBValue(shown), GetBValue(behind), GetBValue(ink));
}

RECT Intersection(const RECT& a, const RECT& b) {
  RECT both;
  if (!IntersectRect(&both, &a, &b)) {
    return RECT{0, 0, 0, 0};
  }
  return both;
}

// The real form, shown, in the dark scheme; one for the whole suite, as making and ending the
// windows takes seconds under Wine. A test that hides windows shows them again.
class Win32FormLookTest : public ::testing::Test {
 protected:
  struct Stage {
    Stage() {
      application.setTitle("Velmora");
      form.loaded();
      form.createHandle();
      application.setMainForm(form);
      application.showMainForm(ui::ShowCommand::Normal);
      window = FindWindowA("VelmoraMainWindow", nullptr);
    }
    DarkScheme scheme;  // first: in force before the windows exist and until they are gone
    ui::win32::Win32Backend backend;
    ui::Application application{backend};
    ui::Form1Description form{application};
    HWND window = nullptr;
  };

  static void SetUpTestSuite() { stage = std::make_unique<Stage>(); }
  static void TearDownTestSuite() { stage.reset(); }
  void SetUp() override { ASSERT_NE(window, nullptr) << "the form's windows need an X display"; }

  HWND windowOf(const ui::Control& control) const {
    return velmora_test::FindChildWithText(window, control.caption());
  }

  // The form as it shows with these controls hidden: what they would leave showing.
  Pixels captureWithout(const std::vector<const ui::Control*>& controls) {
    for (const ui::Control* control : controls) {
      ShowWindow(windowOf(*control), SW_HIDE);
    }
    Pixels behind = Capture(window);
    for (const ui::Control* control : controls) {
      ShowWindow(windowOf(*control), SW_SHOWNA);
    }
    return behind;
  }

  // Where a control's pixels can show: its place, cut to the interior of the panel holding it.
  RECT visiblePlace(const ui::Control& control) const {
    RECT place = PlaceIn(window, windowOf(control));
    if (control.parent() != nullptr) {
      RECT holder = PlaceIn(window, panelWindow());
      InflateRect(&holder, -1, -1);
      place = Intersection(place, holder);
    }
    return place;
  }

  // The one panel, which holds every label that has a holder.
  HWND panelWindow() const { return FindWindowExA(window, nullptr, "VelmoraPanel", nullptr); }

  std::vector<const ui::Control*> panelLabels() const {
    return {&form.Label4, &form.Label7, &form.Label9, &form.Label10};
  }

  static inline std::unique_ptr<Stage> stage;
  const ui::Form1Description& form = stage->form;
  const HWND window = stage->window;
};

TEST_F(Win32FormLookTest, TheWindowAndThePanelTakeTheSchemesFaceColour) {
  const Pixels shown = Capture(window);
  EXPECT_EQ(Describe(shown.at(2, 2)), Describe(kFace));
  const RECT panel = PlaceIn(window, panelWindow());
  EXPECT_EQ(Describe(shown.at(panel.left + 3, panel.top + 3)), Describe(kFace));
}

struct TextColourCase {
  const char* control;
  COLORREF ink;
};

const TextColourCase kTextColours[] = {
    {"Label1", kWindowText}, {"Label5", kWindowText},    {"Label6", kWindowText},
    {"Label4", kWindowText}, {"Label7", kWindowText},    {"Label9", kWindowText},
    {"Label10", kLink},      {"CheckBox1", kWindowText}, {"CheckBox2", kWindowText},
};

TEST_F(Win32FormLookTest, TextTakesTheSchemesTextColourAndLabel10ItsBlue) {
  std::vector<const ui::Control*> texts;
  for (const TextColourCase& row : kTextColours) {
    for (const ui::Control* control : form.controls()) {
      if (control->name() == row.control) {
        texts.push_back(control);
      }
    }
  }
  ASSERT_EQ(texts.size(), std::size(kTextColours));
  const Pixels behind = captureWithout(texts);
  const Pixels shown = Capture(window);

  for (std::size_t i = 0; i < texts.size(); ++i) {
    const ui::Control& control = *texts[i];
    const COLORREF ink = kTextColours[i].ink;
    SCOPED_TRACE(control.name());
    const RECT place = visiblePlace(control);
    // A check box's own box comes first; its caption starts at the first pixel of ink.
    LONG textLeft = place.right;
    for (LONG x = place.left; x < place.right && textLeft == place.right; ++x) {
      for (LONG y = place.top; y < place.bottom; ++y) {
        if (shown.at(x, y) == ink) {
          textLeft = x;
          break;
        }
      }
    }
    int inked = 0;
    int strays = 0;
    COLORREF stray = 0;
    for (LONG y = place.top; y < place.bottom; ++y) {
      for (LONG x = textLeft; x < place.right; ++x) {
        if (shown.at(x, y) == ink) {
          ++inked;
        } else if (shown.at(x, y) != behind.at(x, y) &&
                   !InkOver(shown.at(x, y), behind.at(x, y), ink)) {
          ++strays;
          stray = shown.at(x, y);
        }
      }
    }
    EXPECT_GT(inked, 10) << "no text in " << Describe(ink);
    EXPECT_EQ(strays, 0) << "pixels such as " << Describe(stray) << " are neither text in "
                         << Describe(ink) << " nor what lies behind";
  }
}

// The bevel one pixel wide all around, light at the top and left, shadow at the bottom and right,
// unbroken by the labels over it.
TEST_F(Win32FormLookTest, ThePanelsBevelShowsAllAroundItsLabels) {
  const Pixels behind = captureWithout(panelLabels());
  const Pixels shown = Capture(window);
  const RECT panel = PlaceIn(window, panelWindow());
  EXPECT_EQ(Describe(shown.at((panel.left + panel.right) / 2, panel.top)), Describe(kLight));
  EXPECT_EQ(Describe(shown.at(panel.left, (panel.top + panel.bottom) / 2)), Describe(kLight));
  EXPECT_EQ(Describe(shown.at((panel.left + panel.right) / 2, panel.bottom - 1)),
            Describe(kShadow));
  EXPECT_EQ(Describe(shown.at(panel.right - 1, (panel.top + panel.bottom) / 2)), Describe(kShadow));
  int broken = 0;
  for (LONG x = panel.left; x < panel.right; ++x) {
    for (LONG y = panel.top; y < panel.bottom; ++y) {
      const bool onBevel =
          x == panel.left || x == panel.right - 1 || y == panel.top || y == panel.bottom - 1;
      if (onBevel && shown.at(x, y) != behind.at(x, y)) {
        ++broken;
      }
    }
  }
  EXPECT_EQ(broken, 0) << "bevel pixels covered by the labels";
}

// Each label is as wide as its text and lies inside what holds it, and the last character of
// its text (Label7's final "." included) shows.
TEST_F(Win32FormLookTest, EveryLabelShowsItsWholeText) {
  std::vector<const ui::Label*> labels;
  for (const ui::Control* control : form.controls()) {
    if (const auto* label = dynamic_cast<const ui::Label*>(control)) {
      labels.push_back(label);
    }
  }
  std::vector<const ui::Control*> hidden(labels.begin(), labels.end());
  const Pixels behind = captureWithout(hidden);
  const Pixels shown = Capture(window);
  RECT client;
  GetClientRect(window, &client);

  for (const ui::Label* label : labels) {
    SCOPED_TRACE(label->name());
    const HWND hwnd = windowOf(*label);
    ASSERT_NE(hwnd, nullptr);
    const std::wstring text = velmora_test::Wide(label->caption());
    const RECT place = PlaceIn(window, hwnd);
    RECT holder = client;
    if (label->parent() != nullptr) {
      holder = PlaceIn(window, panelWindow());
      InflateRect(&holder, -1, -1);  // inside the bevel
    }
    EXPECT_GE(place.right - place.left, velmora_test::TextWidth(hwnd, text));
    EXPECT_GE(place.left, holder.left);
    EXPECT_LE(place.right, holder.right) << "the holder cuts off the end of the text";

    const std::size_t last = text.find_last_not_of(L' ');
    ASSERT_NE(last, std::wstring::npos);
    const LONG from = place.left + velmora_test::TextWidth(hwnd, text.substr(0, last));
    const LONG to = place.left + velmora_test::TextWidth(hwnd, text.substr(0, last + 1));
    int inked = 0;
    for (LONG x = from; x < std::min(to, holder.right); ++x) {
      for (LONG y = std::max(place.top, holder.top); y < std::min(place.bottom, holder.bottom);
           ++y) {
        inked += shown.at(x, y) != behind.at(x, y) ? 1 : 0;
      }
    }
    EXPECT_GT(inked, 0) << "\"" << velmora_test::Utf8(text.substr(last))
                        << "\", the last character, does not show";
  }
}

// A label across the panel's edges shows the bevel under it; its text is blanks, so everything
// under it must be the panel's own painting.
TEST(Win32TransparentLabelTest, ShowsThePanelsBevelUnderIt) {
  const DarkScheme scheme;
  ui::win32::Win32Backend backend;
  ui::Application application(backend);
  ui::Form form(application, "Form");
  form.setClientSize(200, 100);
  ui::Panel panel(form, "Panel");
  panel.setBounds({20, 20, 100, 50});
  ui::Label label(form, "Label", &panel);
  label.setBounds({80, -4, 60, 13});
  label.setCaption(std::string(20, ' '));
  label.setTransparent(true);
  form.loaded();
  form.createHandle();
  application.setMainForm(form);
  application.showMainForm(ui::ShowCommand::Normal);
  const HWND window = FindWindowA("VelmoraMainWindow", nullptr);
  ASSERT_NE(window, nullptr) << "the form's windows need an X display";
  const HWND panelWindow = FindWindowExA(window, nullptr, "VelmoraPanel", nullptr);
  const HWND labelWindow = FindWindowExA(panelWindow, nullptr, "Static", nullptr);
  ASSERT_NE(labelWindow, nullptr);
  const RECT place = PlaceIn(window, labelWindow);
  const RECT bevel = PlaceIn(window, panelWindow);
  ASSERT_LT(place.top, bevel.top) << "the label must cross the top edge";
  ASSERT_GT(place.right, bevel.right) << "the label must cross the right edge";

  const Pixels shown = Capture(window);
  ShowWindow(labelWindow, SW_HIDE);
  const Pixels behind = Capture(window);
  int covered = 0;
  for (LONG x = place.left; x < place.right; ++x) {
    for (LONG y = place.top; y < place.bottom; ++y) {
      if (x >= 0 && y >= 0 && x < shown.width && y < shown.height &&
          shown.at(x, y) != behind.at(x, y)) {
        ++covered;
      }
    }
  }
  EXPECT_EQ(covered, 0) << "pixels of the panel covered by a transparent label";
  EXPECT_EQ(Describe(shown.at(bevel.right - 1, bevel.top + 3)), Describe(kShadow));
  EXPECT_EQ(Describe(shown.at(bevel.right - 5, bevel.top)), Describe(kLight));
}

}  // namespace
