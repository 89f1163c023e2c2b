#include "ui/win32/win32_control_peers.h"

#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr const wchar_t* kPanelClass = L"VelmoraPanel";

void DrawPanelEdge(HWND hwnd, HDC dc) {
  RECT rect;
  GetClientRect(hwnd, &rect);
  DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
}

// The panel paints its raised edge, also into a transparent label's drawing (WM_PRINTCLIENT),
// and hands its labels' messages to the form.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      DrawPanelEdge(hwnd, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      DrawPanelEdge(hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// A transparent label shows what its holder paints there: the holder paints itself into the
// label's drawing, shifted to the label's place, before the label draws its text over it.
void PaintHolderBehind(HWND child, HDC dc) {
  HWND holder = GetParent(child);
  POINT place{0, 0};
  MapWindowPoints(child, holder, &place, 1);
  POINT origin;
  OffsetViewportOrgEx(dc, -place.x, -place.y, &origin);
  SendMessageW(holder, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_ERASEBKGND | PRF_CLIENT);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

}  // namespace

std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// One line, never wrapped: a measure a pixel short must not push the last word out of sight.
LabelPeer::LabelPeer(Label& label, const ChildSetup& setup)
    : NativePeer(label, L"STATIC",
                 SS_LEFTNOWORDWRAP | SS_NOPREFIX | (label.reactsToMouse() ? SS_NOTIFY : 0), 0,
                 setup.parent, setup.id, setup.font),
      label_(label) {}

// The label's own colour (black, the toolkit's default, means none) or the system's text colour,
// on the window's background or, for a transparent label, on its holder.
HBRUSH LabelPeer::colours(HDC dc) const {
  const Color own = label_.fontColor();
  SetTextColor(dc,
               own != Color{} ? RGB(own.red, own.green, own.blue) : GetSysColor(COLOR_WINDOWTEXT));
  if (label_.transparent()) {
    PaintHolderBehind(hwnd(), dc);
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void LabelPeer::captionChanged() {
  SetWindowTextW(hwnd(), Wide(label_.caption()).c_str());
  const Rect& r = label_.bounds();
  SetWindowPos(hwnd(), nullptr, 0, 0, r.width, r.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LabelPeer::command(WORD code) {
  if (code == STN_CLICKED) {
    label_.userClick();
  }
}

SpeedButtonPeer::SpeedButtonPeer(SpeedButton& button, const ChildSetup& setup)
    : NativePeer(button, L"BUTTON", BS_PUSHBUTTON, 0, setup.parent, setup.id, setup.font),
      button_(button) {}

void SpeedButtonPeer::captionChanged() {
  SetWindowTextW(hwnd(), Wide(button_.caption()).c_str());
}

void SpeedButtonPeer::command(WORD code) {
  if (code == BN_CLICKED) {
    button_.userClick();
  }
}

CheckBoxPeer::CheckBoxPeer(CheckBox& box, const ChildSetup& setup)
    : NativePeer(box, L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0, setup.parent, setup.id, setup.font),
      box_(box) {
  checkedChanged();
}

void CheckBoxPeer::captionChanged() {
  SetWindowTextW(hwnd(), Wide(box_.caption()).c_str());
}

void CheckBoxPeer::checkedChanged() {
  SendMessageW(hwnd(), BM_SETCHECK, box_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBoxPeer::command(WORD code) {
  if (code == BN_CLICKED) {
    box_.userClick();
  }
}

EditPeer::EditPeer(Edit& edit, const ChildSetup& setup)
    : NativePeer(edit, L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                 setup.parent, setup.id, setup.font),
      edit_(edit) {
  // No length limit: 0 lifts the edit's default one.
  SendMessageW(hwnd(), EM_LIMITTEXT, 0, 0);
  textChanged();
}

// Our own SetWindowTextW raises EN_CHANGE too; only the user's changes go to the object.
void EditPeer::textChanged() {
  settingText_ = true;
  SetWindowTextW(hwnd(), Wide(edit_.text()).c_str());
  settingText_ = false;
}

void EditPeer::command(WORD code) {
  if (code == EN_CHANGE && !settingText_) {
    edit_.userChange(Utf8(WindowText(hwnd())));
  }
}

// Its labels paint the panel under their text themselves; it never paints over them.
PanelPeer::PanelPeer(Panel& panel, const ChildSetup& setup)
    : NativePeer(panel, kPanelClass, WS_CLIPCHILDREN, 0, setup.parent, setup.id, setup.font) {}

void PanelPeer::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSW panelClass{};
  panelClass.lpfnWndProc = &PanelProc;
  panelClass.hInstance = instance;
  panelClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A colour number rather than a brush: the background follows a change of the colour scheme.
  panelClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  panelClass.lpszClassName = kPanelClass;
  RegisterClassW(&panelClass);
}

}  // namespace ui::win32
