// The main window as stored: every control and component with its place, size, text, colours,
// cursor and keyboard order. No handler is bound here; the window class binds them after the
// stored values, so building the window runs none.
#pragma once

#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"

namespace ui {

// The makers' project page, shown by Label10 and opened by a click on it.
inline constexpr const char* kProjectPageAddress = "http://www.orskel.com.br/projetosorskel.html";

inline constexpr const char* kFormFontName = "MS Sans Serif";
inline constexpr int kFormFontPoints = 8;
inline constexpr Color kLinkColor{0, 0, 255};

class Form1Description : public Form {
 public:
  explicit Form1Description(Application& application);

  // Controls, in the order the window creates them.
  Label Label1;
  SpeedButton SpeedButton1;
  Label Label5;
  Label Label6;
  SpeedButton SpeedButton2;
  SpeedButton SpeedButton4;
  ComboBox ComboBox1;
  CheckBox CheckBox1;
  Edit Edit1;
  Panel Panel2;
  Label Label4;
  Label Label7;
  Label Label9;
  Label Label10;
  CheckBox CheckBox2;

  // Non-visual items, created after the controls.
  Timer Timer1;
  PopupMenu PopupMenu1;
  MenuItem Restaurar1;
  MenuItem Minimizar1;
  MenuItem Fechar1;
  TrayIcon JvTrayIcon1;
  Timer Timer2;
};

}  // namespace ui
