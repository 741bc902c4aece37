// How a save replaces its file: the game's temporary names and their leftovers, names at the
// file system's limit, links, permission bits and owners, and places where only the file itself
// may be written. Every case runs with the unnamed temporary and with the named one.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model_fixture.h"

namespace {

namespace fs = std::filesystem;

// A temporary name laid out by hand: ".quillo-", the FNV-1a hash of the target's name in eight
// hex digits, "-", six letters or digits, ".tmp".
std::string TempOf(const std::string &target, const std::string &unique = "AbC123") {
  std::uint32_t h = 2166136261u;
  for (const char c : target) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return ".quillo-" + std::string(hex) + "-" + unique + ".tmp";
}

// The game's temporaries anywhere under a folder.
std::vector<std::string> Temporaries(const fs::path &folder) {
  std::vector<std::string> found;
  for (const auto &e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(".quillo-") && name.ends_with(".tmp"))
      found.push_back(e.path().string());
  }
  return found;
}

mode_t ModeOf(const std::string &file) {
  struct stat st {};
  EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

// Root may write anywhere; the places that refuse a player are tried as one (nobody), in a
// child process. Returns the error's text, or "" when the save went through.
constexpr uid_t kNobody = 65534;
bool AsRoot() { return geteuid() == 0; }

std::string SaveAsPlayer(const std::string &file, const std::string &bytes) {
  const auto save = [&]() -> std::string {
    try {
      WriteFileAtomic(file, bytes);
      return "";
    } catch (const TFileError &e) {
      return e.what();
    }
  };
  if (!AsRoot())
    return save();
  int pipeFds[2];
  if (pipe(pipeFds) != 0)
    return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string result = "could not become an ordinary user";
    if (setgid(kNobody) == 0 && setuid(kNobody) == 0)
      result = save();
    if (write(pipeFds[1], result.data(), result.size()) < 0)
      _exit(2);
    _exit(0);
  }
  close(pipeFds[1]);
  std::string result;
  char buf[512];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
    result.append(buf, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return result;
}

// Gives a file or folder to the player the save runs as.
void GiveToPlayer(const std::string &path) {
  if (AsRoot()) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
  }
}

// How the save makes its temporary file: unnamed where the file system can, else named.
enum class TTemporaries { Unnamed, Named };
const char *Name(TTemporaries t) { return t == TTemporaries::Unnamed ? "Unnamed" : "Named"; }
void PrintTo(TTemporaries t, std::ostream *o) { *o << Name(t) << " temporaries"; }

// The player's state folder, where journals of rewrites in place go when the file's own folder
// takes no new file, is a folder of the test's own.
struct FileWriteTest : ::testing::TestWithParam<TTemporaries> {
  TTempDir Dir;
  TTempDir State;
  void SetUp() override {
    SetUnnamedTemporaries(GetParam() == TTemporaries::Unnamed);
    setenv("XDG_STATE_HOME", State.Path.c_str(), 1);
    GiveToPlayer(State.Path.string());
  }
  void TearDown() override {
    SetUnnamedTemporaries(true);
    unsetenv("XDG_STATE_HOME");
  }
};

INSTANTIATE_TEST_SUITE_P(Temporary, FileWriteTest,
                         ::testing::Values(TTemporaries::Unnamed, TTemporaries::Named),
                         [](const auto &p) { return std::string(Name(p.param)); });

TEST_P(FileWriteTest, StaleTemporariesOfTheTargetGoAndNothingElse) {
  WriteAll(Dir / "slot.qo", "old save");
  std::vector<std::string> kept = {
      TempOf("other.qo"),           // another file's leftover
      TempOf("slot.qo", "AbC12"),   // one character short
      TempOf("slot.qo", "AbC1234"), // one too many
      TempOf("slot.qo", "AbC_23"),  // a character the game never uses
      TempOf("slot.qo") + ".bak",   "slot.qo.tmpAbC123", "slot.qo~", "outside",
  };
  for (const auto &name : kept)
    WriteAll(Dir / name, "the player's");
  WriteAll(Dir / TempOf("slot.qo"), "stale");
  WriteAll(Dir / TempOf("slot.qo", "zz9zz9"), "stale");
  const std::string folder = TempOf("slot.qo", "folder");
  fs::create_directory(Dir / folder);
  WriteAll(Dir / folder + "/inside", "the player's");
  const std::string link = TempOf("slot.qo", "linked");
  fs::create_symlink(Dir / "outside", Dir / link);
  kept.insert(kept.end(), {folder, link, "slot.qo"});
  std::sort(kept.begin(), kept.end());

  WriteFileAtomic(Dir / "slot.qo", "new save");
  EXPECT_EQ(Dir.List(), kept);
  EXPECT_EQ(ReadAll(Dir / "slot.qo"), "new save");
  EXPECT_EQ(ReadAll(Dir / "outside"), "the player's") << "a link is no leftover of the game";
  EXPECT_EQ(ReadAll(Dir / folder + "/inside"), "the player's");
}

