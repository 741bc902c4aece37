// The guard that keeps one game to a folder, as the program builds it: where it listens, and a
// lock file it cannot open.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "message_boxes.h"
#include "one_game.h"

namespace {

// The environment variable as it was, put back at the end.
struct TSavedVariable {
  const char *Name;
  QByteArray Value;
  bool Set;
  explicit TSavedVariable(const char *name)
      : Name(name), Value(qgetenv(name)), Set(qEnvironmentVariableIsSet(name)) {}
  ~TSavedVariable() {
    if (Set)
      qputenv(Name, Value);
    else
      qunsetenv(Name);
  }
};

// The game listens in the user's runtime folder only when that folder is his alone; otherwise
// in one of its own state folder, made private, and never in the shared temporary folder.
TEST(OneGameTest, TheRuntimeFolderIsAlwaysPrivate) {
  const TSavedVariable runtime("XDG_RUNTIME_DIR"), state("XDG_STATE_HOME");
  QTemporaryDir dir;
  const QString own = dir.filePath("own"), open = dir.filePath("open");
  QDir().mkpath(own);
  QDir().mkpath(open);
  chmod(QFile::encodeName(own).constData(), 0700);
  chmod(QFile::encodeName(open).constData(), 0755);
  QFile::link(own, dir.filePath("link"));
  const QString fallback = dir.filePath("state/quillo/runtime");
  const struct {
    const char *What;
    const char *Runtime; // nullptr: not set
    QString Used;
  } cases[] = {
      {"the user's own", "own", own}, {"a link to the user's own", "link", dir.filePath("link")},
      {"not set", nullptr, fallback}, {"open to others", "open", fallback},
      {"missing", "gone", fallback},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    if (c.Runtime)
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(c.Runtime)));
    else
      qunsetenv("XDG_RUNTIME_DIR");
    TOneGame::UseRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), c.Used);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(c.Used).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
}

// A lock file there that the game may not open keeps it from starting, and says so. Root may
// open any file, so for root the lock is a link, which the game does not follow either.
TEST(OneGameTest, ALockFileThatCannotBeOpenedKeepsTheGameOut) {
  QTemporaryDir dir;
  const QString lock = dir.filePath(".quillo.lock");
  if (geteuid() == 0) {
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), lock));
  } else {
    QFile(lock).open(QIODevice::WriteOnly);
    chmod(QFile::encodeName(lock).constData(), 0);
  }
  std::vector<TBoxRequest> boxes;
  SetBoxHook([&](const TBoxRequest &r) {
    boxes.push_back(r);
    return QMessageBox::Ok;
  });
  TOneGame game(dir.path());
  EXPECT_FALSE(game.Claim());
  SetBoxHook({});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
  EXPECT_EQ(boxes[0].Text, "Папка «" + QDir(dir.path()).canonicalPath() +
                               "» занята файлом .quillo.lock, который игра не может открыть");
  EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere"))) << "no file made through the link";
}

} // namespace
