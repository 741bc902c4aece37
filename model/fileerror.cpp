/*
 * Reads the start of a file and replaces whole files so that a failed write leaves the old content
 * in place. Thin wrappers hide the differences between the Windows and POSIX calls, and both
 * public operations report trouble by throwing a TFileError built from errno. Saving writes a
 * temporary file beside the target, syncs and closes it, and only then renames it over the target;
 * that order is what protects the old file.
 */
#include "fileerror.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>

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
// Binary mode stops the Windows runtime from translating line ends and treating Ctrl-Z as end of
// file, which would alter the bytes.
constexpr int kReadFlags = _O_RDONLY | _O_BINARY;
constexpr int kCreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;
int OpenFile(const char *name, int flags, int mode = 0) { return _open(name, flags, mode); }
long long ReadSome(int fd, char *buf, std::size_t n) {
  // _read takes an unsigned count and returns an int, so a call is capped at 1 GiB; the caller's
  // loop fetches the rest.
  return _read(fd, buf, static_cast<unsigned>(n > 1u << 30 ? 1u << 30 : n));
}
long long WriteSome(int fd, const char *buf, std::size_t n) {
  return _write(fd, buf, static_cast<unsigned>(n > 1u << 30 ? 1u << 30 : n));
}
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
int RemoveFile(const char *name) { return _unlink(name); }
using TStat = struct _stat64;
int StatFile(int fd, TStat *st) { return _fstat64(fd, st); }
#ifndef S_ISDIR
#define S_ISDIR(m) (((m)&_S_IFMT) == _S_IFDIR)
#endif
#ifndef S_ISREG
#define S_ISREG(m) (((m)&_S_IFMT) == _S_IFREG)
#endif
#else
// O_NONBLOCK only keeps a FIFO picked by mistake from blocking the open; regular files ignore it.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
// O_EXCL makes the open fail with EEXIST when the name is taken, so an existing file is never
// opened for writing.
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
// The umask (and a default ACL) then give the temporary file what a new file would get.
constexpr mode_t kNewFileMode = 0666;
int OpenFile(const char *name, int flags, mode_t mode = 0) { return ::open(name, flags, mode); }
long long ReadSome(int fd, char *buf, std::size_t n) { return ::read(fd, buf, n); }
long long WriteSome(int fd, const char *buf, std::size_t n) { return ::write(fd, buf, n); }
int SyncFile(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }
int RemoveFile(const char *name) { return ::unlink(name); }
using TStat = struct stat;
int StatFile(int fd, TStat *st) { return ::fstat(fd, st); }
#endif

std::string Reason(int err) {
  switch (err) {
  case ENOENT:
    return "файл не найден";
  case EACCES:
  case EPERM:
    return "доступ запрещён";
  case EROFS:
    return "диск доступен только для чтения";
  case ENOSPC:
    return "на диске нет места";
#ifdef EDQUOT
  case EDQUOT:
    return "превышена дисковая квота";
#endif
  case EFBIG:
    return "файл слишком велик";
  case EISDIR:
    return "это папка, а не файл";
  case ENOTDIR:
    return "часть пути не является папкой";
  case ENAMETOOLONG:
    return "слишком длинное имя файла";
#ifdef ELOOP
  case ELOOP:
    return "слишком много символических ссылок";
#endif
  case EIO:
    return "ошибка ввода-вывода";
  case EBUSY:
    return "файл занят";
#ifdef ETXTBSY
  case ETXTBSY:
    return "файл занят";
#endif
  case EEXIST:
    return "файл уже существует";
  case EMFILE:
  case ENFILE:
    return "открыто слишком много файлов";
  case ENOMEM:
    return "не хватает памяти";
  case EINVAL:
    return "недопустимое имя файла или операция";
  case EXDEV:
    return "файл нельзя перенести на другой диск";
  default:
    return "системная ошибка " + std::to_string(err);
  }
}

#ifndef _WIN32
// Folder part of a path, for syncing after the rename: "a.sav" gives ".", "/a.sav" gives "/" and
// "/x/a.sav" gives "/x".
std::string FolderOf(const std::string &fileName) {
  const auto slash = fileName.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return fileName.substr(0, slash);
}
#endif

// A temporary name next to the target, unique enough for O_EXCL to settle the rest.
std::string TempName(const std::string &fileName, unsigned attempt) {
  // Atomic, so calls from several threads draw different counter values even at the same clock
  // reading.
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t x =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t{attempt} << 48) ^
      reinterpret_cast<std::uintptr_t>(&fileName);
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = fileName + ".tmp";
  for (int i = 0; i < 6; ++i) {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // sizeof counts the closing zero byte; subtracting 1 leaves the 62 letters and digits to
    // choose from.
    name += kChars[x % (sizeof kChars - 1)];
  }
  return name;
}

