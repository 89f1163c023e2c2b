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

  // Each handler's name is the item that raises it and the event; the comment says what the user
  // sees. docs/ARCHITECTURE.md has the whole key from item names to the window.

  // Start-up and lifecycle.
  // The create step: the image scan, then the settings load.
  void FormCreate(Component& Sender);
  // The show step: first image selected, rotation and start-at-log-on boxes from the settings,
  // "3000" in an empty interval field.
  void FormShow(Component& Sender);
  // Fechar1: the popup menu's "Fechar" (Alt+F4), on the window or the tray icon. Ends the program.
  void Fechar1Click(Component& Sender);

  // Image catalogue and wallpaper change.
  // SpeedButton1: the "Alterar" button, also pressed from code by each rotation tick. Sets the
  // list's text, in the program's folder, as the wallpaper.
  void SpeedButton1Click(Component& Sender);
  // ComboBox1: the image list under "Papéis de Parede Existente", when its text changes.
  void ComboBox1Change(Component& Sender);

  // Automatic rotation.
  // Timer1: the rotation's tick, every Edit1 milliseconds while CheckBox1 is ticked.
  void Timer1Timer(Component& Sender);
  // CheckBox1: "Mudar Automático", rotation on or off; stored as AutoStart/Status.
  void CheckBox1Click(Component& Sender);

  // Settings file.
  // Edit1: the interval field beside "Tempo de Mudança " and "ms ", at every change of its
  // text; stored as Timer/Value.
  void Edit1Change(Component& Sender);
  std::string ReadSetting(const std::string& section, const std::string& key);
  void StoreSetting(const std::string& section, const std::string& key, const std::string& value);

  // Start at log-on.
  // CheckBox2: "Iniciar com o Windows", start at log-on (the Run key on Windows, the XDG
  // autostart entry on Linux); stored as IniciarWindows/Status.
  void CheckBox2Click(Component& Sender);
  // Writes ("grava") and deletes ("apaga") the start-at-log-on value; CheckBox2Click calls them.
  void GravaRegistro(platform::RootKey root, const std::string& keyPath,
                     const std::string& valueName, const std::string& data);
  void ApagaRegistro(platform::RootKey root, const std::string& keyPath,
                     const std::string& valueName);

  // Tray presence.
  // Timer2: one tick 50 ms after start, which sends the window to the tray.
  void Timer2Timer(Component& Sender);
  // SpeedButton2: the "Minimizar" button; to the tray.
  void SpeedButton2Click(Component& Sender);
  // Minimizar1: the popup menu's "Minimizar" (Ctrl+M); to the tray.
  void Minimizar1Click(Component& Sender);
  // Restaurar1: the popup menu's "Restaurar" (Ctrl+R); back from the tray.
  void Restaurar1Click(Component& Sender);

  // About program and website link.
  // SpeedButton4: the "Sobre " button; starts the separate About program.
  void SpeedButton4Click(Component& Sender);
  // Label10: the "Website: ..." link on the panel; opens the project page.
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
