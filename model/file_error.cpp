/*
 * Builds the Russian messages for failed file and folder operations: Reason turns an errno value
 * into words, and the public functions put it after the operation and the name.
 */
#include "file_error.h"

#include <cerrno>

namespace {

// The system's reason for errno err, in Russian.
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
  // Not every platform defines this code, hence the guard; the same goes for ELOOP and ETXTBSY
  // below.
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
#ifdef ETXTBSY
  case ETXTBSY:
#endif
    return "файл занят";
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
    // Codes without wording of their own still reach the user as a number.
    return "системная ошибка " + std::to_string(err);
  }
}

} // namespace

// The caller passes errno as a value, so building the strings here cannot change the reason
// reported.
TFileError FileError(const std::string &what, const std::string &fileName, int err) {
  return FileError(what, fileName, Reason(err));
}

TFileError FileError(const std::string &what, const std::string &fileName,
                     const std::string &reason) {
  return TFileError("Не удалось " + what + " файл «" + fileName + "»: " + reason);
}

// Differs from FileError only in the noun, so what must be a verb that fits both, in the
// infinitive.
TFileError FolderError(const std::string &what, const std::string &folderName, int err) {
  return TFileError("Не удалось " + what + " папку «" + folderName + "»: " + Reason(err));
}
