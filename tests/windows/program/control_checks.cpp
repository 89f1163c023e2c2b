/*
 * Drives the main window's controls from outside the program and checks them with gtest: texts by
 * class and exact text, places in the parent scaled by ScreenScale, and the effect of typing and
 * clicking as read back from Config.wlp in the program's folder. Controls are found through
 * FindChild and WindowText, so a control counts only when its text matches exactly, trailing
 * spaces included. CheckUserInput runs list completion, interval typing and the automatic box in
 * that order; the interval ends at Value=3000 and the box, clicked twice, ends unticked with
 * Status=no start.
 */
#include "tests/windows/program/control_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/windows/program/probe_support.h"

namespace probe {

namespace {

// Reads the section's key from folder's Config.wlp through the private-profile functions: "Timer"
// reads Value, every other section reads Status. A missing file or key gives "", and the 64-byte
// buffer cuts longer values.
std::string Setting(const std::string& folder, const char* section) {
  char value[64] = "";
  GetPrivateProfileStringA(section, section == std::string("Timer") ? "Value" : "Status", "", value,
                           sizeof value, (folder + "Config.wlp").c_str());
  return value;
}

// Sent, not posted, so that the program has handled each character when the call returns.
void Type(HWND edit, const std::string& characters) {
  for (char c : characters) {
    // The cast through unsigned char keeps bytes above 127 from sign-extending into a negative
    // WPARAM.
    SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
}

void CheckListCompletion(HWND form) {
  HWND combo = FindWindowExA(form, nullptr, "ComboBox", nullptr);
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  ASSERT_TRUE(combo != nullptr && edit != nullptr) << "the image list and its text part exist";
  // Selects the whole text so that the typed character replaces it instead of being inserted.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Type(edit, "B");
  DWORD start = 0;
  DWORD end = 0;
  // EM_GETSEL writes the selection's start and end into the two DWORDs.
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Typing "B" into "B.bmp": the typed part ends at 1 and the text is 5 long, so the selection
  // 1..5 is the completed ".bmp"; entry 1 follows a.bmp in the sorted list.
  EXPECT_TRUE(WindowText(combo) == "B.bmp" && SendMessageA(combo, CB_GETCURSEL, 0, 0) == 1 &&
              start == 1 && end == 5)
      << "typing \"B\" completes the list's text to \"B.bmp\", selects b.bmp and the rest";
  // "\b" arrives as the Backspace character through WM_CHAR.
  Type(edit, "\b");
  EXPECT_TRUE(WindowText(combo) == "B" && SendMessageA(combo, CB_GETCURSEL, 0, 0) == -1)
      << "Backspace deletes the completed rest and leaves no entry selected";
}

// FindWindowExA searches direct children only, so the combo box's own Edit, a child of the combo,
// is not found here.
void CheckIntervalTyping(HWND form, const std::string& folder) {
  // The interval field is the form's only edit field of its own.
  HWND edit = FindWindowExA(form, nullptr, "Edit", nullptr);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Type(edit, "7");
  // Each character is sent, so the stored value is already written when Type returns.
  EXPECT_EQ(Setting(folder, "Timer"), "7") << "typing \"7\" over the interval stores Value=7";
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Type(edit, "3000");
  EXPECT_EQ(Setting(folder, "Timer"), "3000") << "typing \"3000\" stores it back";
}

void CheckAutomaticBox(HWND form, const std::string& folder) {
  // The box is found by its exact caption among the form's direct children.
  HWND box = FindWindowExA(form, nullptr, "Button", "Mudar Autom\xe1tico");
  SendMessageA(box, BM_CLICK, 0, 0);
  EXPECT_TRUE(SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED &&
              Setting(folder, "AutoStart") == "start")
      << "a click ticks \"Mudar Autom\xe1tico\" and stores Status=start";
  // The second click undoes the first, leaving the box unticked.
  SendMessageA(box, BM_CLICK, 0, 0);
  EXPECT_TRUE(SendMessageA(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED &&
              Setting(folder, "AutoStart") == "no start")
      << "a second click clears it and stores Status=no start";
}

}  // namespace

void CheckControlTexts(HWND form) {
  struct Expected {
    const char* className;
    const char* text;
  };
  // Each entry is searched at any depth below form, so the panel's labels are found too.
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
  // EXPECT rather than ASSERT, so every missing control is reported and the loop goes on.
  for (const Expected& item : expected) {
    EXPECT_NE(FindChild(form, item.className, item.text), nullptr)
        << "control " << item.className << " \"" << item.text << "\"";
  }
}

void CheckControlPlaces(HWND form, const ScreenScale& scale) {
  auto label = [&](const char* text) { return FindChild(form, "Static", text); };
  auto button = [&](const char* text) { return FindChild(form, "Button", text); };
  // The panel is reached as the parent of one of its labels.
  HWND panel = GetParent(label("Programa p/ alterar Velmora "));
  ASSERT_TRUE(panel != nullptr && GetParent(panel) == form) << "the panel is on the window";
  struct Expected {
    const char* name;
    HWND hwnd;
    HWND parent;
    Box stored;
  };
  // Stored boxes are unscaled; scale converts each field before comparing.
  const Expected expected[] = {
      {"Label1", label("Pap\xe9is de Parede Existente"), form, {8, 8, 130, 13}},
      {"SpeedButton1", button("Alterar"), form, {7, 242, 90, 25}},
      {"Label5", label("ms "), form, {168, 188, 16, 13}},
      {"Label6",
       label("Tempo de Mudan\xe7"
             "a "),
       form,
       {8, 188, 99, 13}},
      {"SpeedButton2", button("Minimizar"), form, {116, 242, 90, 25}},
      {"SpeedButton4", button("Sobre "), form, {223, 242, 90, 25}},
      {"ComboBox1", FindWindowExA(form, nullptr, "ComboBox", nullptr), form, {8, 24, 305, 21}},
      {"CheckBox1", button("Mudar Autom\xe1tico"), form, {8, 215, 121, 17}},
      {"Edit1", FindWindowExA(form, nullptr, "Edit", nullptr), form, {110, 184, 51, 21}},
      {"Panel2", panel, form, {8, 56, 305, 121}},
      {"Label4", label("Programa p/ alterar Velmora "), panel, {61, 67, 174, 13}},
      {"Label7",
       label("Copie o programa na pasta onde se encontra as imagens ."),
       panel,
       {13, 84, 275, 13}},
      {"Label9", label("Obs.Somente imagens do tipo .bmp "), panel, {61, 100, 170, 13}},
      {"Label10",
       label("Website: http://www.orskel.com.br/projetosorskel.html  "),
       panel,
       {5, 25, 300, 13}},
      {"CheckBox2", button("Iniciar com o Windows"), form, {152, 215, 145, 17}},
  };
  for (const Expected& item : expected) {
    SCOPED_TRACE(std::string(item.name) + " at " + std::to_string(scale.pixelsPerInch()) + " dpi");
    // A missing control ends the whole check, since its parent and place cannot be read.
    ASSERT_NE(item.hwnd, nullptr);
    EXPECT_EQ(GetParent(item.hwnd), item.parent);
    // For Label1, stored {8, 8, 130, 13} becomes each value passed through scale; a label then
    // takes its width and height from its text.
    Box want{scale(item.stored.left), scale(item.stored.top), scale(item.stored.width),
             scale(item.stored.height)};
    // A label sizes itself to its text, keeping its left and top edges.
    char className[16] = "";
    // Longer class names are cut to the 16-byte buffer and just fail to match "Static".
    GetClassNameA(item.hwnd, className, sizeof className);
    // lstrcmpiA ignores case, so "STATIC" matches as well.
    if (lstrcmpiA(className, "Static") == 0) {
      // Only width and height come from the text's size; left and top keep the scaled stored
      // place.
      const SIZE text = scale.textSize(WindowText(item.hwnd));
      want.width = text.cx;
      want.height = text.cy;
    }
    EXPECT_EQ(PlaceInParent(item.hwnd), want);
  }
}

void CheckUserInput(HWND form, const std::string& folder) {
  CheckListCompletion(form);
  CheckIntervalTyping(form, folder);
  CheckAutomaticBox(form, folder);
}

}  // namespace probe
