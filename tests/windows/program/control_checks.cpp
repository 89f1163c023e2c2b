#include "tests/windows/program/control_checks.h"

#include <vector>

#include "tests/windows/program/probe_support.h"

namespace probe {

namespace {

struct Child {
  std::string className;
  std::string text;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM collected) {
  char className[64];
  GetClassNameA(hwnd, className, sizeof className);
  reinterpret_cast<std::vector<Child>*>(collected)->push_back({className, WindowText(hwnd)});
  return TRUE;
}

bool HasChild(const std::vector<Child>& children, const char* className, const char* text) {
  for (const Child& child : children) {
    if (lstrcmpiA(child.className.c_str(), className) == 0 && child.text == text) {
      return true;
    }
  }
  return false;
}

std::string Setting(const std::string& folder, const char* section) {
  char value[64] = "";
  GetPrivateProfileStringA(section, section == std::string("Timer") ? "Value" : "Status", "", value,
                           sizeof value, (folder + "Config.wlp").c_str());
  return value;
}

// Sent, not posted, so that the program has handled each character when the call returns.
void Type(HWND edit, const std::string& characters) {
  for (char c : characters) {
    SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
}

void CheckListCompletion(HWND form) {
  HWND combo = FindWindowExA(form, nullptr, "ComboBox", nullptr);
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  if (combo == nullptr || edit == nullptr) {
    Check(false, "the image list and its text part exist");
    return;
  }
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Type(edit, "B");
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  Check(WindowText(combo) == "B.bmp" && SendMessageA(combo, CB_GETCURSEL, 0, 0) == 1 &&
            start == 1 && end == 5,
        "typing \"B\" completes the list's text to \"B.bmp\", selects b.bmp and the rest");
  Type(edit, "\b");
  Check(WindowText(combo) == "B" && SendMessageA(combo, CB_GETCURSEL, 0, 0) == -1,
        "Backspace deletes the completed rest and leaves no entry selected");
}

void CheckIntervalTyping(HWND form, const std::string& folder) {
  // The interval field is the form's only edit field of its own.
  HWND edit = FindWindowExA(form, nullptr, "Edit", nullptr);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Type(edit, "7");
  Check(Setting(folder, "Timer") == "7", "typing \"7\" over the interval stores Value=7");
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Type(edit, "3000");
  Check(Setting(folder, "Timer") == "3000", "typing \"3000\" stores it back");
}

void CheckAutomaticBox(HWND form, const std::string& folder) {
  HWND box = FindWindowExA(form, nullptr, "Button", "Mudar Autom\xe1tico");
  SendMessageA(box, BM_CLICK, 0, 0);
  Check(SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED &&
            Setting(folder, "AutoStart") == "start",
        "a click ticks \"Mudar Autom\xe1tico\" and stores Status=start");
  SendMessageA(box, BM_CLICK, 0, 0);
  Check(SendMessageA(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED &&
            Setting(folder, "AutoStart") == "no start",
        "a second click clears it and stores Status=no start");
}

}  // namespace

void CheckControlTexts(HWND form) {
  std::vector<Child> children;
  EnumChildWindows(form, &CollectChild, reinterpret_cast<LPARAM>(&children));
  struct Expected {
    const char* className;
    const char* text;
  };
  const Expected expected[] = {
      {"Static", "Pap\xe9is de Parede Existente"},
      {"Static", "ms "},
      {"Static",
       "Tempo de Mudan\xe7"
       "a "},
      {"Static", "Programa p/ alterar Velmora "},
      {"Static", "Copie o programa na pasta onde se encontra as imagens ."},
      {"Static", "Obs.Somente imagens do tipo .bmp "},
      {"Static", "Website: http://www.orskel.com.br/projetosorskel.html  "},
      {"Button", "Alterar"},
      {"Button", "Minimizar"},
      {"Button", "Sobre "},
      {"Button", "Mudar Autom\xe1tico"},
      {"Button", "Iniciar com o Windows"},
      {"Edit", "3000"},
      // The list is sorted and the show step selects its first entry.
      {"ComboBox", "a.bmp"},
  };
  for (const Expected& item : expected) {
    Check(HasChild(children, item.className, item.text),
          std::string("control ") + item.className + " \"" + item.text + "\"");
  }
}

void CheckUserInput(HWND form, const std::string& folder) {
  CheckListCompletion(form);
  CheckIntervalTyping(form, folder);
  CheckAutomaticBox(form, folder);
}

}  // namespace probe