[[noreturn]] void FailSave(const std::string &fileName, int err) {
  throw FileError("сохранить", fileName, err);
}

} // namespace

TFileError FileError(const std::string &what, const std::string &fileName, int err) {
  return FileError(what, fileName, Reason(err));
}

TFileError FileError(const std::string &what, const std::string &fileName,
                     const std::string &reason) {
  return TFileError("Не удалось " + what + " файл «" + fileName + "»: " + reason);
}

// Returns at most size bytes, fewer when the file is shorter: asking for 100 from a 40-byte file
// gives a string of 40.
std::string ReadFileStart(const std::string &fileName, std::size_t size) {
  const int fd = OpenFile(fileName.c_str(), kReadFlags);
  if (fd < 0)
    throw FileError("открыть", fileName, errno);

  TStat st{};
  if (StatFile(fd, &st) != 0) {
    // Saved first, because closing the file may overwrite errno.
    const int err = errno;
    CloseFile(fd);
    throw FileError("открыть", fileName, err);
  }
  // POSIX lets a folder be opened for reading, so it is turned away here with a clear reason.
  if (S_ISDIR(st.st_mode)) {
    CloseFile(fd);
    throw FileError("открыть", fileName, EISDIR);
  }
  if (!S_ISREG(st.st_mode)) {
    CloseFile(fd);
    throw FileError("открыть", fileName, "это не обычный файл");
  }

  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const long long n = ReadSome(fd, bytes.data() + got, size - got);
    if (n < 0) {
      // A signal interrupted the call before any data came; nothing is lost by asking again.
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

void WriteFileAtomic(const std::string &fileName, const std::string &bytes) {
  // Replacing by rename would pass over a write-protected file that an in-place rewrite
  // refuses; keep refusing it.
#ifdef _WIN32
  if (_access(fileName.c_str(), 0) == 0 && _access(fileName.c_str(), 2) != 0)
    FailSave(fileName, errno);
#else
  if (::access(fileName.c_str(), F_OK) == 0 && ::access(fileName.c_str(), W_OK) != 0)
    FailSave(fileName, errno);
#endif

  // Closed and removed on every way out except a completed rename.
  struct TTempFile {
    std::string Name;
    // -1 means there is nothing to close. Name is filled only after a successful open, so the
    // destructor cannot delete a file that this call did not create.
    int Fd = -1;
    bool Renamed = false;
    ~TTempFile() {
      if (Fd >= 0)
        CloseFile(Fd);
      if (!Renamed && !Name.empty())
        RemoveFile(Name.c_str());
    }
  } temp;

  // Only a name already taken leads to another try; other errors end the save at once. ENOENT
  // while creating a file points to the folder, hence its own message.
  for (unsigned attempt = 0; attempt < 100 && temp.Fd < 0; ++attempt) {
    const std::string name = TempName(fileName, attempt);
    temp.Fd = OpenFile(name.c_str(), kCreateFlags, kNewFileMode);
    if (temp.Fd >= 0)
      temp.Name = name;
    else if (errno == ENOENT)
      throw FileError("сохранить", fileName, "папка не найдена");
    else if (errno != EEXIST)
      FailSave(fileName, errno);
  }
  if (temp.Fd < 0)
    FailSave(fileName, EEXIST);

  // A write may accept only part of the data, so the loop goes on from the first byte not yet
  // written.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long long n = WriteSome(temp.Fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      FailSave(fileName, errno);
    // Zero bytes accepted is treated as a full disk; otherwise the loop could spin forever.
    if (n == 0)
      FailSave(fileName, ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  // Data must reach the disk before the rename, or a power cut could leave the target's name on an
  // incomplete file.
  if (SyncFile(temp.Fd) != 0)
    FailSave(fileName, errno);
  const int closed = CloseFile(temp.Fd);
  // Cleared before the result is tested, so that the destructor does not close the descriptor a
  // second time when FailSave throws.
  temp.Fd = -1;
  if (closed != 0)
    FailSave(fileName, errno);

  std::error_code ec;
  std::filesystem::rename(temp.Name, fileName, ec);
  // The system's own code is mapped to its generic errno equivalent, which is what Reason
  // understands.
  if (ec)
    FailSave(fileName, ec.default_error_condition().value());
  temp.Renamed = true;

#ifndef _WIN32
  // Makes the rename itself durable. It has already taken effect, so a folder that cannot be
  // synced (some file systems refuse) is no reason to report the save as failed.
  const int dir = ::open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#endif
}
