#include "atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr int kReadFlags = _O_RDONLY | _O_BINARY;
constexpr int kCreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
constexpr int kRewriteFlags = _O_WRONLY | _O_BINARY;
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;
int OpenFile(const char *name, int flags, int mode = 0) { return _open(name, flags, mode); }
long long ReadSome(int fd, char *buf, std::size_t n) {
  return _read(fd, buf, static_cast<unsigned>(n > 1u << 30 ? 1u << 30 : n));
}
long long WriteSome(int fd, const char *buf, std::size_t n) {
  return _write(fd, buf, static_cast<unsigned>(n > 1u << 30 ? 1u << 30 : n));
}
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
using TStat = struct _stat64;
int StatFile(int fd, TStat *st) { return _fstat64(fd, st); }
int StatPath(const char *name, TStat *st) { return _stat64(name, st); }
bool Writable(const char *name) { return _access(name, 2) == 0; }
#ifndef S_ISDIR
#define S_ISDIR(m) (((m)&_S_IFMT) == _S_IFDIR)
#endif
#ifndef S_ISREG
#define S_ISREG(m) (((m)&_S_IFMT) == _S_IFREG)
#endif
#else
// O_NONBLOCK only keeps a FIFO picked by mistake from blocking the open; regular files ignore it.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
int OpenFile(const char *name, int flags, mode_t mode = 0) { return ::open(name, flags, mode); }
long long ReadSome(int fd, char *buf, std::size_t n) { return ::read(fd, buf, n); }
long long WriteSome(int fd, const char *buf, std::size_t n) { return ::write(fd, buf, n); }
int SyncFile(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }
using TStat = struct stat;
int StatFile(int fd, TStat *st) { return ::fstat(fd, st); }
bool Writable(const char *name) { return ::access(name, W_OK) == 0; }
#endif

// The folder of a file and its name in it; a name without a folder lies in ".".
std::pair<std::string, std::string> SplitPath(const std::string &fileName) {
#ifdef _WIN32
  const auto slash = fileName.find_last_of("/\\");
#else
  const auto slash = fileName.rfind('/');
#endif
  if (slash == std::string::npos)
    return {".", fileName};
  std::string folder = fileName.substr(0, slash == 0 ? 1 : slash);
#ifdef _WIN32
  if (folder.back() == ':')
    folder += '\\';
#endif
  return {folder, fileName.substr(slash + 1)};
}

std::string JoinPath(const std::string &folder, const std::string &name) {
  if (folder.back() == '/' || folder.back() == '\\')
    return folder + name;
  return folder + "/" + name;
}

// The game's temporary files: ".quillo-", the target's name hashed to eight hex digits, "-", six
// letters or digits and ".tmp". Always 27 bytes, so that a name at the file system's limit can be
// saved too; the hash tells a target's own leftovers from anything else in the folder.
constexpr std::string_view kTempStart = ".quillo-";
constexpr std::string_view kTempEnd = ".tmp";
constexpr std::size_t kTempUnique = 6;
constexpr std::size_t kTempLength = kTempStart.size() + 9 + kTempUnique + kTempEnd.size();
constexpr std::string_view kTempChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string TempPrefix(std::string_view targetName) {
  std::uint32_t h = 2166136261u; // FNV-1a
  for (const char c : targetName) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string prefix(kTempStart);
  for (int shift = 28; shift >= 0; shift -= 4)
    prefix += kHex[(h >> shift) & 0xFu];
  prefix += '-';
  return prefix;
}

