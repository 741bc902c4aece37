#include "one_game.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_UNIX
// A plain local socket: Qt's own would bring in its network library and all it links, a few
// milliseconds and more than a megabyte at every start, for five bytes once in a while.
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#else
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#endif

#include "atomic_file.h"
#include "message_boxes.h"
#include "pictures.h"

namespace {

const QByteArray kShow = QByteArrayLiteral("show\n");

// The same folder reached by another path (a link, "..") is the same folder.
QString CanonicalFolder(const QString &folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

#ifdef Q_OS_UNIX
// A folder only this user may enter: his, and closed to everybody else.
bool PrivateFolder(const char *path, bool followLink) {
  struct stat st {};
  return path && *path == '/' && (followLink ? ::stat(path, &st) : ::lstat(path, &st)) == 0 &&
         S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}
#endif

// In the user's runtime folder: never in a folder others may write, where another user could
// take the name first.
QString ServerName(const QString &folder) {
  const QByteArray hash =
      QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  const QString name = QStringLiteral("quillo-") + QString::fromLatin1(hash);
#ifdef Q_OS_UNIX
  // UseRuntimeFolder has made sure that it is private, or that there is none.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return runtime.isEmpty() ? QString() : QDir(runtime).filePath(name);
#else
  return name;
#endif
}

#ifdef Q_OS_UNIX
// False when there is no path or it does not fit a socket address.
bool SocketAddress(const QString &path, sockaddr_un *address) {
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty())
    return false;
  *address = {};
  address->sun_family = AF_UNIX;
  if (name.size() >= static_cast<qsizetype>(sizeof address->sun_path))
    return false;
  std::memcpy(address->sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return true;
}

// Only the player's own programs may ask: the socket is his alone, and a peer is checked too.
bool PeerIsOurUser(int fd) {
#ifdef SO_PEERCRED
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
#else
  (void)fd;
  return true;
#endif
}
#endif

} // namespace

void TOneGame::UseRuntimeFolder() {
#ifdef Q_OS_UNIX
  if (PrivateFolder(std::getenv("XDG_RUNTIME_DIR"), true))
    return;
  const std::string state = GameStateFolder(true);
  unsetenv("XDG_RUNTIME_DIR");
  if (state.empty())
    return;
  const std::string runtime = state + "/runtime";
  ::mkdir(runtime.c_str(), 0700);
  if (PrivateFolder(runtime.c_str(), false))
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
#endif
}

TOneGame::TOneGame(const QString &folder, QObject *parent)
    : QObject(parent), FFolder(CanonicalFolder(folder)),
      FLockPath(QDir(FFolder).filePath(QStringLiteral(".quillo.lock"))),
      FServerName(ServerName(FFolder)) {}

TOneGame::~TOneGame() {
#ifdef Q_OS_UNIX
  while (!FPeers.isEmpty())
    Drop(FPeers.front());
  if (FListening >= 0) {
    ::close(FListening);
    ::unlink(QFile::encodeName(FServerName).constData());
  }
  if (FLockFd >= 0) {
    // Removed while still locked: a start that opened it in the meantime sees that the file it
    // locked is no longer the folder's and tries again.
    ::unlink(QFile::encodeName(FLockPath).constData());
    ::close(FLockFd);
  }
#endif
}

bool TOneGame::Claim() {
  switch (Lock()) {
  case TLock::Ours:
    Listen();
    return true;
  case TLock::NoLockFile: // a folder where no lock file can be made can hold no save either
    return true;
  case TLock::Unopenable:
    QApplication::setWindowIcon(ApplicationIcon());
    ShowError(nullptr,
              QStringLiteral("Папка «%1» занята файлом .quillo.lock, который игра не может "
                             "открыть")
                  .arg(FFolder));
    return false;
  case TLock::Taken:
    break;
  }
  if (AskRunningGame())
    return false;
  // The game's windows take the icon after the main window's first paint; this box comes first.
  QApplication::setWindowIcon(ApplicationIcon());
  ShowInfo(nullptr,
           QStringLiteral("В папке «%1» уже идёт другая игра Квилло; её окно вызвать не удалось.")
               .arg(FFolder));
  return false;
}

#ifdef Q_OS_UNIX
// The kernel's advisory lock on the file, which it drops when the game ends, however it ends: a
// killed game's lock goes with it, and nothing is written or flushed to disk at start-up.
TOneGame::TLock TOneGame::Lock() {
  const QByteArray path = QFile::encodeName(FLockPath);
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Reading is enough to lock, so a lock file left in a folder that is read-only now serves
    // too.
    const int fd =
        ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
      // A lock file that is there but may not be opened (another user's, say) could be another
      // game's: the folder counts as taken. Only a folder that holds none and takes none plays
      // without.
      struct stat there {};
      return ::lstat(path.constData(), &there) == 0 ? TLock::Unopenable : TLock::NoLockFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? TLock::Taken : TLock::NoLockFile;
    }
    // A game that ended removes its file: a lock on the removed file keeps nobody out.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      FLockFd = fd;
      return TLock::Ours;
    }
    ::close(fd);
  }
  return TLock::NoLockFile;
}

