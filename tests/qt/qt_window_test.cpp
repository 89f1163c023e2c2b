// The stored window built by the Qt backend into real widgets (Qt's offscreen platform): what
// each widget takes from its object, and what the user's input on it sends back.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/frontend/user_action_table.h"
#include "tests/qt/offscreen_application.h"
#include "ui/form1_description.h"
#include "ui/qt/qt_backend.h"

namespace {

// Counts the key presses that reach the widget it watches.
class KeyCounter : public QObject {
 public:
  int keys = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    keys += event->type() == QEvent::KeyPress ? 1 : 0;
    return false;
  }
};

// What Qt's model checks found wrong, from its warnings.
std::vector<std::string> modelProblems;

void NoteModelProblem(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtDebugMsg && context.category != nullptr &&
      std::string(context.category) == "qt.modeltest") {
    modelProblems.push_back(message.toStdString());
  }
}

QWidget* WidgetOf(const ui::Control& control) {
  return dynamic_cast<QWidget*>(control.peer());
}

class QtWindowTest : public ::testing::Test {
 protected:
  static void Press(QWidget* widget, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  static void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
  }

  qt_test::OffscreenApplication qtApplication;
  ui::qt::QtBackend backend;
  frontend_test::ActionForm actionForm{backend, {"Beach.bmp", "b.bmp", "Alpes.bmp"}};
  ui::Form1Description& form = actionForm.form;
  std::map<std::string, int>& runs = actionForm.runs;
};

