#include "one_game.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "message_boxes.h"

namespace {

const QByteArray kShow = QByteArrayLiteral("show\n");

// The same folder reached by another path (a link, "..") is the same folder.
QString CanonicalFolder(const QString &folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

// In the user's own runtime folder where there is one; elsewhere only the user may connect.
QString ServerName(const QString &folder) {
  const QByteArray hash =
      QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  const QString name = QStringLiteral("quillo-") + QString::fromLatin1(hash);
#ifdef Q_OS_UNIX
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(name);
#endif
  return name;
}

} // namespace

TOneGame::TOneGame(const QString &folder, QObject *parent)
    : QObject(parent), FFolder(CanonicalFolder(folder)),
      FLock(QDir(FFolder).filePath(QStringLiteral(".quillo.lock"))),
      FServerName(ServerName(FFolder)) {
  // Held for the whole game: only a lock whose game is gone counts as stale, never an old one.
  FLock.setStaleLockTime(0);
}

bool TOneGame::Claim() {
  if (FLock.tryLock(0)) {
    Listen();
    return true;
  }
  if (FLock.error() != QLockFile::LockFailedError)
    return true; // a folder where no lock file can be made can hold no save either
  if (AskRunningGame())
    return false;
  ShowInfo(nullptr,
           QStringLiteral("В папке «%1» уже идёт другая игра Квилло; её окно вызвать не удалось.")
               .arg(FFolder));
  return false;
}

void TOneGame::Listen() {
  FServer = new QLocalServer(this);
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  // The lock is ours, so a socket of that name is a crashed game's.
  QLocalServer::removeServer(FServerName);
  if (!FServer->listen(FServerName))
    return;
  connect(FServer, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket *peer = FServer->nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (peer->readAll().contains(kShow))
          emit ShowRequested();
      });
    }
  });
}

bool TOneGame::AskRunningGame() {
  // The running game may be starting itself, between its lock and its listening.
  for (int attempt = 0; attempt < 30; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (socket.waitForConnected(500)) {
      socket.write(kShow);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      if (sent)
        return true;
    }
    QThread::msleep(100);
  }
  return false;
}
