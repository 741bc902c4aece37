/*
 * Turns picture names into files, and files into pixmaps and icons. FindPicture walks the folders
 * of PictureFolders, while the loaders take a path as given and do no search of their own.
 * Decoding goes through QImage first, and a picture that can't be read ends as a null or empty
 * result instead of an error.
 */
#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <utility>

#include "jpeg.h"

namespace {

QStringList &ExtraFolders() {
  // Built on the first call, so a folder can be added at any time, even during static
  // initialisation.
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
  // Drops later repeats only, so a folder keeps its earliest place in the search order.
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

QImage LoadPng(const QString &path) {
  if (!QFile::exists(path))
    return {};
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

namespace {

QImage Decode(const QString &path) {
  // The suffix test is case-sensitive, and any other ending is read as PNG.
  return path.endsWith(QLatin1String(".jpg")) ? LoadJpeg(path) : LoadPng(path);
}

} // namespace

QPixmap ScreenPixmap(const QString &path, qreal ratio) {
  QImage image;
  if (ratio > 1) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
      image = Decode(path.left(dot) + QLatin1String("@2x") + path.mid(dot));
      if (!image.isNull())
        image.setDevicePixelRatio(2);
    }
  }
  if (image.isNull())
    image = Decode(path);
  return QPixmap::fromImage(std::move(image));
}

QIcon ScreenIcon(const QString &path, qreal ratio) {
  const QPixmap pixmap = ScreenPixmap(path, ratio);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap JpegPixmap(const QString &file, QSize shown, qreal ratio) {
  const QSize size = (QSizeF(shown) * ratio).toSize();
  QImage image = LoadJpeg(file, size);
  if (image.isNull())
    return {};
  // The pixmap must have exactly this size to be drawn unscaled: 100x60 at ratio 1.5 needs 150x90
  // pixels.
  if (image.size() != size)
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  image.setDevicePixelRatio(ratio);
  return QPixmap::fromImage(std::move(image));
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int side : {16, 22, 32, 48, 64, 128}) {
    QImage image = LoadPng(QStringLiteral(":/icons/quillo-%1.png").arg(side));
    if (!image.isNull())
      icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return icon;
}
