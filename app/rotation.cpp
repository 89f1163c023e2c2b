// The automatic change: one tick moves the list on and applies the entry it reaches.
#include "app/form1.h"
#include "app/integer_text.h"

namespace app {

void TForm1::Timer1Timer(Component&) {
  // A negative interval is taken as its unsigned 32-bit pattern: -1 is 4294967295 ms.
  Timer1.setInterval(static_cast<std::uint32_t>(StrToInt(Edit1.text())));
  const std::string before = ComboBox1.text();
  ComboBox1.setItemIndex(ComboBox1.itemIndex() + 1);
  // Past the last entry the text stays as it was: wrap to the first.
  if (ComboBox1.text() == before) {
    ComboBox1.setItemIndex(0);
  }
  SpeedButton1.click();
}

void TForm1::CheckBox1Click(Component&) {
  if (Timer1.enabled()) {
    Timer1.setEnabled(false);
    AutoStartStatus = "no start";
  } else {
    Timer1.setEnabled(true);
    AutoStartStatus = "start";
  }
  StoreSetting("AutoStart", "Status", AutoStartStatus);
}

}  // namespace app