// prefix "" stands for any target's.
bool IsTempOf(std::string_view entry, std::string_view prefix) {
  if (entry.size() != kTempLength || !entry.starts_with(kTempStart) || !entry.ends_with(kTempEnd))
    return false;
  if (prefix.empty()) {
    const std::string_view hash = entry.substr(kTempStart.size(), 8);
    if (entry[kTempStart.size() + 8] != '-' || !std::all_of(hash.begin(), hash.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
      return false;
    prefix = entry.substr(0, kTempStart.size() + 9);
  }
  if (!entry.starts_with(prefix))
    return false;
  const std::string_view unique = entry.substr(prefix.size(), kTempUnique);
  return std::all_of(unique.begin(), unique.end(),
                     [](char c) { return kTempChars.find(c) != std::string_view::npos; });
}

// A fresh temporary name, unique enough for O_EXCL to settle the rest.
std::string TempName(const std::string &prefix, unsigned attempt) {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t x =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t{attempt} << 48) ^
      reinterpret_cast<std::uintptr_t>(&prefix);
  std::string name = prefix;
  for (std::size_t i = 0; i < kTempUnique; ++i) {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    name += kTempChars[x % kTempChars.size()];
  }
  name += kTempEnd;
  return name;
}

// Temporaries of this target that a crash or a kill left behind; nothing else is touched.
void RemoveStaleTemporaries(const std::string &folder, const std::string &prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (IsTempOf(it->path().filename().string(), prefix) &&
        it->symlink_status(kind).type() == fs::file_type::regular) {
      std::error_code removed;
      fs::remove(it->path(), removed);
    }
  }
}

// Leftovers can only come from a process that died during a save, or from a failed save whose
// temporary could not be removed: so a target's are looked for on its first save in this
// process and after a failed one, not on every save. The targets whose last save here went
// through, by the path they were saved by.
class TCleanTargets {
public:
  // Whether the target's leftovers are gone already; it counts as unknown again until this save
  // goes through and puts it back (Add).
  bool Take(const std::string &target) {
    const std::lock_guard<std::mutex> lock(Mutex);
    return Targets.erase(target) != 0;
  }
  void Add(const std::string &target) {
    const std::lock_guard<std::mutex> lock(Mutex);
    Targets.insert(target);
  }

private:
  std::mutex Mutex;
  std::unordered_set<std::string> Targets;
};
TCleanTargets CleanTargets;

[[noreturn]] void FailSave(const std::string &fileName, int err) {
  throw FileError("сохранить", fileName, err);
}

// The target's folder, opened once for a save's calls by names in it and for its flush. A
// folder that may not be read, only written and searched, is reached by its path instead.
#ifdef _WIN32
struct TFolder {
  std::string Path;
  explicit TFolder(std::string path) : Path(std::move(path)) {}
  std::string At(const std::string &name) const { return JoinPath(Path, name); }
  int Create(const std::string &name, int mode) const {
    return OpenFile(At(name).c_str(), kCreateFlags, mode);
  }
  int Rename(const std::string &from, const std::string &to) const {
    std::error_code ec;
    std::filesystem::rename(At(from), At(to), ec);
    return ec ? ec.default_error_condition().value() : 0;
  }
  void Remove(const std::string &name) const { _unlink(At(name).c_str()); }
  void Sync() const {}
};
#else
struct TFolder {
  std::string Path;
  int Fd;
  explicit TFolder(std::string path)
      : Path(std::move(path)), Fd(::open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (Fd < 0)
      Fd = AT_FDCWD;
  }
  TFolder(const TFolder &) = delete;
  TFolder &operator=(const TFolder &) = delete;
  ~TFolder() {
    if (Fd >= 0)
      ::close(Fd);
  }
  // A name in the folder as the *at() calls take it.
  std::string At(const std::string &name) const {
    return Fd == AT_FDCWD ? JoinPath(Path, name) : name;
  }
  int Create(const std::string &name, mode_t mode) const {
    return ::openat(Fd, At(name).c_str(), kCreateFlags, mode);
  }
  int Rename(const std::string &from, const std::string &to) const {
    return ::renameat(Fd, At(from).c_str(), Fd, At(to).c_str()) == 0 ? 0 : errno;
  }
  void Remove(const std::string &name) const { ::unlinkat(Fd, At(name).c_str(), 0); }
  // Durability of a rename or link, which has already taken effect: a folder that cannot be
  // synced (some file systems refuse) is no reason to report the save as failed.
  void Sync() const {
    if (Fd >= 0)
      ::fsync(Fd);
  }
};
#endif

// An open file, closed on every way out; a temporary by that Name in folder In is removed
// unless cleared.
struct TOpenFile {
  int Fd = -1;
  std::string Name;
  const TFolder *In;
  explicit TOpenFile(const TFolder *in = nullptr) : In(in) {}
  TOpenFile(const TOpenFile &) = delete;
  TOpenFile &operator=(const TOpenFile &) = delete;
  ~TOpenFile() {
    Close();
    if (!Name.empty())
      In->Remove(Name);
  }
  int Close() {
    const int result = Fd >= 0 ? CloseFile(Fd) : 0;
    Fd = -1;
    return result;
  }
};

