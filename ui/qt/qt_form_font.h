// The form's font. The layout was drawn for "MS Sans Serif" at 8 points, which Linux seldom has;
// the face chosen in its place must let every design text fit the place the layout gives it.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

#include "ui/form.h"

class QStyle;

namespace ui::qt {

// A caption of the form and the room its text has, in pixels.
struct DesignText {
  QString text;
  QSize room;
};

// Every caption of the form with its room: a label's runs from its left and top edges to the
// next control to its right and below, or to the inner edge of what holds it; a check box's and
// a button's is what the style leaves of the stored size for the caption.
std::vector<DesignText> DesignTexts(const Form& form, const QStyle& style);

struct FormFontChoice {
  QFont font;
  // Says which face stands in, and at what size; empty when the stored face is used as stored.
  QString notice;
};

// The stored face, or the first installed face made to the same widths, under which every text
// fits at the stored size. Without one, the first of them installed, or else the default sans
// face, at the largest pixel size under which every text fits. A blank at the end of a text
// draws nothing and needs no room.
FormFontChoice ChooseFormFont(const QString& family, int points,
                              const std::vector<DesignText>& texts);

// The choice for this form in the application's style; the notice, if any, goes to standard
// error.
QFont FormFont(const Form& form, const std::string& family, int points);

}  // namespace ui::qt
