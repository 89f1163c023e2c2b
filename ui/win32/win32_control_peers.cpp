#include "ui/win32/win32_control_peers.h"

#include <string>

#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/win32/win32_combo_box_peer.h"
#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr const char* kPanelClass = "VelmoraPanel";

std::string WindowText(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), text.size())));
  return text;
}

// A label sizes itself to its one line of text, keeping its left and top edges.
class LabelPeer : public NativePeer {
 public:
  LabelPeer(Label& label, HWND hwnd) : NativePeer(label, hwnd), label_(label) { fitText(); }

  void update() override {
    SetWindowTextA(hwnd(), ToAnsi(label_.caption()).c_str());
    fitText();
  }
  // With SS_NOTIFY the second press of a double-click comes as STN_DBLCLK, which is no click.
  void command(WORD code) override {
    if (code == STN_CLICKED) {
      label_.userClick();
    }
  }

 private:
  void fitText() {
    const std::string text = ToAnsi(label_.caption());
    HDC dc = GetDC(hwnd());
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd(), WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  Label& label_;
};

// A push button that never keeps the focus: whoever had it gets it back. Each press of a
// double-click is a press of its own.
class SpeedButtonPeer : public NativePeer {
 public:
  SpeedButtonPeer(SpeedButton& button, HWND hwnd) : NativePeer(button, hwnd), button_(button) {
    subclass(hwnd, &Proc);
  }

  void update() override { SetWindowTextA(hwnd(), ToAnsi(button_.caption()).c_str()); }
  void command(WORD code) override {
    if (code == BN_CLICKED) {
      button_.userClick();
    }
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_SETFOCUS: {
        HWND previous = reinterpret_cast<HWND>(wParam);
        if (previous != nullptr && IsWindow(previous)) {
          SetFocus(previous);
        }
        return 0;
      }
      case WM_LBUTTONDBLCLK:
        return CallOriginal(hwnd, WM_LBUTTONDOWN, wParam, lParam);
      default:
        return CallOriginal(hwnd, message, wParam, lParam);
    }
  }

  SpeedButton& button_;
};

// BS_CHECKBOX, not the automatic kind: the object decides the state.
class CheckBoxPeer : public NativePeer {
 public:
  CheckBoxPeer(CheckBox& box, HWND hwnd) : NativePeer(box, hwnd), box_(box) {}

  void update() override {
    SetWindowTextA(hwnd(), ToAnsi(box_.caption()).c_str());
    SendMessageA(hwnd(), BM_SETCHECK, box_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  void command(WORD code) override {
    if (code == BN_CLICKED) {
      box_.userClick();
    }
  }

 private:
  CheckBox& box_;
};

class EditPeer : public NativePeer {
 public:
  EditPeer(Edit& edit, HWND hwnd) : NativePeer(edit, hwnd), edit_(edit) {
    // No length limit: 0 lifts the edit's default one.
    SendMessageA(hwnd, EM_LIMITTEXT, 0, 0);
    update();
  }

  // Our own SetWindowTextA raises EN_CHANGE too; only the user's changes go to the object.
  void update() override {
    const std::string text = ToAnsi(edit_.text());
    if (WindowText(hwnd()) != text) {
      settingText_ = true;
      SetWindowTextA(hwnd(), text.c_str());
      settingText_ = false;
    }
  }
  void command(WORD code) override {
    if (code == EN_CHANGE && !settingText_) {
      edit_.userChange(FromAnsi(WindowText(hwnd())));
    }
  }

 private:
  Edit& edit_;
  bool settingText_ = false;
};

class PanelPeer : public NativePeer {
 public:
  using NativePeer::NativePeer;
  void update() override { InvalidateRect(hwnd(), nullptr, TRUE); }
};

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
      return SendMessageA(GetParent(hwnd), message, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterPanelClass(HINSTANCE instance) {
  WNDCLASSA panelClass{};
  panelClass.lpfnWndProc = &PanelProc;
  panelClass.hInstance = instance;
  panelClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A colour number rather than a brush: the background follows a change of the colour scheme.
  panelClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  panelClass.lpszClassName = kPanelClass;
  RegisterClassA(&panelClass);
}

std::unique_ptr<NativePeer> CreateControlPeer(Control& control, const ChildSetup& setup) {
  if (auto* label = dynamic_cast<Label*>(&control)) {
    const DWORD notify = label->onClick ? SS_NOTIFY : 0;
    return std::make_unique<LabelPeer>(
        *label, CreateChild("STATIC", SS_LEFT | SS_NOPREFIX | notify, 0, control, setup));
  }
  if (auto* button = dynamic_cast<SpeedButton*>(&control)) {
    return std::make_unique<SpeedButtonPeer>(
        *button, CreateChild("BUTTON", BS_PUSHBUTTON, 0, control, setup));
  }
  if (auto* box = dynamic_cast<CheckBox*>(&control)) {
    return std::make_unique<CheckBoxPeer>(
        *box, CreateChild("BUTTON", BS_CHECKBOX | WS_TABSTOP, 0, control, setup));
  }
  if (auto* edit = dynamic_cast<Edit*>(&control)) {
    return std::make_unique<EditPeer>(
        *edit, CreateChild("EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, control,
                           setup));
  }
  if (dynamic_cast<Panel*>(&control) != nullptr) {
    // Its labels paint the panel under their text themselves; it never paints over them.
    return std::make_unique<PanelPeer>(
        control, CreateChild(kPanelClass, WS_CLIPCHILDREN, 0, control, setup));
  }
  if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    return CreateComboBoxPeer(*combo, setup);
  }
  return nullptr;
}

}  // namespace ui::win32
