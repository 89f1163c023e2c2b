#include "ui/qt/qt_backend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include "ui/form.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_message_box.h"
#include "ui/qt/qt_periodic_timer.h"
#include "ui/qt/qt_text.h"
#include "velmora_icon_pixels.h"

namespace ui::qt {

namespace {

// From the pixels the build drew: an icon read from an image file has Qt load every image
// plugin, with its library, before it decodes anything, and every start would pay for that.
QIcon ProgramIcon() {
  const QImage image(kVelmoraIconPixels, kVelmoraIconSize, kVelmoraIconSize,
                     QImage::Format_RGBA8888);
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

QtBackend::QtBackend() : icon_(ProgramIcon()), peers_(applicationWindow_, icon_) {
  // The window lives on in the tray when its last box closes.
  QApplication::setQuitOnLastWindowClosed(false);
  // Raised, three-dimensional buttons and panels in the button-face colour.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
    QApplication::setStyle(style);
  }
  QApplication::setWindowIcon(icon_);
}

QtBackend::~QtBackend() {
  // Timers stopped after the event loop ended are still waiting for their deferred deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TimerId QtBackend::startTimer(std::uint32_t periodMs, std::function<void()> onTick) {
  const TimerId id = nextTimer_++;
  timers_[id] = std::make_unique<PeriodicTimer>(periodMs, std::move(onTick));
  return id;
}

void QtBackend::stopTimer(TimerId id) {
  auto found = timers_.find(id);
  if (found == timers_.end()) {
    return;
  }
  // The timer may be stopped from its own tick: it goes once that tick has returned.
  found->second->stop();
  found->second.release()->deleteLater();
  timers_.erase(found);
}

void QtBackend::showModal(const MessageBoxRequest& request) {
  RunMessageBox(request, peers_.formWindow(), applicationWindow_);
}

void QtBackend::runEventLoop() {
  QApplication::exec();
}

void QtBackend::quitEventLoop() {
  // exit(), unlike quit(), asks no window to close; it ends every loop, open boxes' included.
  QCoreApplication::exit(0);
}

void QtBackend::minimizeApplication() {
  applicationWindow_.update();
}

void QtBackend::restoreApplication() {
  applicationWindow_.update();
}

void QtBackend::setTaskbarButtonVisible(bool) {
  // X11 has no task-bar button apart from a window: the entry leaves with the withdrawn main
  // window and comes back with it, and an iconified one keeps it.
  applicationWindow_.update();
}

int QtBackend::pixelsPerInch() {
  // Qt scales the whole window by the screen's device pixel ratio itself.
  return kDesignPixelsPerInch;
}

TextExtent QtBackend::measureText(const Form& form, const std::string& text) {
  const QFontMetrics metrics(peers_.fontOf(form));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

}  // namespace ui::qt
