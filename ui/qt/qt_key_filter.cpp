#include "ui/qt/qt_key_filter.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/qt/qt_key_map.h"

namespace ui::qt {

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != &window_) {
    return false;
  }
  // A key that no one takes travels up through the parents; offer it once, where it lands first.
  QWidget* focus = QApplication::focusWidget();
  if (widget != (focus != nullptr ? focus : &window_)) {
    return false;
  }
  return form_.keyDown(ShortCutFromKeyEvent(*static_cast<QKeyEvent*>(event)));
}

}  // namespace ui::qt
