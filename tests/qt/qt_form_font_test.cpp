// The form's face on machines with different fonts: fontconfig reads a private configuration
// that offers only the named font folders, and the stored window is built into real widgets
// (Qt's offscreen platform) under the face chosen there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form1_description.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_form_font.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu";
const char* const kLiberation = "/usr/share/fonts/truetype/liberation";

// Points fontconfig at a configuration of its own, with the system's rules (aliases, the
// preferred sans face) but only the given font folders, until it goes. Qt reads it when the
// next QApplication starts.
class PrivateFonts {
 public:
  explicit PrivateFonts(const std::vector<const char*>& folders)
      : previous_(qgetenv("FONTCONFIG_FILE")),
        hadPrevious_(qEnvironmentVariableIsSet("FONTCONFIG_FILE")) {
    QByteArray config =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n";
    for (const char* folder : folders) {
      config += QByteArray("  <dir>") + folder + "</dir>\n";
    }
    config += "  <cachedir>" + dir_.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir>\n";
    config += "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
    const QString path = dir_.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(config);
    }
    qputenv("FONTCONFIG_FILE", path.toUtf8());
  }
  ~PrivateFonts() {
    if (hadPrevious_) {
      qputenv("FONTCONFIG_FILE", previous_);
    } else {
      qunsetenv("FONTCONFIG_FILE");
    }
  }
  PrivateFonts(const PrivateFonts&) = delete;
  PrivateFonts& operator=(const PrivateFonts&) = delete;

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
  bool hadPrevious_;
};

QWidget* WidgetOf(const ui::Control& control) {
  return dynamic_cast<QWidget*>(control.peer());
}

class FormFontTest : public ::testing::Test {
 protected:
  explicit FormFontTest(const std::vector<const char*>& folders) : fonts{folders} {}

  // Every label, with the edges its text must stay within (in its holder): the next control to
  // its right and below, or the holder's inner edge.
  struct Place {
    const ui::Label& label;
    int right;
    int bottom;
  };
  std::vector<Place> places() const {
    const int panelInner = 305 - 1;  // inside the one-pixel bevel
    return {
        {form.Label1, 321, 24},          // ComboBox1 below
        {form.Label5, 321, 215},         // CheckBox2 below
        {form.Label6, 110, 215},         // Edit1 to the right, CheckBox1 below
        {form.Label4, panelInner, 84},   // Label7 below
        {form.Label7, panelInner, 100},  // Label9 below
        {form.Label9, panelInner, 121 - 1},
        {form.Label10, panelInner, 67},  // Label4 below
    };
  }

  void buildWindow() {
    form.loaded();
    form.createHandle();
    application.setMainForm(form);
    form.show();
  }

  // Every label inside its edges; every check box and button as wide as Qt reckons its caption
  // needs, and higher than a line of text.
  void expectEveryTextFits() {
    for (const Place& place : places()) {
      SCOPED_TRACE(place.label.name());
      const QRect shown = WidgetOf(place.label)->geometry();
      EXPECT_EQ(shown.topLeft(), QPoint(place.label.bounds().left, place.label.bounds().top));
      EXPECT_LE(shown.left() + shown.width(), place.right);
      EXPECT_LE(shown.top() + shown.height(), place.bottom);
    }
    const ui::Control* captioned[] = {&form.CheckBox1, &form.CheckBox2, &form.SpeedButton1,
                                      &form.SpeedButton2, &form.SpeedButton4};
    for (const ui::Control* control : captioned) {
      SCOPED_TRACE(control->name());
      const QWidget* widget = WidgetOf(*control);
      EXPECT_LE(widget->sizeHint().width(), widget->width());
      EXPECT_LE(widget->fontMetrics().height(), widget->height());
    }
  }

  QFont windowFont() const { return WidgetOf(form.Label1)->window()->font(); }

  int argc = 1;
  char name[16] = "qt_font_test";
  char* argv[2] = {name, nullptr};
  bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  PrivateFonts fonts;
  QApplication qtApplication{argc, argv};
  ui::qt::QtBackend backend;
  ui::Application application{backend};
  ui::Form1Description form{application};
};

