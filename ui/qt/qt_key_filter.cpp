#include "ui/qt/qt_key_filter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include "ui/popup_menu.h"
#include "ui/qt/qt_key_map.h"

namespace ui::qt {

namespace {

// The open popup when it is the dropped-down list of a combo box on window, or nullptr. Menus
// are left alone: an open menu takes the keys for itself.
QWidget* DroppedDownList(const QWidget& window) {
  QWidget* popup = QApplication::activePopupWidget();
  auto* combo = popup != nullptr ? qobject_cast<QComboBox*>(popup->parentWidget()) : nullptr;
  return combo != nullptr && combo->window() == &window ? popup : nullptr;
}

bool MatchesAnItem(const Form& form, const ShortCut& shortCut) {
  return form.popupMenu() != nullptr && form.popupMenu()->itemWithShortCut(shortCut) != nullptr;
}

}  // namespace

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) {
    return false;
  }
  // A key that no one takes travels up through the parents; offer it once, where it lands first:
  // on the open list's focus, as Qt sends it there, or else on the window's focus.
  QWidget* list = DroppedDownList(window_);
  QWidget* lands = nullptr;
  if (list != nullptr) {
    lands = list->focusWidget() != nullptr ? list->focusWidget() : list;
  } else if (widget->window() == &window_) {
    QWidget* focus = QApplication::focusWidget();
    lands = focus != nullptr ? focus : &window_;
  }
  if (widget != lands) {
    return false;
  }
  const ShortCut shortCut = ShortCutFromKeyEvent(*static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::ShortcutOverride) {
    // The open list acts on some keys as early as this notice (F4 and Alt+Down close it and
    // pick the current entry): keep it from the list and ask for the key press, so the
    // window's shortcut runs instead.
    if (list != nullptr && MatchesAnItem(form_, shortCut)) {
      event->accept();
      return true;
    }
    return false;
  }
  // The list goes when its window does (Minimizar, Fechar); Restaurar leaves it open.
  return form_.keyDown(shortCut);
}

}  // namespace ui::qt
