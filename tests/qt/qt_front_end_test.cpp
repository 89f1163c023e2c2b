// The parts of the Qt front end that hold rules of their own: key numbers for the shortcuts,
// timers whose period is longer than one QTimer wait, and the icon made from compiled-in pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <vector>

#include "tests/qt/offscreen_application.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_key_map.h"
#include "ui/qt/qt_periodic_timer.h"

namespace {

TEST(QtKeyMap, KeysBecomeTheVirtualKeyNumbersWithTheirModifiers) {
  struct Row {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    ui::ShortCut expected;
  };
  const Row rows[] = {
      {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, ui::Ctrl('R')},
      {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, ui::Ctrl('M')},
      {"Alt+F4", Qt::Key_F4, Qt::AltModifier, ui::Alt(ui::key::kF4)},
      {"Ctrl+Shift+R", Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, {'R', true, true}},
      {"Ctrl+Alt+M", Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, {'M', false, true, true}},
      {"F12", Qt::Key_F12, Qt::NoModifier, {0x7B}},
      {"digit", Qt::Key_7, Qt::NoModifier, {'7'}},
      {"Enter", Qt::Key_Return, Qt::NoModifier, {0x0D}},
      {"a key without a number", Qt::Key_Eacute, Qt::NoModifier, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers);
    EXPECT_EQ(ui::qt::ShortCutFromKeyEvent(event), row.expected);
  }
}

class PeriodicTimerTest : public ::testing::Test {
 protected:
  // Runs the event loop until n ticks have come (or a generous deadline has passed); returns the
  // milliseconds from the start to each tick.
  std::vector<qint64> ticks(std::uint32_t period, std::chrono::milliseconds piece, int n) {
    std::vector<qint64> at;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    ui::qt::PeriodicTimer timer(
        period,
        [&] {
          at.push_back(clock.elapsed());
          if (static_cast<int>(at.size()) == n) {
            loop.quit();
          }
        },
        piece);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return at;
  }

  int argc = 1;
  char name[16] = "qt_tests";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
};

TEST_F(PeriodicTimerTest, APeriodLongerThanOneWaitTicksInPiecesNeverEarly) {
  const std::vector<qint64> at = ticks(70, std::chrono::milliseconds(25), 3);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GE(at[0], 70);
  EXPECT_GE(at[1] - at[0], 70);
  EXPECT_GE(at[2] - at[1], 70);
}

TEST_F(PeriodicTimerTest, APeriodWithinOneWaitTicksRepeatedly) {
  EXPECT_EQ(ticks(30, ui::qt::kLongestQtWait, 3).size(), 3u);
}

TEST_F(PeriodicTimerTest, NoTickComesAfterStopEvenFromItsOwnTick) {
  for (const auto piece : {ui::qt::kLongestQtWait, std::chrono::milliseconds(10)}) {
    int count = 0;
    ui::qt::PeriodicTimer* self = nullptr;
    ui::qt::PeriodicTimer timer(
        20,
        [&] {
          ++count;
          self->stop();
        },
        piece);
    self = &timer;
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(count, 1);
  }
}

// The window and the tray show the picture the build draws, pixel for pixel and colour for
// colour: the icon made from the compiled-in bytes against the PNG drawn beside them.
TEST(QtBackendIcon, IsThePictureTheBuildDraws) {
  qt_test::OffscreenApplication application;
  ui::qt::QtBackend backend;
  const QImage drawn = QImage(QStringLiteral(VELMORA_ICON_PNG));
  ASSERT_FALSE(drawn.isNull()) << VELMORA_ICON_PNG;
  const QImage shown = QApplication::windowIcon().pixmap(drawn.size()).toImage();
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGBA8888),
            drawn.convertToFormat(QImage::Format_RGBA8888));
}

}  // namespace
