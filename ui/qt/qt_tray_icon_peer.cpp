#include "ui/qt/qt_tray_icon_peer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QKeySequence>
#include <string>

#include "ui/popup_menu.h"
#include "ui/qt/qt_text.h"
#include "ui/shortcut.h"

// Xlib last: its macros (None, Bool, Status) would spoil the Qt headers.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace ui::qt {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// Qt makes a status-notifier item where the watcher says a host is registered, so this is the
// same question Qt asks when the icon is made.
bool StatusNotifierHostRunning() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  QDBusMessage get = QDBusMessage::createMethodCall(
      kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  get.setAutoStartService(false);
  const QDBusReply<QDBusVariant> reply = bus.call(get);
  return reply.isValid() && reply.value().variant().toBool();
}

Display* X11Display() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

TrayIconPeer::TrayIconPeer(TrayIcon& tray, const QIcon& picture,
                           ApplicationWindow& applicationWindow)
    : tray_(tray), picture_(picture), applicationWindow_(applicationWindow) {
  if (const PopupMenu* menu = tray_.popupMenu()) {
    for (MenuItem* item : menu->items()) {
      QAction* action = exported_.addAction(ToQString(item->caption()));
      action->setShortcut(QKeySequence::fromString(ToQString(ShortCutToText(item->shortCut())),
                                                   QKeySequence::PortableText));
      // Shown beside the item by the host; the form matches the keys itself.
      action->setShortcutContext(Qt::WidgetShortcut);
      QObject::connect(action, &QAction::triggered, &exported_, [item] { item->userClick(); });
    }
  }
  lookAgain_.setSingleShot(true);
  lookAgain_.setInterval(0);
  QObject::connect(&lookAgain_, &QTimer::timeout, &lookAgain_, [this] { lookForTray(); });
  // Watch first, so that a tray coming between the look and the watch is not missed.
  watchForTrays();
  lookForTray();
  if (!icon_) {
    applicationWindow_.setTrayHost(false);
    tray_.setHostPresent(false);
  }
}

TrayIconPeer::~TrayIconPeer() {
  stopWatching();
}

void TrayIconPeer::watchForTrays() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    watcher_ = std::make_unique<QDBusServiceWatcher>(kWatcherService, bus,
                                                     QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, &lookAgain_,
                     [this] { lookAgain_.start(); });
    // A watcher may come before its host. The signal goes straight to the timer's start slot.
    bus.connect(kWatcherService, kWatcherPath, kWatcherService,
                QStringLiteral("StatusNotifierHostRegistered"), &lookAgain_, SLOT(start()));
  }
  if (Display* display = X11Display()) {
    // Qt listens on the root window for the tray's MANAGER message itself.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    trayAtom_ = XInternAtom(display, selection.c_str(), False);
    managerAtom_ = XInternAtom(display, "MANAGER", False);
    QCoreApplication::instance()->installNativeEventFilter(this);
    filtering_ = true;
  }
}

void TrayIconPeer::stopWatching() {
  if (watcher_) {
    QDBusConnection::sessionBus().disconnect(kWatcherService, kWatcherPath, kWatcherService,
                                             QStringLiteral("StatusNotifierHostRegistered"),
                                             &lookAgain_, SLOT(start()));
    watcher_.reset();
  }
  if (filtering_) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    filtering_ = false;
  }
}

bool TrayIconPeer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type == managerAtom_ && client->format == 32 &&
        client->data.data32[1] == trayAtom_) {
      lookAgain_.start();
    }
  }
  return false;
}

void TrayIconPeer::lookForTray() {
  if (icon_) {
    return;
  }
  const bool statusNotifier = StatusNotifierHostRunning();
  Display* display = X11Display();
  const bool xembed =
      display != nullptr && trayAtom_ != 0 && XGetSelectionOwner(display, trayAtom_) != 0;
  if (!statusNotifier && !xembed) {
    return;
  }
  stopWatching();
  makeIcon(statusNotifier);
  applicationWindow_.setTrayHost(true);
  tray_.setHostPresent(true);
}

void TrayIconPeer::makeIcon(bool statusNotifier) {
  icon_ = std::make_unique<QSystemTrayIcon>(picture_);
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Context) {
                       tray_.userContextMenu();
                     }
                   });
  icon_->setToolTip(ToQString(tray_.tooltip()));
  // Only exported: on XEmbed Qt would open the menu itself on a right click, and the object
  // decides where and how often it opens.
  if (statusNotifier) {
    icon_->setContextMenu(&exported_);
  }
  iconShownChanged();
}

void TrayIconPeer::iconShownChanged() {
  if (icon_) {
    icon_->setVisible(tray_.iconShown());
  }
}

}  // namespace ui::qt
