// The create and show steps and the close command.
#include "app/form1.h"

namespace app {

void TForm1::FormCreate(Component&) {
  ScanImages();
  LoadSettings();
}

void TForm1::FormShow(Component&) {
  ComboBox1.setItemIndex(0);
  if (AutoStartStatus == "start") {
    CheckBox1.setChecked(true);
    Timer1.setEnabled(true);
  } else {
    CheckBox1.setChecked(false);
    Timer1.setEnabled(false);
  }
  CheckBox2.setChecked(IniciarWindowsStatus == "start");
  if (Edit1.text().empty()) {
    Edit1.setText("3000");
  }
}

void TForm1::Fechar1Click(Component&) {
  close();
}

}  // namespace app
