/*
 * Builds the stored main window. The member initialisers create each control and component in
 * declaration order, and each one registers itself with the form or its menu. The body then sets
 * the form's caption, font, size and menu, and places every control. Panel labels pass &Panel2 as
 * their holder, so those without a cursor of their own show its cursor. The window and the tray
 * icon share PopupMenu1.
 */
#include "ui/form1_description.h"

namespace ui {

namespace {

// Always sets a caption, even an empty one. Before loading, a label's captionChanged returns at
// once.
void Place(Control& control, Rect bounds, std::string caption = {}) {
  control.setBounds(bounds);
  control.setCaption(std::move(caption));
}

}  // namespace

Form1Description::Form1Description(Application& application)
    : Form(application, "Form1"),
      Label1(*this, "Label1"),
      SpeedButton1(*this, "SpeedButton1"),
      Label5(*this, "Label5"),
      Label6(*this, "Label6"),
      SpeedButton2(*this, "SpeedButton2"),
      SpeedButton4(*this, "SpeedButton4"),
      ComboBox1(*this, "ComboBox1"),
      CheckBox1(*this, "CheckBox1"),
      Edit1(*this, "Edit1"),
      Panel2(*this, "Panel2"),
      Label4(*this, "Label4", &Panel2),
      Label7(*this, "Label7", &Panel2),
      Label9(*this, "Label9", &Panel2),
      Label10(*this, "Label10", &Panel2),
      CheckBox2(*this, "CheckBox2"),
      Timer1(*this, "Timer1"),
      PopupMenu1(*this, "PopupMenu1"),
      Restaurar1(PopupMenu1, "Restaurar1", "Restaurar", Ctrl(key::Letter('R'))),
      Minimizar1(PopupMenu1, "Minimizar1", "Minimizar", Ctrl(key::Letter('M'))),
      Fechar1(PopupMenu1, "Fechar1", "Fechar", Alt(key::kF4)),
      JvTrayIcon1(*this, "JvTrayIcon1"),
      Timer2(*this, "Timer2") {
  setCaption("Velmora");
  setFont({kFormFontName, kFormFontPoints});
  setClientSize(321, 275);
  setPopupMenu(&PopupMenu1);

  // These are design values: loaded() scales them, and a label's fitContent then replaces its
  // width and height with the measured text.
  Place(Label1, {8, 8, 130, 13}, "Papéis de Parede Existente");
  Place(SpeedButton1, {7, 242, 90, 25}, "Alterar");
  SpeedButton1.setCursor(Cursor::HandPoint);
  Place(Label5, {168, 188, 16, 13}, "ms ");
  Place(Label6, {8, 188, 99, 13}, "Tempo de Mudança ");
  Place(SpeedButton2, {116, 242, 90, 25}, "Minimizar");
  SpeedButton2.setCursor(Cursor::HandPoint);
  Place(SpeedButton4, {223, 242, 90, 25}, "Sobre ");
  SpeedButton4.setCursor(Cursor::HandPoint);
  Place(ComboBox1, {8, 24, 305, 21});
  // Only the input controls get orders 0 to 4. Labels and buttons keep -1, which places them last.
  ComboBox1.setTabOrder(0, true);
  Place(CheckBox1, {8, 215, 121, 17}, "Mudar Automático");
  CheckBox1.setTabOrder(1, true);
  Place(Edit1, {110, 184, 51, 21});
  // Runs no handler, because onChange is still empty here.
  Edit1.setText("3000");
  Edit1.setTabOrder(2, true);
  Place(Panel2, {8, 56, 305, 121});
  Panel2.setCursor(Cursor::IBeam);
  // Panel2 is in the order but is no stop, so firstTabStop passes over it.
  Panel2.setTabOrder(3, false);
  Place(Label4, {61, 67, 174, 13}, "Programa p/ alterar Velmora ");
  Label4.setTransparent(true);
  Place(Label7, {13, 84, 275, 13}, "Copie o programa na pasta onde se encontra as imagens .");
  Label7.setTransparent(true);
  // Label7 has its own cursor. The other panel labels keep the default and so show Panel2's IBeam.
  Label7.setCursor(Cursor::IBeam);
  Place(Label9, {61, 100, 170, 13}, "Obs.Somente imagens do tipo .bmp ");
  Label9.setTransparent(true);
  // The caption is built from the page constant, so the label's fitted width follows that text.
  Place(Label10, {5, 25, 300, 13}, std::string("Website: ") + kProjectPageAddress + "  ");
  Label10.setTransparent(true);
  Label10.setFontColor(kLinkColor);
  Label10.setCursor(Cursor::HandPoint);
  Place(CheckBox2, {152, 215, 145, 17}, "Iniciar com o Windows");
  CheckBox2.setTabOrder(4, true);

  // Timer1 starts disabled with an interval equal to Edit1's initial text. Timer2 runs every 50 ms
  // from the start.
  Timer1.setEnabled(false);
  Timer1.setInterval(3000);
  JvTrayIcon1.setActive(true);
  JvTrayIcon1.setHint("Velmora");
  JvTrayIcon1.setPopupMenu(&PopupMenu1);
  Timer2.setEnabled(true);
  Timer2.setInterval(50);
}

}  // namespace ui