void WriteAll(int fd, const std::string &bytes, const std::string &fileName) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      FailSave(fileName, errno);
    if (n == 0)
      FailSave(fileName, ENOSPC);
    done += static_cast<std::size_t>(n);
  }
}

// The file a save replaces: the one a chain of symbolic links ends at, the name itself when it
// is no link; whether it is there, and what it is.
struct TTarget {
  std::string Path;
  bool Exists = false;
  TStat Old{};
};

#ifdef _WIN32
TTarget FindTarget(const std::string &fileName) {
  TTarget t{fileName};
  t.Exists = StatPath(fileName.c_str(), &t.Old) == 0;
  return t;
}
#else
// Whether the user could have planted the link himself, as the kernel's protected_symlinks
// rule has it: the link is his (or root's), or nobody but him (and root) may write its folder.
// Otherwise another user may have laid it there to make the game overwrite the player's file.
bool LinkIsTrusted(const std::string &link, const struct stat &st) {
  const uid_t me = ::geteuid();
  if (st.st_uid == me || st.st_uid == 0)
    return true;
  struct stat folder {};
  if (::stat(SplitPath(link).first.c_str(), &folder) != 0)
    return false;
  const bool othersMayWrite =
      (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (folder.st_uid != me && folder.st_uid != 0);
  return !othersMayWrite;
}

TTarget FindTarget(const std::string &fileName) {
  std::string path = fileName;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists || !S_ISLNK(st.st_mode))
      return {path, exists, st};
    if (!LinkIsTrusted(path, st))
      throw FileError("сохранить", fileName,
                      "это символическая ссылка другого пользователя в папке, куда пишут и "
                      "другие; игра не пойдёт по ней, чтобы не затереть чужой файл");
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0)
      FailSave(fileName, errno);
    if (static_cast<std::size_t>(n) >= link.size())
      FailSave(fileName, ENAMETOOLONG);
    link.resize(static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : JoinPath(SplitPath(path).first, link);
  }
  FailSave(fileName, ELOOP);
}

// The replacing file gets the old one's permission bits, and its owner and group as far as this
// user may give them (only root may give a file away; a member of the group may keep that).
void KeepOwnerAndMode(int fd, const TStat &old, const std::string &fileName) {
  TStat now{};
  const bool known = StatFile(fd, &now) == 0;
  const bool given = known && (now.st_uid != old.st_uid || now.st_gid != old.st_gid);
  if (given) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // The new file stays this user's own, as any file he creates.
    }
  }
  // Created with the old bits already: only what the umask or a default ACL took away, or a
  // change of owner, calls for setting them again.
  if ((!known || given || (now.st_mode & 0777) != (old.st_mode & 0777)) &&
      ::fchmod(fd, old.st_mode & 0777) != 0)
    FailSave(fileName, errno);
}
#endif

#ifndef _WIN32
// A rewrite in place, for a file that cannot be replaced by a new one (it has other names, or
// its folder takes no new file), made safe as a database makes its own: the new content goes
// first into a journal, flushed, then over the file, flushed, and only then is the journal
// removed. A kill or a power cut in between leaves a journal whole or torn: a whole one is
// finished by the next read or write of the file, a torn one is dropped, since the file was not
// touched before its journal was on disk. So the file holds the old content or the new, never a
// mixture or nothing.
//
// The journal lies beside the file when its folder takes new files, otherwise in the game's
// state folder; either way it is named after the file's device and inode, so that the file's other
// names in the same folder find it too. It holds a header, the file's device, inode and path, the
// content, and a checksum of all that. Only the user's own journals are ever taken, so that
// nobody else's can write into his save.
constexpr std::string_view kJournalMagic = "Quillo journal 1";
constexpr std::size_t kJournalMost = (1u << 20) + 8192; // a save is a few kilobytes

std::uint64_t Fnv64(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : bytes) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

void Put64(std::string &out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

std::uint64_t Get64(std::string_view in, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i)
    v |= std::uint64_t{static_cast<std::uint8_t>(in[at + i])} << (8 * i);
  return v;
}

