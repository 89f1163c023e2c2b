#include "ui/qt/qt_form_font.h"

#include <QFontInfo>

#include "ui/qt/qt_text.h"

namespace ui::qt {

QFont FormFont(const std::string& family, int points) {
  QFont font(ToQString(family), points);
  if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0) {
    return font;
  }
  // "MS Sans Serif" is seldom installed on Linux. Of the usual faces, those made to Arial's
  // widths (Liberation Sans, Arimo, which fontconfig gives for "Arial") lay the design texts out
  // closest to their stored sizes; without one, fontconfig's choice of sans face stands in.
  return QFont(QStringLiteral("Arial"), points);
}

}  // namespace ui::qt