TEST_F(QtWindowTest, TheWindowHasAFixedClientAreaAndNoMaximiseButton) {
  QWidget* window = WidgetOf(form.Label1)->window();
  EXPECT_EQ(window->windowTitle(), "Velmora");
  EXPECT_EQ(window->minimumSize(), QSize(321, 275));
  EXPECT_EQ(window->maximumSize(), QSize(321, 275));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(QtWindowTest, ControlsSitAtTheirPlacesAndLabelsFitTheirText) {
  for (ui::Control* control : form.controls()) {
    SCOPED_TRACE(control->name());
    const QWidget* widget = WidgetOf(*control);
    ASSERT_NE(widget, nullptr);
    const ui::Rect& r = control->bounds();
    EXPECT_EQ(widget->pos(), QPoint(r.left, r.top));
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
      EXPECT_EQ(label->text().toStdString(), control->caption());
      EXPECT_EQ(widget->width(), label->fontMetrics().horizontalAdvance(label->text()));
      // On the panel the panel shows through; on the window the label paints the window colour.
      EXPECT_EQ(widget->autoFillBackground(), control->parent() == nullptr);
    } else {
      EXPECT_EQ(widget->size(), QSize(r.width, r.height));
    }
  }
  EXPECT_EQ(WidgetOf(form.Label10)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(QtWindowTest, CursorsFocusAndTabOrder) {
  struct Row {
    const ui::Control& control;
    Qt::CursorShape cursor;
  };
  const Row rows[] = {
      {form.SpeedButton1, Qt::PointingHandCursor},
      {form.SpeedButton2, Qt::PointingHandCursor},
      {form.SpeedButton4, Qt::PointingHandCursor},
      {form.Label10, Qt::PointingHandCursor},
      {form.Panel2, Qt::IBeamCursor},
      {form.Label7, Qt::IBeamCursor},
      {form.Label4, Qt::IBeamCursor},
      {form.Label9, Qt::IBeamCursor},
      {form.Edit1, Qt::IBeamCursor},
      {form.Label1, Qt::ArrowCursor},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control.name());
    EXPECT_EQ(WidgetOf(row.control)->cursor().shape(), row.cursor);
  }
  const ui::Control* notFocused[] = {&form.SpeedButton1, &form.SpeedButton2, &form.SpeedButton4,
                                     &form.Panel2};
  for (const ui::Control* control : notFocused) {
    EXPECT_EQ(WidgetOf(*control)->focusPolicy(), Qt::NoFocus) << control->name();
  }
  // Tab goes round the four stops in their order.
  std::vector<std::string> order;
  QWidget* widget = WidgetOf(form.ComboBox1);
  do {
    order.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
    while ((widget->focusPolicy() & Qt::TabFocus) == 0 || !widget->isEnabled() ||
           widget->focusProxy() != nullptr) {
      widget = widget->nextInFocusChain();
    }
  } while (widget != WidgetOf(form.ComboBox1) && order.size() < 10);
  EXPECT_EQ(order, (std::vector<std::string>{"ComboBox1", "CheckBox1", "Edit1", "CheckBox2"}));
}

TEST_F(QtWindowTest, ADoubleClickClicksAButtonTwiceAndTheLinkOnce) {
  for (QWidget* widget : {WidgetOf(form.SpeedButton1), WidgetOf(form.Label10)}) {
    Press(widget, QEvent::MouseButtonPress);
    Press(widget, QEvent::MouseButtonRelease);
    Press(widget, QEvent::MouseButtonDblClick);
    Press(widget, QEvent::MouseButtonRelease);
    // Only the left button works them.
    Press(widget, QEvent::MouseButtonPress, Qt::RightButton);
    Press(widget, QEvent::MouseButtonRelease, Qt::RightButton);
  }
  EXPECT_EQ(runs["SpeedButton1Click"], 2);
  EXPECT_EQ(runs["Label10Click"], 1);
}

TEST_F(QtWindowTest, TheUsersInputGoesToTheObjectsAndTheirStateComesBack) {
  auto* check = qobject_cast<QCheckBox*>(WidgetOf(form.CheckBox1));
  check->click();
  EXPECT_TRUE(form.CheckBox1.checked());
  form.CheckBox1.setChecked(false);
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(runs["CheckBox1Click"], 2);

  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(form.Edit1));
  edit->selectAll();
  Key(edit, Qt::Key_5, Qt::NoModifier, "5");
  EXPECT_EQ(form.Edit1.text(), "5");
  form.Edit1.setText("3000");
  EXPECT_EQ(edit->text(), "3000");
  EXPECT_EQ(runs["Edit1Change"], 2);

  // Typing into the list completes from the object's entries, in any case.
  auto* list = qobject_cast<QComboBox*>(WidgetOf(form.ComboBox1));
  list->lineEdit()->clear();
  Key(list, Qt::Key_B, Qt::NoModifier, "b");
  EXPECT_EQ(form.ComboBox1.text(), "b.bmp");
  EXPECT_EQ(list->lineEdit()->text(), "b.bmp");
  EXPECT_EQ(list->lineEdit()->selectedText(), ".bmp");
  Key(list, Qt::Key_E, Qt::NoModifier, "e");
  EXPECT_EQ(form.ComboBox1.text(), "beach.bmp");
  EXPECT_EQ(form.ComboBox1.itemIndex(), 2);
  EXPECT_EQ(list->currentIndex(), 2);
  Key(list, Qt::Key_Backspace);
  EXPECT_EQ(list->lineEdit()->text(), "be");
  EXPECT_EQ(form.ComboBox1.itemIndex(), -1);
  EXPECT_EQ(runs["ComboBox1Change"], 3);
  // A pick from the dropped-down list.
  list->activated(0);
  EXPECT_EQ(form.ComboBox1.text(), "Alpes.bmp");
  EXPECT_EQ(list->lineEdit()->text(), "Alpes.bmp");
}

