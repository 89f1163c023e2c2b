// The bitmaps in the program's folder and the wallpaper change.
#include "app/form1.h"

namespace app {

std::string ProgramFolderOf(const platform::ExecutablePath& executable) {
  std::string path = executable.fullPath();
  auto end = path.find_last_of(executable.folderSeparators());
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string BitmapPattern(const std::string& folder) {
  return folder + "*.bmp";
}

std::string TForm1::ProgramFolder() const {
  return ProgramFolderOf(services_.executable);
}

std::vector<std::string> ListBitmaps(platform::FileFinder& finder, const std::string& pattern) {
  // Every matching entry but folders: a plain file's attribute word may hold any bit.
  std::vector<std::string> names;
  // Grown step by step, a list of many thousand names would be copied again and again into
  // memory not yet touched.
  names.reserve(finder.countAhead(pattern));
  finder.find(pattern, [&names](const platform::FoundEntry& entry) {
    if ((entry.attributes & platform::attribute::kDirectory) == 0) {
      names.push_back(entry.name);
    }
  });
  return names;
}

void TForm1::ScanImages() {
  ComboBox1.addItems(ListBitmaps(services_.finder, BitmapPattern(ProgramFolder())));
}

void TForm1::SpeedButton1Click(Component&) {
  services_.wallpaper.apply(ProgramFolder() + ComboBox1.text());
}

// Nothing to do on a change: the text is read when a wallpaper is applied.
void TForm1::ComboBox1Change(Component&) {}

}  // namespace app