std::string Hex64(std::uint64_t v) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int shift = 60; shift >= 0; shift -= 4)
    text += kHex[(v >> shift) & 0xFu];
  return text;
}

std::string JournalName(const struct stat &st) {
  std::string key;
  Put64(key, static_cast<std::uint64_t>(st.st_dev));
  Put64(key, static_cast<std::uint64_t>(st.st_ino));
  return ".quillo-" + Hex64(Fnv64(key)) + ".journal";
}

std::string EncodeJournal(const struct stat &st, const std::string &path,
                          const std::string &bytes) {
  std::string j(kJournalMagic);
  Put64(j, static_cast<std::uint64_t>(st.st_dev));
  Put64(j, static_cast<std::uint64_t>(st.st_ino));
  Put64(j, path.size());
  j += path;
  Put64(j, bytes.size());
  j += bytes;
  Put64(j, Fnv64(j));
  return j;
}

struct TJournal {
  std::uint64_t Dev = 0, Ino = 0;
  std::string Bytes;
};

// False for a journal that is torn or no journal at all.
bool DecodeJournal(std::string_view j, TJournal *out) {
  if (j.size() < kJournalMagic.size() + 40 || !j.starts_with(kJournalMagic) ||
      Get64(j, j.size() - 8) != Fnv64(j.substr(0, j.size() - 8)))
    return false;
  std::size_t at = kJournalMagic.size();
  out->Dev = Get64(j, at);
  out->Ino = Get64(j, at + 8);
  const std::uint64_t pathSize = Get64(j, at + 16);
  if (pathSize > j.size())
    return false;
  at += 24 + static_cast<std::size_t>(pathSize);
  if (at + 16 > j.size())
    return false;
  const std::uint64_t size = Get64(j, at);
  if (size != j.size() - at - 16)
    return false;
  out->Bytes = std::string(j.substr(at + 8, static_cast<std::size_t>(size)));
  return true;
}

