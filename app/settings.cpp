// The settings file beside the executable: read once at start, each entry stored the moment it
// changes.
#include "app/form1.h"
#include "ui/exception.h"

namespace app {

std::string TForm1::SettingsFilePath() const {
  return ProgramFolder() + "Config.wlp";
}

std::string TForm1::ReadSetting(const std::string& section, const std::string& key) {
  return services_.profile.read(SettingsFilePath(), section, key);
}

void TForm1::StoreSetting(const std::string& section, const std::string& key,
                          const std::string& value) {
  const std::string path = SettingsFilePath();
  if (!services_.profile.write(path, section, key, value)) {
    throw ui::Exception("Unable to write to " + path);
  }
}

void TForm1::LoadSettings() {
  AutoStartStatus = ReadSetting("AutoStart", "Status");
  // Runs Edit1Change, and so stores the text again, when it differs from the field's.
  Edit1.setText(ReadSetting("Timer", "Value"));
  IniciarWindowsStatus = ReadSetting("IniciarWindows", "Status");
}

void TForm1::Edit1Change(Component&) {
  StoreSetting("Timer", "Value", Edit1.text());
}

}  // namespace app