// The list's widget reads its entries from the object: every one in order after a replacement
// and after insertions before, between and after the others, with the selection kept, and Qt's
// own checks of the model's answers and signals find nothing wrong.
TEST_F(QtWindowTest, TheListShowsEveryEntryOfItsObjectInOrder) {
  auto* list = qobject_cast<QComboBox*>(WidgetOf(form.ComboBox1));
  ASSERT_NE(list, nullptr);
  modelProblems.clear();
  const QtMessageHandler previous = qInstallMessageHandler(NoteModelProblem);
  {
    QAbstractItemModelTester tester(list->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    form.ComboBox1.setItemIndex(1);
    std::vector<std::string> names;
    for (int i = 4999; i >= 0; --i) {
      char name[32];
      std::snprintf(name, sizeof name, "img%04d.bmp", i);
      names.emplace_back(name);
    }
    form.ComboBox1.addItems(std::move(names));
    for (const char* name : {"0first.bmp", "b0.bmp", "zz.bmp"}) {
      form.ComboBox1.addItem(name);
    }
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(modelProblems, std::vector<std::string>{});

  std::vector<std::string> shown;
  for (int row = 0; row < list->count(); ++row) {
    shown.push_back(list->itemText(row).toStdString());
  }
  EXPECT_EQ(shown, form.ComboBox1.items());
  EXPECT_EQ(form.ComboBox1.text(), "b.bmp");
  EXPECT_EQ(list->currentIndex(), form.ComboBox1.itemIndex());
  EXPECT_EQ(list->lineEdit()->text(), "b.bmp");
  // Opening the list measures one row, not every one.
  auto* view = qobject_cast<QListView*>(list->view());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->uniformItemSizes());
}

TEST_F(QtWindowTest, APopupMenuShortcutIsUsedUpBeforeTheFocusedControl) {
  QWidget* window = WidgetOf(form.Edit1)->window();
  window->activateWindow();
  for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(form.Edit1));
  edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  KeyCounter reached;
  edit->installEventFilter(&reached);
  QKeyEvent ctrlM(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier, "\x0d");
  QApplication::sendEvent(edit, &ctrlM);
  EXPECT_EQ(runs["Minimizar1Click"], 1);
  EXPECT_EQ(reached.keys, 0);
  // Not a shortcut: the field gets it.
  QKeyEvent ctrlShiftM(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::sendEvent(edit, &ctrlShiftM);
  EXPECT_EQ(runs["Minimizar1Click"], 1);
  EXPECT_EQ(reached.keys, 1);
}

TEST_F(QtWindowTest, ShortcutsRunWhileTheListIsDroppedDownAndOtherKeysWorkTheList) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
  };
  struct Row {
    const char* name;
    std::vector<Key> keys;
    const char* handler;  // the one handler that runs, if any
    bool stillDown;
    int itemIndex;
    // Drops the list again after the keys and closes it with F4: the highlight left by the
    // last drop is not picked.
    bool dropAgainAndF4 = false;
  };
  // The entries in list order: Alpes.bmp, b.bmp, Beach.bmp; Alpes.bmp is selected.
  const Row rows[] = {
      {"Ctrl+R", {{Qt::Key_R, Qt::ControlModifier}}, "Restaurar1Click", true, 0},
      {"Ctrl+M", {{Qt::Key_M, Qt::ControlModifier}}, "Minimizar1Click", true, 0},
      // The list itself would take F4 as "close and pick".
      {"Alt+F4", {{Qt::Key_F4, Qt::AltModifier}}, "Fechar1Click", true, 0},
      {"Ctrl+Shift+R", {{Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier}}, nullptr, true, 0},
      {"Down, Enter", {{Qt::Key_Down}, {Qt::Key_Return}}, nullptr, false, 1},
      {"typing, Enter", {{Qt::Key_B, Qt::NoModifier, "b"}, {Qt::Key_Return}}, nullptr, false, 1},
      {"Down, Escape", {{Qt::Key_Down}, {Qt::Key_Escape}}, nullptr, false, 0},
      // The keys that close the list pick the highlighted entry only when it is another one.
      {"F4", {{Qt::Key_F4}}, nullptr, false, 0},
      {"Down, Escape, then F4 at the next drop",
       {{Qt::Key_Down}, {Qt::Key_Escape}},
       nullptr,
       false,
       0,
       true},
      {"Down, F4", {{Qt::Key_Down}, {Qt::Key_F4}}, nullptr, false, 1},
      {"Alt+Up", {{Qt::Key_Up, Qt::AltModifier}}, nullptr, false, 0},
      {"Down, Alt+Down", {{Qt::Key_Down}, {Qt::Key_Down, Qt::AltModifier}}, nullptr, false, 1},
  };
  auto* list = qobject_cast<QComboBox*>(WidgetOf(form.ComboBox1));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    form.ComboBox1.setItemIndex(0);
    runs.clear();
    list->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->parentWidget(), list);
    // Through the window system, as the keyboard sends them: Qt gives them to the open list.
    for (const Key& key : row.keys) {
      QTest::sendKeyEvent(QTest::Click, popup->windowHandle(), key.key, key.text, key.modifiers);
    }
    if (row.dropAgainAndF4) {
      list->showPopup();
      QTest::sendKeyEvent(QTest::Click, popup->windowHandle(), Qt::Key_F4, QString(),
                          Qt::NoModifier);
    }
    EXPECT_EQ(QApplication::activePopupWidget() == popup, row.stillDown);
    std::map<std::string, int> expected;
    if (row.handler != nullptr) {
      expected[row.handler] = 1;
    }
    if (row.itemIndex != 0) {
      expected["ComboBox1Change"] = 1;
    }
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(form.ComboBox1.itemIndex(), row.itemIndex);
    list->hidePopup();
  }
}

}  // namespace
