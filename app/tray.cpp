// Going to the tray and coming back.
#include "app/form1.h"

namespace app {

void TForm1::Timer2Timer(Component&) {
  JvTrayIcon1.HideToTray();
  Timer2.setEnabled(false);
}

void TForm1::SpeedButton2Click(Component&) {
  JvTrayIcon1.HideToTray();
}

void TForm1::Minimizar1Click(Component&) {
  JvTrayIcon1.HideToTray();
}

void TForm1::Restaurar1Click(Component&) {
  JvTrayIcon1.RestoreFromTray();
}

}  // namespace app
