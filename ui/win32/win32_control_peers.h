// The peers of the form's controls, one class per kind: labels, push buttons, check boxes, the
// edit field, the panel and the drop-down list. They forward what the user did and redraw from
// the objects. Internal to the Win32 front end.
//
// Implements ui::LabelPeer (STATIC), ui::SpeedButtonPeer (BUTTON), ui::CheckBoxPeer (BUTTON,
// BS_CHECKBOX), ui::EditPeer (EDIT) and ui::PanelPeer (a window class of its own); the list's
// peer is in win32_combo_box_peer.h.
#pragma once

#include <windows.h>

#include <string>

#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/win32/win32_native_peer.h"

namespace ui::win32 {

// Where a control's native window goes: its parent window, identifier and font.
struct ChildSetup {
  HWND parent = nullptr;
  int id = 0;
  HFONT font = nullptr;
};

// The text of a native window, as the window holds it (UTF-16).
std::wstring WindowText(HWND hwnd);

// A label; with SS_NOTIFY only when it reacts to the mouse, so that otherwise the mouse, and the
// cursor, belong to its holder. The second press of a double-click comes as STN_DBLCLK, no click.
class LabelPeer : public NativePeer, public ui::LabelPeer {
 public:
  LabelPeer(Label& label, const ChildSetup& setup);
  void captionChanged() override;
  void command(WORD code) override;
  HBRUSH colours(HDC dc) const override;

 private:
  Label& label_;
};

class SpeedButtonPeer : public NativePeer, public ui::SpeedButtonPeer {
 public:
  SpeedButtonPeer(SpeedButton& button, const ChildSetup& setup);
  void captionChanged() override;
  void command(WORD code) override;

 private:
  SpeedButton& button_;
};

// BS_CHECKBOX, not the automatic kind: the object decides the state.
class CheckBoxPeer : public NativePeer, public ui::CheckBoxPeer {
 public:
  CheckBoxPeer(CheckBox& box, const ChildSetup& setup);
  void captionChanged() override;
  void checkedChanged() override;
  void command(WORD code) override;

 private:
  CheckBox& box_;
};

class EditPeer : public NativePeer, public ui::EditPeer {
 public:
  EditPeer(Edit& edit, const ChildSetup& setup);
  void textChanged() override;
  void command(WORD code) override;

 private:
  Edit& edit_;
  bool settingText_ = false;
};

// The panel paints its raised edge and hands its labels' messages to the form.
class PanelPeer : public NativePeer, public ui::PanelPeer {
 public:
  PanelPeer(Panel& panel, const ChildSetup& setup);
  // Registers the panel's window class; call once before the first panel is made.
  static void RegisterWindowClass(HINSTANCE instance);
};

}  // namespace ui::win32
