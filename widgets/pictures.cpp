#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QStringList &ExtraFolders() {
  static QStringList folders;
  return folders;
}

} // namespace

void AddPictureFolder(const QString &folder) {
  if (!folder.isEmpty() && !ExtraFolders().contains(folder))
    ExtraFolders().append(folder);
}

QStringList PictureFolders() {
  QStringList folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
  folders += QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
  folders += ExtraFolders();
  folders.removeDuplicates();
  return folders;
}

QString FindPicture(const QString &relative) {
  if (relative.isEmpty())
    return {};
  for (const QString &folder : PictureFolders()) {
    const QFileInfo f(QDir(folder).filePath(relative));
    if (f.isFile())
      return f.filePath();
  }
  return {};
}
