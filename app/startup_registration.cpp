// Start at log-on: the string value "IniciarPrograma" under the machine-wide Run key.
#include "app/form1.h"

namespace app {

namespace {

constexpr const char* kRunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRunValueName = "IniciarPrograma";

// A leading backslash marks a path from the root key; the registry wants it without.
std::string FromRoot(const std::string& keyPath) {
  return (!keyPath.empty() && keyPath[0] == '\\') ? keyPath.substr(1) : keyPath;
}

}  // namespace

void TForm1::GravaRegistro(platform::RootKey root, const std::string& keyPath,
                           const std::string& valueName, const std::string& data) {
  services_.registry.setString(root, FromRoot(keyPath), valueName, "\"" + data + "\"");
}

void TForm1::ApagaRegistro(platform::RootKey root, const std::string& keyPath,
                           const std::string& valueName) {
  services_.registry.deleteValue(root, FromRoot(keyPath), valueName);
}

void TForm1::CheckBox2Click(Component&) {
  if (CheckBox2.checked()) {
    try {
      // The running executable itself, whatever its file is called.
      GravaRegistro(platform::RootKey::LocalMachine, kRunKey, kRunValueName,
                    services_.executable.fullPath());
    } catch (const std::exception&) {
      application().showInformation("Erro ao gravar registro!");
    }
    IniciarWindowsStatus = "start";
  } else {
    try {
      ApagaRegistro(platform::RootKey::LocalMachine, kRunKey, kRunValueName);
    } catch (const std::exception&) {
      application().showInformation("Erro ao apagar registro!");
    }
    IniciarWindowsStatus = "no start";
  }
  StoreSetting("IniciarWindows", "Status", IniciarWindowsStatus);
}

}  // namespace app
