// The table of user actions against the Qt front end's real widgets (Qt's offscreen platform):
// the driver hands mouse and key events to the window system's entry point, as a platform plugin
// does, so that Qt picks the receiving widget itself (the open popup list takes the keys while
// it is up) and every event filter sees them on the way.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "tests/frontend/user_action_table.h"
#include "tests/qt/offscreen_application.h"
#include "ui/qt/qt_backend.h"

namespace {

QWidget* WidgetOf(const ui::Control& control) {
  return dynamic_cast<QWidget*>(control.peer());
}

QComboBox* ListOf(const ui::ComboBox& box) {
  return dynamic_cast<QComboBox*>(box.peer());
}

// A key as the X11 platform reports it: Qt's key number, and the text the keyboard layout gives
// (a control character with Ctrl, none for a key that types nothing).
struct QtKey {
  Qt::Key key = Qt::Key_unknown;
  QString text;
};

QtKey FromVirtualKey(const ui::ShortCut& shortCut) {
  const std::uint16_t key = shortCut.key;
  if (key >= 'A' && key <= 'Z') {
    const QChar letter(shortCut.shift ? key : key - 'A' + 'a');
    return {static_cast<Qt::Key>(key), shortCut.ctrl ? QString(QChar(key & 0x1F)) : letter};
  }
  constexpr std::uint16_t kF1 = 0x70;
  if (key >= kF1 && key < kF1 + 24) {
    return {static_cast<Qt::Key>(Qt::Key_F1 + (key - kF1)), {}};
  }
  switch (key) {
    case frontend_test::key::kBackspace:
      return {Qt::Key_Backspace, QStringLiteral("\b")};
    case frontend_test::key::kSpace:
      return {Qt::Key_Space, QStringLiteral(" ")};
    case frontend_test::key::kEnd:
      return {Qt::Key_End, {}};
    case frontend_test::key::kHome:
      return {Qt::Key_Home, {}};
    default:
      ADD_FAILURE() << "no Qt key for virtual key " << key;
      return {};
  }
}

Qt::KeyboardModifiers ModifiersOf(const ui::ShortCut& shortCut) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, shortCut.shift);
  modifiers.setFlag(Qt::ControlModifier, shortCut.ctrl);
  modifiers.setFlag(Qt::AltModifier, shortCut.alt);
  return modifiers;
}

std::size_t Utf8Length(const QString& text, int codeUnits) {
  return static_cast<std::size_t>(text.left(codeUnits).toUtf8().size());
}

class QtUserDriver : public frontend_test::UserDriver {
 public:
  explicit QtUserDriver(ui::Form& form) : window_(*dynamic_cast<QWidget*>(form.peer())) {
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  void click(ui::Control& control) override {
    QWidget* widget = WidgetOf(control);
    QTest::mouseClick(windowHandleOf(*widget), Qt::LeftButton, {}, pointIn(*widget));
  }

  void doubleClick(ui::Control& control) override {
    QWidget* widget = WidgetOf(control);
    QTest::mouseDClick(windowHandleOf(*widget), Qt::LeftButton, {}, pointIn(*widget));
  }

  void focus(ui::Control& control) override {
    QWidget* widget = WidgetOf(control);
    widget->setFocus(Qt::OtherFocusReason);
    // The row checks afterwards where the focus is.
    static_cast<void>(QTest::qWaitFor([widget] {
      const QWidget* focus = QApplication::focusWidget();
      return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
    }));
  }

  void type(const std::string& text) override {
    for (const char32_t codePoint : QString::fromStdString(text).toUcs4()) {
      const QString character = QString::fromUcs4(&codePoint, 1);
      // A letter's key is its capital, as the platform reports it; Shift makes the capital.
      const QString capital = character.toUpper();
      Qt::KeyboardModifiers modifiers;
      modifiers.setFlag(Qt::ShiftModifier, character != character.toLower());
      QTest::sendKeyEvent(QTest::Click, keyboardWindow(),
                          static_cast<Qt::Key>(capital.toUcs4().value(0)), character, modifiers);
    }
  }

  void press(const ui::ShortCut& key) override {
    const QtKey qtKey = FromVirtualKey(key);
    QTest::sendKeyEvent(QTest::Click, keyboardWindow(), qtKey.key, qtKey.text, ModifiersOf(key));
  }

  void dropDown(ui::ComboBox& box) override {
    ListOf(box)->showPopup();
    QCoreApplication::processEvents();
  }

  void pick(ui::ComboBox& box, int index) override {
    QComboBox* list = ListOf(box);
    if (!droppedDown(box)) {
      dropDown(box);
    }
    QAbstractItemView* view = list->view();
    QWidget* rows = view->viewport();
    const QPoint row = view->visualRect(list->model()->index(index, 0)).center();
    QWindow* popup = windowHandleOf(*rows);
    const QPoint at = rows->mapTo(rows->window(), row);
    QTest::mouseMove(popup, at);
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
  }

  bool droppedDown(ui::ComboBox& box) override { return ListOf(box)->view()->isVisible(); }

  std::string shownText(ui::ComboBox& box) override {
    return ListOf(box)->lineEdit()->text().toStdString();
  }

  std::pair<std::size_t, std::size_t> shownSelection(ui::ComboBox& box) override {
    const QLineEdit* edit = ListOf(box)->lineEdit();
    const QString text = edit->text();
    if (!edit->hasSelectedText()) {
      return {Utf8Length(text, edit->cursorPosition()), 0};
    }
    const int start = edit->selectionStart();
    const std::size_t utf8Start = Utf8Length(text, start);
    return {utf8Start, Utf8Length(text, start + edit->selectedText().size()) - utf8Start};
  }

  std::string shownText(ui::Edit& edit) override {
    return dynamic_cast<QLineEdit*>(edit.peer())->text().toStdString();
  }

  bool shownChecked(ui::CheckBox& box) override {
    return dynamic_cast<QCheckBox*>(box.peer())->isChecked();
  }

 private:
  static QWindow* windowHandleOf(const QWidget& widget) { return widget.window()->windowHandle(); }

  // Near the left edge, where the caption is, half-way down.
  static QPoint pointIn(const QWidget& widget) {
    const QPoint inWidget(std::min(8, widget.width() / 2), widget.height() / 2);
    return widget.mapTo(widget.window(), inWidget);
  }

  // The window with the keyboard focus, as the platform reports it; Qt passes the key on to an
  // open popup.
  QWindow* keyboardWindow() const {
    QWindow* focus = QGuiApplication::focusWindow();
    return focus != nullptr ? focus : window_.windowHandle();
  }

  QWidget& window_;
};

class QtUserActions : public ::testing::TestWithParam<frontend_test::UserActionRow> {
 protected:
  qt_test::OffscreenApplication qtApplication;
  ui::qt::QtBackend backend;
  frontend_test::ActionForm actionForm{backend};
  QtUserDriver driver{actionForm.form};
};

TEST_P(QtUserActions, TheObjectsShowWhatTheUserDid) {
  frontend_test::RunUserActionRow(GetParam(), actionForm, driver);
}

INSTANTIATE_TEST_SUITE_P(Table, QtUserActions, ::testing::ValuesIn(frontend_test::UserActionRows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
