// One game per data folder. Two games in one folder would both write autosave.qo and
// records.sdt, each overwriting the other's rating entry; so the first start holds a lock file
// there and listens, and a later start in the same folder asks it to come to the front instead
// of starting a second game.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

class TOneGame : public QObject {
  Q_OBJECT

public:
  explicit TOneGame(const QString &folder, QObject *parent = nullptr);
  ~TOneGame() override;

  // True when this start may play: the folder's lock is now its own (a lock that a crashed game
  // left is taken over), or the folder takes no lock file at all (it is read-only). False when
  // another game plays in the folder; it has been asked to come forward, or the player told why
  // nothing came.
  bool Claim();

signals:
  // A later start in the same folder asked for the running game's window.
  void ShowRequested();

private:
  enum class TLock { Ours, Taken, NoLockFile };
  TLock Lock();
  void Listen();
  bool AskRunningGame();

  QString FFolder;
  QString FLockPath;
  QString FServerName;
#ifdef Q_OS_UNIX
  int FLockFd = -1;
  int FListening = -1;
#else
  std::unique_ptr<QLockFile> FLock;
  QLocalServer *FServer = nullptr;
#endif
};
