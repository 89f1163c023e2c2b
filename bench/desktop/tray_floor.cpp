// The least a Qt program does to start and go to the tray: a window of the main window's size with
// one line of text, shown, then hidden behind a tray icon 50 ms later. Its start-to-tray time is
// the floor that the program's own is measured against. The text makes it pay what every window
// that shows text pays once, the font configuration's start; with a file "no-text" beside the
// program the window stays empty and never loads it.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
  // As the program does where no session bus runs (the benchmark's desktop has none): no bus of
  // its own through X11 autolaunch.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Velmora");
  window.resize(321, 275);
  QLabel text(&window);
  if (!QFile::exists(QCoreApplication::applicationDirPath() + "/no-text")) {
    text.setText("Velmora");
  }
  window.show();
  QPixmap picture(16, 16);
  picture.fill(Qt::darkCyan);
  QSystemTrayIcon icon{QIcon(picture)};
  QTimer::singleShot(50, &window, [&] {
    icon.show();
    window.hide();
  });
  return application.exec();
}
