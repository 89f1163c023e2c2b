// The main window: every handler of the program, the two program-wide status strings and the
// settings file's entries. Handlers take the item that raised the event, which none uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"
#include "ui/application.h"
#include "ui/form1_description.h"

namespace app {

using ui::Component;

class TForm1 : public ui::Form1Description {
 public:
  TForm1(ui::Application& application, platform::Services& services);

  // "start" when the option is on; any other text, the empty one included, means off.
  std::string AutoStartStatus;
  std::string IniciarWindowsStatus;

  // Start-up and lifecycle.
  void FormCreate(Component& Sender);
  void FormShow(Component& Sender);
  void Fechar1Click(Component& Sender);

  // Image catalogue and wallpaper change.
  void SpeedButton1Click(Component& Sender);
  void ComboBox1Change(Component& Sender);

  // Automatic rotation.
  void Timer1Timer(Component& Sender);
  void CheckBox1Click(Component& Sender);

  // Settings file.
  void Edit1Change(Component& Sender);
  std::string ReadSetting(const std::string& section, const std::string& key);
  void StoreSetting(const std::string& section, const std::string& key, const std::string& value);

  // Start at log-on.
  void CheckBox2Click(Component& Sender);
  void GravaRegistro(platform::RootKey root, const std::string& keyPath,
                     const std::string& valueName, const std::string& data);
  void ApagaRegistro(platform::RootKey root, const std::string& keyPath,
                     const std::string& valueName);

  // Tray presence.
  void Timer2Timer(Component& Sender);
  void SpeedButton2Click(Component& Sender);
  void Minimizar1Click(Component& Sender);
  void Restaurar1Click(Component& Sender);

  // About program and website link.
  void SpeedButton4Click(Component& Sender);
  void Label10Click(Component& Sender);

  // The folder of the running executable with its trailing separator, worked out afresh.
  std::string ProgramFolder() const;
  std::string SettingsFilePath() const;

 private:
  void ScanImages();
  void LoadSettings();

  platform::Services& services_;
};

// The folder of the executable at executable's path, with its trailing separator.
std::string ProgramFolderOf(const platform::ExecutablePath& executable);

// The pattern of the bitmaps the image list shows, in folder.
std::string BitmapPattern(const std::string& folder);

// The names of the entries matching pattern that are not folders, in the order found.
std::vector<std::string> ListBitmaps(platform::FileFinder& finder, const std::string& pattern);

// Builds Form1, lets it load, runs its create step and makes it the application's main form.
std::unique_ptr<TForm1> CreateForm1(ui::Application& application, platform::Services& services);

// The whole run: title, Form1, the show command, the event loop, the end.
int RunProgram(ui::Backend& backend, platform::Services& services, ui::ShowCommand command);

}  // namespace app
