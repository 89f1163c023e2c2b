// The separate About program and the makers' project page.
#include "app/form1.h"

namespace app {

void TForm1::SpeedButton4Click(Component&) {
  services_.launcher.startHidden(platform::kAboutProgramPath);
}

void TForm1::Label10Click(Component&) {
  services_.browser.open(ui::kProjectPageAddress);
}

}  // namespace app