// A save that fails halfway (here the file size limit stops its write) keeps the old file and
// removes its own temporary; and since a temporary it could not remove would stay, the next save
// of that target looks for leftovers again, as a target's first save in a run does.
TEST_P(FileWriteTest, AfterAFailedSaveTheNextRemovesLeftovers) {
  const std::string file = Dir / "slot.qo", leftover = Dir / TempOf("slot.qo");
  WriteFileAtomic(file, "old save");
  {
    struct TSizeLimit {
      rlimit Old{};
      void (*OldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
      TSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &Old);
        const rlimit small{4, Old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
      }
      ~TSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
      }
    } limit;
    try {
      WriteFileAtomic(file, "a save longer than the limit");
      ADD_FAILURE() << "saved past the file size limit";
    } catch (const TFileError &e) {
      EXPECT_EQ(std::string(e.what()),
                "Не удалось сохранить файл «" + file + "»: файл слишком велик");
    }
  }
  EXPECT_EQ(ReadAll(file), "old save");
  EXPECT_EQ(Dir.List(), std::vector<std::string>{"slot.qo"})
      << "the failed save left its temporary";

  WriteAll(leftover, "what a failed save could not remove");
  WriteFileAtomic(file, "new save");
  EXPECT_EQ(ReadAll(file), "new save");
  EXPECT_EQ(Dir.List(), std::vector<std::string>{"slot.qo"});
}

TEST_P(FileWriteTest, NamesAtTheFileSystemsLimitSave) {
  std::string cyrillic;
  for (int i = 0; i < 123; ++i)
    cyrillic += "ж";
  const std::string names[] = {std::string(252, 'a') + ".qo", cyrillic + ".qo",
                               std::string(251, 'r') + ".sdt"};
  TStudent s;
  s.CreateActions();
  s.NewGame();
  for (const std::string &name : names) {
    const std::string file = Dir / name;
    ASSERT_LE(name.size(), 255u);
    for (const std::int32_t money : {100, 200}) { // a new file, then one replaced
      s.SetMoney(money);
      s.SaveToFile(file);
      TStudent back;
      back.CreateActions();
      back.LoadFromFile(file);
      EXPECT_EQ(back.Money, money) << name.size() << " bytes";
    }
    TRating r;
    r.Entries[0].Points = 4321;
    r.SaveRating(file);
    TRating back;
    back.LoadRating(file);
    EXPECT_EQ(back.Entries[0].Points, 4321) << name.size() << " bytes";
    EXPECT_EQ(Dir.List(), std::vector<std::string>{name}) << "no temporary is left";
    fs::remove(file);
  }
}

TEST_P(FileWriteTest, SymbolicLinksAreFollowed) {
  fs::create_directory(Dir.Path / "sync");
  fs::create_directory(Dir.Path / "game");
  struct {
    const char *What;
    std::vector<std::pair<std::string, std::string>> Links; // name in game/ and where it points
    std::string Real;                                       // in sync/
    bool RealExists;
  } cases[] = {
      {"relative link", {{"slot.qo", "../sync/real.qo"}}, "real.qo", true},
      {"absolute link", {{"abs.qo", Dir / "sync/abs.qo"}}, "abs.qo", true},
      {"chain of links",
       {{"chain.qo", "chain2.qo"}, {"chain2.qo", "../sync/chain.qo"}},
       "chain.qo",
       true},
      {"link to a file not yet there", {{"new.qo", "../sync/new.qo"}}, "new.qo", false},
  };
  umask(022);
  for (const auto &c : cases) {
    const std::string real = Dir / ("sync/" + c.Real);
    if (c.RealExists) {
      WriteAll(real, "old save");
      chmod(real.c_str(), 0600);
    }
    for (const auto &[name, to] : c.Links)
      fs::create_symlink(to, Dir.Path / "game" / name);
    const std::string saved = Dir / ("game/" + c.Links.front().first);
    WriteFileAtomic(saved, "new save");
    WriteFileAtomic(saved, "newer save");
    for (const auto &[name, to] : c.Links) {
      const fs::path link = Dir.Path / "game" / name;
      EXPECT_TRUE(fs::is_symlink(link)) << c.What << ": " << name << " is still a link";
      EXPECT_EQ(fs::read_symlink(link).string(), to) << c.What;
    }
    EXPECT_EQ(ReadAll(real), "newer save") << c.What;
    EXPECT_EQ(ModeOf(real), c.RealExists ? 0600u : 0644u) << c.What;
  }
  EXPECT_TRUE(Temporaries(Dir.Path).empty());

  fs::create_symlink("loop.qo", Dir.Path / "game/loop.qo");
  try {
    WriteFileAtomic(Dir / "game/loop.qo", "new save");
    ADD_FAILURE() << "saved through a loop of links";
  } catch (const TFileError &e) {
    EXPECT_NE(std::string(e.what()).find("слишком много символических ссылок"), std::string::npos)
        << e.what();
  }
  EXPECT_TRUE(fs::is_symlink(Dir.Path / "game/loop.qo"));
}