// The file's whole content, read from its start; false where it may not be read or is larger
// than any file of the game's.
bool ReadBack(int fd, off_t size, std::string *out) {
  if (size > static_cast<off_t>(kJournalMost))
    return false;
  out->resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < out->size()) {
    const ssize_t n = ::pread(fd, out->data() + got, out->size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Puts the content over the file from its start and cuts what an older, longer content left
// after it; flushed. Never empties the file first.
int Overwrite(int fd, const std::string &bytes, off_t oldSize) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    if (n == 0)
      return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  if (oldSize > static_cast<off_t>(bytes.size()) &&
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
    return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

void SyncFolder(const std::string &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The places a journal of the file may lie: beside it, and in the game's state folder.
std::vector<std::string> JournalPlaces(const std::string &target, const struct stat &st) {
  std::vector<std::string> places = {JoinPath(SplitPath(target).first, JournalName(st))};
  if (const std::string state = GameStateFolder(false); !state.empty())
    places.push_back(JoinPath(state, JournalName(st)));
  return places;
}

// Finishes or drops the journals of the open file fd (at path target). Returns the content of a
// whole journal that could not be put over the file (a file that may be read but no longer
// written), so that a read sees the new content all the same.
std::optional<std::string> SettleJournals(int fd, const std::string &target) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  std::optional<std::string> unfinished;
  for (const std::string &place : JournalPlaces(target, st)) {
    const int j = ::open(place.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (j < 0)
      continue;
    struct stat js {};
    std::string raw;
    const bool ours = ::fstat(j, &js) == 0 && S_ISREG(js.st_mode) && js.st_uid == ::geteuid();
    const bool read = ours && ReadBack(j, js.st_size, &raw);
    ::close(j);
    if (!ours)
      continue;
    TJournal journal;
    if (read && DecodeJournal(raw, &journal)) {
      if (journal.Dev != static_cast<std::uint64_t>(st.st_dev) ||
          journal.Ino != static_cast<std::uint64_t>(st.st_ino))
        continue; // another file's, by a chance likeness of the names
      const int w = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      struct stat ws {};
      int wrote = w < 0 ? errno : 0;
      if (w >= 0 && (::fstat(w, &ws) != 0 || ws.st_dev != st.st_dev || ws.st_ino != st.st_ino))
        wrote = ESTALE;
      if (wrote == 0)
        wrote = Overwrite(w, journal.Bytes, st.st_size);
      if (w >= 0)
        ::close(w);
      if (wrote != 0) {
        unfinished = journal.Bytes;
        continue;
      }
    }
    ::unlink(place.c_str());
    SyncFolder(SplitPath(place).first);
  }
  return unfinished;
}

// The in-place rewrite described above.
void WriteInPlace(const std::string &fileName, const std::string &target, const std::string &bytes);
#endif

std::atomic<bool> UnnamedTemporaries{true};

#if defined(O_TMPFILE) && !defined(_WIN32)
// Gives an unnamed file (O_TMPFILE) its name: the target's own when there is no target yet,
// otherwise a temporary one that then replaces the target. False when this system cannot link
// it (no /proc, say); the caller then goes the named way.
bool LinkUnnamed(TOpenFile &file, const TFolder &folder, const std::string &name,
                 const std::string &prefix, bool exists, const std::string &fileName) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.Fd);
  const auto link = [&](const std::string &to) {
    const std::string at = folder.At(to);
    if (::linkat(AT_FDCWD, self.c_str(), folder.Fd, at.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(file.Fd, "", folder.Fd, at.c_str(), AT_EMPTY_PATH) == 0)
      return 0;
    return errno;
  };
  if (!exists) {
    const int err = link(name);
    if (err == 0) {
      if (file.Close() != 0)
        FailSave(fileName, errno);
      return true;
    }
    if (err != EEXIST)
      return false;
  }
  for (unsigned attempt = 0; attempt < 100 && file.Name.empty(); ++attempt) {
    const std::string temp = TempName(prefix, attempt);
    const int err = link(temp);
    if (err == 0)
      file.Name = temp;
    else if (err != EEXIST)
      return false;
  }
  if (file.Name.empty())
    return false;
  if (file.Close() != 0)
    FailSave(fileName, errno);
  if (const int err = folder.Rename(file.Name, name); err != 0)
    FailSave(fileName, err);
  file.Name.clear();
  return true;
}
#endif
} // namespace

std::string ReadFileStart(const std::string &fileName, std::size_t size) {
  const int fd = OpenFile(fileName.c_str(), kReadFlags);
  if (fd < 0)
    throw FileError("открыть", fileName, errno);

  TStat st{};
  if (StatFile(fd, &st) != 0) {
    const int err = errno;
    CloseFile(fd);
    throw FileError("открыть", fileName, err);
  }
  if (S_ISDIR(st.st_mode)) {
    CloseFile(fd);
    throw FileError("открыть", fileName, EISDIR);
  }
  if (!S_ISREG(st.st_mode)) {
    CloseFile(fd);
    throw FileError("открыть", fileName, "это не обычный файл");
  }
#ifndef _WIN32
  // A rewrite in place that a kill cut short is finished (or dropped) before the file is read.
  if (char *real = ::realpath(fileName.c_str(), nullptr)) {
    const std::optional<std::string> unfinished = SettleJournals(fd, real);
    std::free(real);
    if (unfinished) {
      CloseFile(fd);
      return unfinished->substr(0, size);
    }
  }
#endif

  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const long long n = ReadSome(fd, bytes.data() + got, size - got);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      const int err = errno;
      CloseFile(fd);
      throw FileError("прочитать", fileName, err);
    }
    if (n == 0)
      break;
    got += static_cast<std::size_t>(n);
  }
  CloseFile(fd);
  bytes.resize(got);
  return bytes;
}

void SetUnnamedTemporaries(bool allowed) { UnnamedTemporaries = allowed; }

void RemoveGameTemporaries(const std::string &folder) { RemoveStaleTemporaries(folder, ""); }