class OnlyDejaVu : public FormFontTest {
 protected:
  OnlyDejaVu() : FormFontTest({kDejaVu}) {}
};

class LiberationBesideDejaVu : public FormFontTest {
 protected:
  LiberationBesideDejaVu() : FormFontTest({kDejaVu, kLiberation}) {}
};

TEST_F(OnlyDejaVu, TheDefaultSansFaceIsMadeSmallJustEnoughForEveryTextToFit) {
  const ui::qt::FormFontChoice choice = ui::qt::ChooseFormFont(
      ui::kFormFontName, ui::kFormFontPoints, ui::qt::DesignTexts(form, *QApplication::style()));
  buildWindow();
  const QFont font = windowFont();
  EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
  const int designPixels = QFontInfo(QFont(QStringLiteral("DejaVu Sans"), 8)).pixelSize();
  EXPECT_LT(font.pixelSize(), designPixels);
  EXPECT_EQ(choice.notice.toStdString(),
            "form font \"MS Sans Serif\" not installed; using \"DejaVu Sans\" at " +
                std::to_string(font.pixelSize()) + " px (" +
                QString::number(QFontInfo(font).pointSizeF()).toStdString() +
                " pt) so every text fits");
  expectEveryTextFits();

  // One pixel larger, some label would run past its edge: no smaller than it must be.
  QFont larger = font;
  larger.setPixelSize(font.pixelSize() + 1);
  const QFontMetrics metrics(larger);
  bool someTextOverruns = false;
  for (const Place& place : places()) {
    const QString text = QString::fromStdString(place.label.caption()).trimmed();
    someTextOverruns |= place.label.bounds().left + metrics.horizontalAdvance(text) > place.right;
  }
  EXPECT_TRUE(someTextOverruns);
}

TEST_F(LiberationBesideDejaVu, AFaceOfTheSameWidthsIsUsedAtTheStoredSize) {
  const ui::qt::FormFontChoice choice = ui::qt::ChooseFormFont(
      ui::kFormFontName, ui::kFormFontPoints, ui::qt::DesignTexts(form, *QApplication::style()));
  EXPECT_EQ(choice.notice.toStdString(),
            "form font \"MS Sans Serif\" not installed; using \"Liberation Sans\" at 8 pt");
  buildWindow();
  const QFont font = windowFont();
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
  EXPECT_EQ(font.pointSize(), 8);
  expectEveryTextFits();
}

// The stored face where it is installed, with texts of one's own.
TEST_F(OnlyDejaVu, TheStoredFaceStandsWhenItFitsAndShrinksWhenItDoesNot) {
  struct Row {
    const char* name;
    std::vector<ui::qt::DesignText> texts;
    const char* notice;
    int pixels;  // 0: the stored size
  };
  const QString text = QStringLiteral("Copie o programa na pasta");
  const int width = QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 8)).horizontalAdvance(text);
  const Row rows[] = {
      {"room enough", {{text, QSize(width, 13)}}, "", 0},
      {"blanks at the end need no room", {{text + "   ", QSize(width, 13)}}, "", 0},
      {"a pixel short",
       {{text, QSize(width - 1, 13)}},
       "form font \"DejaVu Sans\" does not fit every text at 8 pt; using it at 10 px (7.5 pt) so "
       "every text fits",
       10},
      {"too little room at any size",
       {{text, QSize(10, 13)}},
       "form font \"DejaVu Sans\" does not fit every text at 8 pt; using it at 6 px (4.5 pt), the "
       "smallest size tried; some texts still do not fit",
       6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ui::qt::FormFontChoice choice =
        ui::qt::ChooseFormFont(QStringLiteral("DejaVu Sans"), 8, row.texts);
    EXPECT_EQ(choice.notice.toStdString(), row.notice);
    EXPECT_EQ(QFontInfo(choice.font).family(), "DejaVu Sans");
    if (row.pixels == 0) {
      EXPECT_EQ(choice.font.pointSize(), 8);
    } else {
      EXPECT_EQ(choice.font.pixelSize(), row.pixels);
    }
  }
}

}  // namespace
