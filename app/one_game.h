// One game per data folder. Two games in one folder would both write autosave.qo and
// records.sdt, each overwriting the other's rating entry; so the first start holds a lock file
// there and listens, and a later start in the same folder asks it to come to the front instead
// of starting a second game.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QLocalServer;
class QSocketNotifier;
class QLockFile;

class TOneGame : public QObject {
  Q_OBJECT

public:
  // The user's runtime folder, where the running game listens, and where Qt looks for its own:
  // where the system gives none that is private to the user, a folder of the game's own state
  // folder (mode 700, checked to be the user's and no link) takes its place, for the game and
  // what it starts. Call before the application object exists.
  static void UseRuntimeFolder();

  explicit TOneGame(const QString &folder, QObject *parent = nullptr);
  ~TOneGame() override;

  // True when this start may play: the folder's lock is now its own (a lock that a crashed game
  // left is taken over), or the folder takes no lock file at all (it is read-only). False when
  // another game plays in the folder; it has been asked to come forward, or the player told why
  // nothing came. False too when a lock file is there that the game cannot open, as the player is
  // told.
  bool Claim();

signals:
  // A later start in the same folder asked for the running game's window.
  void ShowRequested();

private:
  enum class TLock { Ours, Taken, Unopenable, NoLockFile };
  TLock Lock();
  void Listen();
  bool AskRunningGame();

  QString FFolder;
  QString FLockPath;
  QString FServerName;
#ifdef Q_OS_UNIX
  // A connection that has not said its message yet.
  struct TPeer {
    int Fd;
    QSocketNotifier *Readable;
    QByteArray Received;
    QElapsedTimer Since;
  };
  static constexpr int kMostPeers = 4;
  static constexpr int kAcceptsAtOnce = 32;
  static constexpr int kPeerTimeoutMs = 2000;
  void Accept();
  bool Read(TPeer *p);
  void Drop(TPeer *p);
  void DropIdlePeers();

  int FLockFd = -1;
  int FListening = -1;
  QSocketNotifier *FIncoming = nullptr;
  QList<TPeer *> FPeers; // oldest first
  QTimer FSweep;
#else
  std::unique_ptr<QLockFile> FLock;
  QLocalServer *FServer = nullptr;
#endif
};
