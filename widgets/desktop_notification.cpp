#include "desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

// Qt's tray message is no help here: on an XEmbed tray (the usual X11 case) it draws a balloon
// window of its own. The notification service is asked directly instead.
void SendDesktopNotification(const QString &summary, const QString &body) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.quillo.Quillo"));
  // The summary is plain text by the notification rules; the body may be read as markup, and
  // neither text of the game's is any.
  call << QStringLiteral("Квилло") << 0u << QStringLiteral("quillo") << summary
       << body.toHtmlEscaped() << QStringList() << hints << -1;
  // No reply is awaited: a missing service must not hold up the game clock.
  bus.send(call);
}