namespace {

// How a write goes: a player's file follows its links and may be rewritten in place; the game's
// own journal takes neither way.
struct TWay {
  bool FollowLinks = true;
  bool InPlace = true;
  const std::function<void()> *BeforeReplace = nullptr;
};

void Write(const std::string &fileName, const std::string &bytes, unsigned newFileMode,
           const TWay &way) {
  // A save kept elsewhere and linked in: the file behind the link is what gets replaced.
  TTarget found{fileName};
  if (way.FollowLinks)
    found = FindTarget(fileName);
#ifndef _WIN32
  else
    found.Exists = ::lstat(fileName.c_str(), &found.Old) == 0;
#endif
  const std::string &target = found.Path;
  const bool exists = found.Exists;
  const TStat &old = found.Old;
  if (exists && S_ISDIR(old.st_mode))
    FailSave(fileName, EISDIR);
  const bool regular = exists && S_ISREG(old.st_mode);
  // Replacing by rename would pass over a write-protected file that an in-place rewrite
  // refuses; keep refusing it.
  if (exists && way.FollowLinks && !Writable(target.c_str()))
    FailSave(fileName, errno);
  const auto beforeReplace = [&] {
    if (way.BeforeReplace)
      (*way.BeforeReplace)();
  };
#ifndef _WIN32
  // A new file in its place would split it from its other names.
  if (way.InPlace && regular && old.st_nlink > 1) {
    beforeReplace();
    return WriteInPlace(fileName, target, bytes);
  }
  // A rewrite in place that a kill cut short is finished first: the file is about to be
  // replaced whole, and its journal must not outlive it.
  if (way.InPlace && regular) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      SettleJournals(fd, target);
      ::close(fd);
    }
  }
#endif

#ifdef _WIN32
  static_cast<void>(newFileMode);
  const int tempMode = kNewFileMode;
#else
  // The temporary is never more open than the file it replaces.
  const mode_t tempMode = regular ? old.st_mode & 0777 : static_cast<mode_t>(newFileMode & 0777);
#endif
  const auto [folderPath, name] = SplitPath(target);
  const std::string prefix = TempPrefix(name);
  if (!CleanTargets.Take(target))
    RemoveStaleTemporaries(folderPath, prefix);
  const TFolder folder(folderPath);

  const auto fill = [&](int fd) {
    WriteAll(fd, bytes, fileName);
#ifndef _WIN32
    if (regular)
      KeepOwnerAndMode(fd, old, fileName);
#endif
    if (SyncFile(fd) != 0)
      FailSave(fileName, errno);
  };

#if defined(O_TMPFILE) && !defined(_WIN32)
  if (UnnamedTemporaries) {
    TOpenFile unnamed(&folder);
    unnamed.Fd =
        ::openat(folder.Fd, folder.At(".").c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, tempMode);
    if (unnamed.Fd >= 0) {
      fill(unnamed.Fd);
      beforeReplace();
      if (LinkUnnamed(unnamed, folder, name, prefix, exists, fileName)) {
        folder.Sync();
        CleanTargets.Add(target);
        return;
      }
    }
  }
#endif

  TOpenFile temp(&folder);
  int err = EEXIST;
  for (unsigned attempt = 0; attempt < 100 && temp.Fd < 0 && err == EEXIST; ++attempt) {
    const std::string tempName = TempName(prefix, attempt);
    temp.Fd = folder.Create(tempName, tempMode);
    if (temp.Fd >= 0)
      temp.Name = tempName;
    else
      err = errno;
  }
  if (temp.Fd < 0) {
    // A folder where no new file may be created, holding a file that may be rewritten.
    if ((err == EACCES || err == EPERM) && regular && way.InPlace) {
      beforeReplace();
      return WriteInPlace(fileName, target, bytes);
    }
    if (err == ENOENT)
      throw FileError("сохранить", fileName, "папка не найдена");
    FailSave(fileName, err);
  }
  fill(temp.Fd);
  if (temp.Close() != 0)
    FailSave(fileName, errno);
  beforeReplace();
  if (const int renamed = folder.Rename(temp.Name, name); renamed != 0)
    FailSave(fileName, renamed);
  temp.Name.clear();
  folder.Sync();
  CleanTargets.Add(target);
}