void TOneGame::Listen() {
  sockaddr_un address;
  if (!SocketAddress(FServerName, &address))
    return;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return;
  // The lock is ours, so a socket of that name is a crashed game's.
  ::unlink(address.sun_path);
  const mode_t mask = ::umask(0077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  ::umask(mask);
  if (!bound || ::listen(fd, 4) != 0) {
    ::close(fd);
    return;
  }
  FListening = fd;
  FIncoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(FIncoming, &QSocketNotifier::activated, this, &TOneGame::Accept);
  FSweep.setInterval(kPeerTimeoutMs / 2);
  connect(&FSweep, &QTimer::timeout, this, &TOneGame::DropIdlePeers);
}

// A later start connects, writes its one message and goes: every connection is taken at once and
// read at once (that start's message is there already), and only a few that have said nothing
// yet wait, each for a short while. A flood of connections that say nothing so costs the game
// neither its file descriptors nor its event loop, and a start's "show" still gets through.
void TOneGame::Accept() {
  for (int taken = 0; taken < kAcceptsAtOnce; ++taken) {
    const int peer = ::accept4(FListening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0) {
      if (errno == EMFILE || errno == ENFILE) {
        // No descriptor to take it with: wait for one rather than spin on the waiting one.
        FIncoming->setEnabled(false);
        QTimer::singleShot(kPeerTimeoutMs, this, [this] { FIncoming->setEnabled(true); });
      }
      return;
    }
    if (!PeerIsOurUser(peer)) {
      ::close(peer);
      continue;
    }
    auto *p = new TPeer{peer, new QSocketNotifier(peer, QSocketNotifier::Read, this), {}, {}};
    p->Since.start();
    connect(p->Readable, &QSocketNotifier::activated, this, [this, p] { Read(p); });
    FPeers.push_back(p);
    if (!Read(p))
      continue;
    // The oldest that has not spoken yet makes room.
    if (FPeers.size() > kMostPeers)
      Drop(FPeers.front());
    if (!FSweep.isActive())
      FSweep.start();
  }
}

// False when the peer is done with and dropped.
bool TOneGame::Read(TPeer *p) {
  char bytes[64];
  for (;;) {
    const ssize_t n = ::read(p->Fd, bytes, sizeof bytes);
    if (n > 0) {
      p->Received.append(bytes, n);
      if (p->Received.contains(kShow)) {
        Drop(p);
        emit ShowRequested();
        return false;
      }
      if (p->Received.size() >= kShow.size() * 4)
        break; // no message of ours is that long
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno == EAGAIN)
      return true;
    break; // the end, or an error
  }
  Drop(p);
  return false;
}

void TOneGame::Drop(TPeer *p) {
  FPeers.removeOne(p);
  p->Readable->setEnabled(false);
  p->Readable->deleteLater();
  ::close(p->Fd);
  delete p;
  if (FPeers.isEmpty())
    FSweep.stop();
}

void TOneGame::DropIdlePeers() {
  while (!FPeers.isEmpty() && FPeers.front()->Since.hasExpired(kPeerTimeoutMs))
    Drop(FPeers.front());
}

bool TOneGame::AskRunningGame() {
  sockaddr_un address;
  if (!SocketAddress(FServerName, &address))
    return false;
  // The running game may be starting itself, between its lock and its listening.
  for (int attempt = 0; attempt < 30; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
      return false;
    // A game that takes no connection (its queue full, say) is given up on, not waited for.
    const timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
      sent = ::write(fd, kShow.constData(), static_cast<std::size_t>(kShow.size())) == kShow.size();
    ::close(fd);
    if (sent)
      return true;
    QThread::msleep(100);
  }
  return false;
}
#else
TOneGame::TLock TOneGame::Lock() {
  FLock = std::make_unique<QLockFile>(FLockPath);
  // Held for the whole game: only a lock whose game is gone counts as stale, never an old one.
  FLock->setStaleLockTime(0);
  if (FLock->tryLock(0))
    return TLock::Ours;
  return FLock->error() == QLockFile::LockFailedError ? TLock::Taken : TLock::NoLockFile;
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
#endif
