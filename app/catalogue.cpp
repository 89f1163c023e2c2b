// The bitmaps in the program's folder and the wallpaper change.
#include "app/form1.h"

namespace app {

std::string TForm1::ProgramFolder() const {
  std::string path = services_.executable.fullPath();
  auto end = path.find_last_of(services_.executable.folderSeparators());
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

void TForm1::ScanImages() {
  // Every matching entry but folders: a plain file's attribute word may hold any bit.
  services_.finder.find(ProgramFolder() + "*.bmp", [this](const platform::FoundEntry& entry) {
    if ((entry.attributes & platform::attribute::kDirectory) == 0) {
      ComboBox1.addItem(entry.name);
    }
  });
}

void TForm1::SpeedButton1Click(Component&) {
  services_.wallpaper.apply(ProgramFolder() + ComboBox1.text());
}

// Nothing to do on a change: the text is read when a wallpaper is applied.
void TForm1::ComboBox1Change(Component&) {}

}  // namespace app
