// Draws a text in the form's font as a PPM picture, for the layout test to look for in a
// screenshot: velmora_e2e_render_text OUT.ppm RRGGBB-TEXT RRGGBB-BACKGROUND TEXT [X-OFFSET]
// A control that centres its text may start it between two pixels; X-OFFSET (0 to 1) starts it
// as far into the first one, since glyphs are drawn at such fractional places.
// Runs on the same X server as the program, with the same fonts, so the form's font is chosen and
// rendered as the program does it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "ui/application.h"
#include "ui/form1_description.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_form_font.h"

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: %s OUT.ppm RRGGBB-TEXT RRGGBB-BACKGROUND TEXT [X-OFFSET]\n",
                 argv[0]);
    return 2;
  }
  int qtArgc = 1;
  QApplication qtApplication(qtArgc, argv);
  // The style and the stored window that the choice of face measures against; no peers.
  ui::qt::QtBackend backend;
  ui::Application application(backend);
  const ui::Form1Description form(application);
  const QFont font = ui::qt::FormFont(form, ui::kFormFontName, ui::kFormFontPoints);
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8(argv[4]);
  const double offset = argc == 6 ? std::atof(argv[5]) : 0.0;
  QImage image(metrics.horizontalAdvance(text) + (offset > 0 ? 1 : 0), metrics.height(),
               QImage::Format_RGB32);
  image.fill(QColor(QStringLiteral("#") + QString::fromLatin1(argv[3])));
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor(QStringLiteral("#") + QString::fromLatin1(argv[2])));
  painter.drawText(QPointF(offset, metrics.ascent()), text);
  painter.end();
  if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[1]), "PPM")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