#ifdef _WIN32
// Without hard links or folders closed for new files in the game's reach, only a file that may
// not be replaced comes here: it is written over, never emptied first.
void WriteInPlace(const std::string &fileName, const std::string &target,
                  const std::string &bytes) {
  TOpenFile file;
  file.Fd = OpenFile(target.c_str(), kRewriteFlags);
  if (file.Fd < 0)
    FailSave(fileName, errno);
  WriteAll(file.Fd, bytes, fileName);
  if (_chsize_s(file.Fd, static_cast<long long>(bytes.size())) != 0 || SyncFile(file.Fd) != 0 ||
      file.Close() != 0)
    FailSave(fileName, errno);
}
#else
void WriteInPlace(const std::string &fileName, const std::string &target,
                  const std::string &bytes) {
  TOpenFile file;
  file.Fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file.Fd < 0 && errno == EACCES)
    file.Fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file.Fd < 0)
    FailSave(fileName, errno);
  struct stat st {};
  if (::fstat(file.Fd, &st) != 0)
    FailSave(fileName, errno);
  if (!S_ISREG(st.st_mode))
    throw FileError("сохранить", fileName, "это не обычный файл");
  // A journal that an earlier kill left in the other place would otherwise outlive this one.
  SettleJournals(file.Fd, target);

  const std::string journalText = EncodeJournal(st, target, bytes);
  const std::string besideFolder = SplitPath(target).first;
  std::string journal;
  // Beside the file where its folder takes one, else in the state folder, made only then.
  for (const bool beside : {true, false}) {
    const std::string folder =
        beside ? (::access(besideFolder.c_str(), W_OK | X_OK) == 0 ? besideFolder : std::string())
               : GameStateFolder(true);
    if (folder.empty())
      continue;
    try {
      Write(JoinPath(folder, JournalName(st)), journalText, 0600,
            {.FollowLinks = false, .InPlace = false});
      journal = JoinPath(folder, JournalName(st));
      break;
    } catch (const TFileError &) {
      // the next place, if there is one
    }
  }
  if (journal.empty())
    throw FileError("сохранить", fileName,
                    "файл можно только перезаписать на месте, а журнал для этого сохранить "
                    "негде (ни рядом с ним, ни в папке состояния игры)");

  // What the file held, to put back should the rewrite itself fail.
  std::string before;
  const bool known = ReadBack(file.Fd, st.st_size, &before);
  if (const int err = Overwrite(file.Fd, bytes, st.st_size); err != 0) {
    // The old content back and the journal gone; where even that fails, the journal stays and
    // the next read finishes the new content.
    if (known && Overwrite(file.Fd, before, static_cast<off_t>(bytes.size())) == 0) {
      ::unlink(journal.c_str());
      SyncFolder(SplitPath(journal).first);
    }
    FailSave(fileName, err);
  }
  if (file.Close() != 0)
    FailSave(fileName, errno);
  ::unlink(journal.c_str());
  SyncFolder(SplitPath(journal).first);
}
#endif

} // namespace

void WriteFileAtomic(const std::string &fileName, const std::string &bytes, unsigned newFileMode,
                     const std::function<void()> &beforeReplace) {
  // A save that could not be opened again is refused before it is made, as the load would
  // refuse it: the folder's own handle reaches names that the whole path cannot.
#ifdef PATH_MAX
  if (fileName.size() >= PATH_MAX)
    FailSave(fileName, ENAMETOOLONG);
#endif
  TWay way;
  if (beforeReplace)
    way.BeforeReplace = &beforeReplace;
  Write(fileName, bytes, newFileMode, way);
}

#ifndef _WIN32
namespace {
// A folder of the user's own, inside a base folder that is there: the folders of inside created
// with mode 700 where missing; "" when the result is not a real folder (a link, say) or belongs
// to somebody else.
std::string OwnFolder(const std::string &base, const std::string &inside, bool create) {
  struct stat st {};
  if (base.empty() || base.front() != '/' || ::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "";
  std::string path = JoinPath(base, inside);
  if (create)
    for (std::size_t slash = inside.find('/');; slash = inside.find('/', slash + 1)) {
      ::mkdir(JoinPath(base, inside.substr(0, slash)).c_str(), 0700);
      if (slash == std::string::npos)
        break;
    }
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return "";
  return path;
}
} // namespace

std::string GameStateFolder(bool create) {
  // The state folder itself may be missing yet, as the folder above it may not.
  if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    const auto [above, name] = SplitPath(state);
    return name.empty() ? OwnFolder(above, "quillo", create)
                        : OwnFolder(above, name + "/quillo", create);
  }
  const char *home = std::getenv("HOME");
  return OwnFolder(home ? home : "", ".local/state/quillo", create);
}
#else
std::string GameStateFolder(bool) { return ""; }
#endif
