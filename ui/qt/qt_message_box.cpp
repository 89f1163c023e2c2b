#include "ui/qt/qt_message_box.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "ui/centring.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

namespace {

class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // The box has its final size only once it is shown; place it before it is mapped.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (placed_) {
      return;
    }
    placed_ = true;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize frame = frameGeometry().size();
    move(screen.left() + CentredOffset(screen.width(), frame.width()),
         screen.top() + CentredOffset(screen.height(), frame.height()));
  }

 private:
  bool placed_ = false;
};

}  // namespace

void RunMessageBox(const MessageBoxRequest& request, QWidget* owner,
                   ApplicationWindow& applicationWindow) {
  CentredMessageBox box(
      request.icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Information,
      ToQString(request.title), ToQString(request.text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);

  QEventLoop loop;
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  applicationWindow.boxOpened(&box);
  box.show();
  // Not QDialog::exec(): hiding a box in exec() would end it, and a box must go to the tray
  // with the main window and come back still waiting for its answer.
  loop.exec(QEventLoop::DialogExec);
  applicationWindow.boxClosed(&box);
}

}  // namespace ui::qt