TEST_P(FileWriteTest, PermissionBitsAndOwnerAreKept) {
  umask(022);
  for (const mode_t mode : {0600u, 0640u, 0604u, 0660u, 0666u}) {
    const std::string file = Dir / ("m" + std::to_string(mode) + ".qo");
    WriteAll(file, "old save");
    chmod(file.c_str(), mode);
    WriteFileAtomic(file, "new save");
    EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
    EXPECT_EQ(ReadAll(file), "new save");
  }

  if (!AsRoot())
    return; // only root may give a file away, so only root can have a player's file to keep
  const std::string file = Dir / "player.qo";
  WriteAll(file, "old save");
  GiveToPlayer(file);
  chmod(file.c_str(), 0600);
  WriteFileAtomic(file, "new save");
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_P(FileWriteTest, HardLinkedFileIsRewrittenInPlace) {
  const std::string file = Dir / "a.qo", other = Dir / "b.qo";
  WriteAll(file, "old save");
  fs::create_hard_link(file, other);
  WriteFileAtomic(file, "new save");
  EXPECT_EQ(ReadAll(other), "new save");
  EXPECT_TRUE(fs::equivalent(file, other));
  EXPECT_EQ(fs::hard_link_count(file), 2u);
  EXPECT_EQ(Dir.List(), (std::vector<std::string>{"a.qo", "b.qo"}));
}

TEST_P(FileWriteTest, WhereOnlyTheFileMayBeWritten) {
  chmod(Dir.Path.c_str(), 0755);
  fs::create_directory(Dir.Path / "closed");
  const std::string inClosed = Dir / "closed/x.qo";
  WriteAll(inClosed, "old save");
  WriteAll(Dir / "locked.qo", "old save");
  for (const std::string &f : {inClosed, Dir / "locked.qo"})
    GiveToPlayer(f);
  chmod(inClosed.c_str(), 0640);
  chmod((Dir / "locked.qo").c_str(), 0444);
  chmod((Dir.Path / "closed").c_str(), 0555);

  struct {
    const char *What;
    std::string File;
    const char *Error; // "" when it saves
  } cases[] = {
      {"a writable file in a folder closed for new files", inClosed, ""},
      {"a new file in that folder", Dir / "closed/new.qo", "доступ запрещён"},
      {"a write-protected file", Dir / "locked.qo", "доступ запрещён"},
  };
  for (const auto &c : cases) {
    const std::string before = ReadAll(c.File);
    const std::string error = SaveAsPlayer(c.File, "new save");
    if (*c.Error == '\0') {
      EXPECT_EQ(error, "") << c.What;
      EXPECT_EQ(ReadAll(c.File), "new save") << c.What;
    } else {
      EXPECT_EQ(error, "Не удалось сохранить файл «" + c.File + "»: " + c.Error) << c.What;
      EXPECT_EQ(ReadAll(c.File), before) << c.What;
    }
  }
  EXPECT_EQ(ModeOf(inClosed), 0640u);
  EXPECT_FALSE(fs::exists(Dir / "closed/new.qo"));
  EXPECT_TRUE(Temporaries(Dir.Path).empty());
  EXPECT_TRUE(Temporaries(State.Path).empty()) << "the rewrite's journal is gone";

  // The journal of a rewrite in place needs a place: without the state folder the save is
  // refused, and the file stays as it was.
  WriteAll(State / "not a folder", "");
  setenv("XDG_STATE_HOME", (State / "not a folder").c_str(), 1);
  EXPECT_EQ(SaveAsPlayer(inClosed, "newer save"),
            "Не удалось сохранить файл «" + inClosed +
                "»: файл можно только перезаписать на месте, а журнал для этого сохранить "
                "негде (ни рядом с ним, ни в папке состояния игры)");
  EXPECT_EQ(ReadAll(inClosed), "new save");
}

// A save the game could not open again is not made: the load would refuse its name.
TEST_P(FileWriteTest, NamesTheGameCouldNotOpenAgainAreRefused) {
  std::string folder = Dir.Path.string();
  while (folder.size() < 3900) {
    folder += "/" + std::string(200, 'd');
    ASSERT_TRUE(fs::create_directory(folder));
  }
  const std::string tooLong = folder + "/" + std::string(4096 - folder.size(), 'x') + ".qo";
  try {
    WriteFileAtomic(tooLong, "new save");
    ADD_FAILURE() << "saved";
  } catch (const TFileError &e) {
    EXPECT_EQ(std::string(e.what()),
              "Не удалось сохранить файл «" + tooLong + "»: слишком длинное имя файла");
  }
  EXPECT_EQ(Dir.List(), std::vector<std::string>{std::string(200, 'd')});
  try {
    ReadFileStart(tooLong, 3040);
    ADD_FAILURE() << "loaded";
  } catch (const TFileError &e) {
    EXPECT_EQ(std::string(e.what()),
              "Не удалось открыть файл «" + tooLong + "»: слишком длинное имя файла");
  }
}

// A link that another user may have planted (his, in a folder others may write) is not followed:
// the player's file it points to stays as it was. Where the link could only be the player's own
// doing, it is followed as ever.
TEST_P(FileWriteTest, LinksPlantedByAnotherUserAreRefused) {
  umask(022);
  chmod(Dir.Path.c_str(), 0755);
  struct {
    const char *What;
    mode_t FolderMode;
    bool StrangersLink; // the link belongs to another user (only root can make one)
    bool Followed;
  } cases[] = {
      {"another user's link in a folder everyone writes", 01777, true, false},
      {"another user's link in a folder the group writes", 0775, true, false},
      {"another user's link in the player's own folder", 0755, true, true},
      {"the player's link in a folder everyone writes", 01777, false, true},
  };
  int n = 0;
  for (const auto &c : cases) {
    if (c.StrangersLink && !AsRoot())
      continue;
    const std::string folder = Dir / ("shared" + std::to_string(++n));
    const std::string notes = Dir / ("notes" + std::to_string(n) + ".txt");
    fs::create_directory(folder);
    chmod(folder.c_str(), c.FolderMode);
    WriteAll(notes, "the player's notes");
    chmod(notes.c_str(), 0600);
    const std::string link = folder + "/autosave.qo";
    fs::create_symlink(notes, link);
    if (c.StrangersLink) {
      ASSERT_EQ(lchown(link.c_str(), kNobody, kNobody), 0);
    }
    std::string error;
    try {
      WriteFileAtomic(link, "a save");
    } catch (const TFileError &e) {
      error = e.what();
    }
    if (c.Followed) {
      EXPECT_EQ(error, "") << c.What;
      EXPECT_EQ(ReadAll(notes), "a save") << c.What;
    } else {
      EXPECT_EQ(error, "Не удалось сохранить файл «" + link +
                           "»: это символическая ссылка другого пользователя в папке, куда пишут "
                           "и другие; игра не пойдёт по ней, чтобы не затереть чужой файл")
          << c.What;
      EXPECT_EQ(ReadAll(notes), "the player's notes") << c.What;
      EXPECT_TRUE(fs::is_symlink(link)) << c.What;
    }
    EXPECT_EQ(ModeOf(notes), 0600u) << c.What;
  }
}

// A folder the player may write and search but not list: the save gets there by the path.
TEST_P(FileWriteTest, FolderThatMayNotBeListedTakesSaves) {
  chmod(Dir.Path.c_str(), 0755);
  const std::string folder = Dir / "unlisted", file = Dir / "unlisted/slot.qo";
  fs::create_directory(folder);
  WriteAll(file, "old save");
  GiveToPlayer(folder);
  GiveToPlayer(file);
  chmod(file.c_str(), 0640);
  chmod(folder.c_str(), 0300);
  EXPECT_EQ(SaveAsPlayer(file, "new save"), "");
  EXPECT_EQ(SaveAsPlayer(Dir / "unlisted/new.qo", "new file"), "");
  chmod(folder.c_str(), 0700);
  EXPECT_EQ(ReadAll(file), "new save");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(ReadAll(Dir / "unlisted/new.qo"), "new file");
  EXPECT_TRUE(Temporaries(Dir.Path).empty());
}

} // namespace
