#include "desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

TNotifier::TNotifier(QObject *parent) : QObject(parent) {}

void TNotifier::Send(const QString &summary, const QString &body) { Call(0, {summary, body}, {}); }

void TNotifier::Stand(const QString &summary, const QString &body) {
  const TText text{summary, body};
  if (FStanding == text)
    return;
  FStanding = text;
  if (FWaiting) {
    FDirty = true;
    return;
  }
  FWaiting = true;
  FSent = text;
  Call(FId, text, [this](quint32 id) { Shown(id); });
}

void TNotifier::Withdraw() {
  if (!FStanding)
    return;
  FStanding.reset();
  if (FWaiting) {
    FDirty = true;
    return;
  }
  CloseOnBus(std::exchange(FId, 0u));
}

void TNotifier::Shown(quint32 id) {
  FWaiting = false;
  FId = id;
  if (!std::exchange(FDirty, false))
    return;
  // What changed while the service was answering.
  if (!FStanding) {
    CloseOnBus(std::exchange(FId, 0u));
  } else if (!(*FStanding == FSent)) {
    FWaiting = true;
    FSent = *FStanding;
    Call(FId, FSent, [this](quint32 next) { Shown(next); });
  }
}

// Qt's tray message is no help here: on an XEmbed tray (the usual X11 case) it draws a balloon
// window of its own. The notification service is asked directly instead.
void TNotifier::Call(quint32 replaces, const TText &text, TShown shown) {
  if (Notify) {
    if (!shown)
      shown = [](quint32) {};
    Notify(replaces, text.Summary, text.Body, std::move(shown));
    return;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    if (shown)
      shown(0);
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.quillo.Quillo"));
  // The summary is plain text by the notification rules; the body may be read as markup, and
  // neither text of the game's is any.
  call << QStringLiteral("Квилло") << replaces << QStringLiteral("quillo") << text.Summary
       << text.Body.toHtmlEscaped() << QStringList() << hints << -1;
  if (!shown) {
    // No reply is awaited: a missing service must not hold up the game clock.
    bus.send(call);
    return;
  }
  // The answer comes later, through the event loop; the game goes on meanwhile.
  auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, shown = std::move(shown)] {
    const QDBusPendingReply<quint32> reply = *watcher;
    watcher->deleteLater();
    shown(reply.isValid() ? reply.value() : 0u);
  });
}

void TNotifier::CloseOnBus(quint32 id) {
  if (id == 0)
    return;
  if (Close) {
    Close(id);
    return;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                     QStringLiteral("CloseNotification"));
  call << id;
  bus.send(call);
}
