#include "ui/qt/qt_form_font.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstdio>

#include "ui/check_box.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/qt/qt_text.h"
#include "ui/speed_button.h"

namespace ui::qt {

namespace {

// Faces drawn to Arial's widths, which are Helvetica's and close to MS Sans Serif's.
const char* const kSameWidthFaces[] = {
    "Microsoft Sans Serif", "Arial",         "Liberation Sans", "Arimo",   "Helvetica",
    "Nimbus Sans",          "Nimbus Sans L", "TeX Gyre Heros",  "FreeSans"};

// Below this the texts would fit but could not be read.
constexpr int kSmallestPixelSize = 6;

// Half-open spans: edges that only touch do not overlap, so [0,10) and [10,20) give false.
bool Overlap(int start, int end, int otherStart, int otherEnd) {
  return start < otherEnd && otherStart < end;
}

QSize LabelRoom(const Form& form, const Control& label) {
  int right = form.clientWidth();
  int bottom = form.clientHeight();
  // Inside a holder the room ends at the holder's size less any panel bevel; without one, at the
  // form's client edges.
  if (const Control* holder = label.parent()) {
    const auto* panel = dynamic_cast<const Panel*>(holder);
    const int bevel = panel != nullptr ? panel->bevelWidth() : 0;
    right = holder->bounds().width - bevel;
    bottom = holder->bounds().height - bevel;
  }
  const Rect& r = label.bounds();
  // Right edge first: the nearest sibling to the right of the label's left edge whose rows overlap
  // it. E.g. a label at left 8, top 10, height 13 and an edit at left 80, top 6, height 21 leave
  // 72 pixels.
  for (const Control* other : form.controls()) {
    const Rect& o = other->bounds();
    if (other != &label && other->parent() == label.parent() && o.left > r.left &&
        Overlap(r.top, r.top + r.height, o.top, o.top + o.height)) {
      right = std::min(right, o.left);
    }
  }
  // Then the bottom, from siblings overlapping the width just found; the control that cut the
  // width starts exactly at right, so it does not count here.
  for (const Control* other : form.controls()) {
    const Rect& o = other->bounds();
    if (other != &label && other->parent() == label.parent() && o.top > r.top &&
        Overlap(r.left, right, o.left, o.left + o.width)) {
      bottom = std::min(bottom, o.top);
    }
  }
  return {right - r.left, bottom - r.top};
}

// A button draws its caption in the part of its face inside the bevel.
QSize ButtonCaptionRoom(const QStyle& style, const Rect& bounds) {
  QStyleOptionButton option;
  option.rect = QRect(0, 0, bounds.width, bounds.height);
  return style.subElementRect(QStyle::SE_PushButtonContents, &option).size();
}

// A check box needs, besides its caption, the box, the gap and a margin for the focus frame.
QSize CheckBoxCaptionRoom(const QStyle& style, const Rect& bounds) {
  QStyleOptionButton option;
  // A non-empty text makes the style add the gap it puts before a caption; with empty contents,
  // the width is all that surrounds the caption.
  option.text = QStringLiteral(" ");
  const int around = style.sizeFromContents(QStyle::CT_CheckBox, &option, QSize(0, 0)).width();
  return {bounds.width - around, bounds.height};
}

bool Fits(const QFont& font, const std::vector<DesignText>& texts) {
  const QFontMetrics metrics(font);
  return std::all_of(texts.begin(), texts.end(), [&](const DesignText& design) {
    // Only trailing whitespace goes; leading blanks still need room.
    QString ink = design.text;
    while (!ink.isEmpty() && ink.back().isSpace()) {
      ink.chop(1);
    }
    return metrics.horizontalAdvance(ink) <= design.room.width() &&
           metrics.height() <= design.room.height();
  });
}

// The face fontconfig really gives for a name; it quietly puts another in place of a missing
// one. Qt adds the foundry in brackets where two foundries make a face of that name.
QString ResolvedFamily(const QFont& font) {
  const QString family = QFontInfo(font).family();
  // E.g. "Face [foundry]" gives "Face".
  const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
  return foundry < 0 ? family : family.left(foundry);
}

bool Installed(const QString& face) {
  // Installed only when fontconfig resolves the name to itself, ignoring case; a face it
  // substitutes for the name does not count.
  return ResolvedFamily(QFont(face)).compare(face, Qt::CaseInsensitive) == 0;
}

QString Quoted(const QString& face) {
  return QStringLiteral("\"") + face + QStringLiteral("\"");
}

}  // namespace

std::vector<DesignText> DesignTexts(const Form& form, const QStyle& style) {
  std::vector<DesignText> texts;
  for (const Control* control : form.controls()) {
    if (control->caption().empty()) {
      continue;
    }
    const Rect& r = control->bounds();
    QSize room(r.width, r.height);
    if (dynamic_cast<const Label*>(control) != nullptr) {
      room = LabelRoom(form, *control);
    } else if (dynamic_cast<const CheckBox*>(control) != nullptr) {
      room = CheckBoxCaptionRoom(style, r);
    } else if (dynamic_cast<const SpeedButton*>(control) != nullptr) {
      room = ButtonCaptionRoom(style, r);
    }
    texts.push_back({ToQString(control->caption()), room});
  }
  return texts;
}

FormFontChoice ChooseFormFont(const QString& family, int points,
                              const std::vector<DesignText>& texts) {
  // The stored face first, then each same-width face not already on the list, compared without
  // case.
  QStringList faces{family};
  for (const char* face : kSameWidthFaces) {
    if (!faces.contains(QLatin1String(face), Qt::CaseInsensitive)) {
      faces.append(QLatin1String(face));
    }
  }
  // The notice's opening says why the stored face is set aside; it is used only when another face
  // or a smaller size is picked.
  const bool storedInstalled = Installed(family);
  const QString why =
      Quoted(family) + (storedInstalled
                            ? QStringLiteral(" does not fit every text at %1 pt").arg(points)
                            : QStringLiteral(" not installed"));
  const QString opening = QStringLiteral("form font ") + why + QStringLiteral("; using ");

  QString firstInstalled;
  for (const QString& face : faces) {
    if (!Installed(face)) {
      continue;
    }
    // The first installed face is the one shrunk below if none fits.
    if (firstInstalled.isEmpty()) {
      firstInstalled = face;
    }
    const QFont font(face, points);
    if (Fits(font, texts)) {
      if (face.compare(family, Qt::CaseInsensitive) == 0) {
        return {font, {}};
      }
      return {font, opening + Quoted(face) + QStringLiteral(" at %1 pt").arg(points)};
    }
  }

  // With no listed face installed, the default sans face is tried at the stored size first; an
  // installed listed face has already failed that test in the loop, hence the check on
  // firstInstalled.
  const QString face = firstInstalled.isEmpty()
                           ? ResolvedFamily(QFont(QStringLiteral("sans-serif")))
                           : firstInstalled;
  QFont font(face, points);
  if (firstInstalled.isEmpty() && Fits(font, texts)) {
    return {font, opening + Quoted(face) + QStringLiteral(" at %1 pt").arg(points)};
  }
  // Shrinking starts one pixel under the face's size at the stored points, never under
  // kSmallestPixelSize, and stops at the first size where all fit or at that floor. E.g. a face
  // drawn at 11 px tries 10, 9, 8, 7, then 6.
  int pixels = std::max(QFontInfo(font).pixelSize() - 1, kSmallestPixelSize);
  font.setPixelSize(pixels);
  bool fits = Fits(font, texts);
  while (!fits && pixels > kSmallestPixelSize) {
    font.setPixelSize(--pixels);
    fits = Fits(font, texts);
  }
  // The point size shown is what that pixel size comes to on this screen.
  const QString size =
      QStringLiteral(" at %1 px (%2 pt)").arg(pixels).arg(QFontInfo(font).pointSizeF());
  return {font,
          opening + (face == family ? QStringLiteral("it") : Quoted(face)) + size +
              (fits ? QStringLiteral(" so every text fits")
                    : QStringLiteral(", the smallest size tried; some texts still do not fit"))};
}

QFont FormFont(const Form& form, const std::string& family, int points) {
  // Rooms come from the application's current style, so they follow whichever style is set when
  // this runs.
  const FormFontChoice choice =
      ChooseFormFont(ToQString(family), points, DesignTexts(form, *QApplication::style()));
  if (!choice.notice.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(choice.notice));
  }
  return choice.font;
}

}  // namespace ui::qt
