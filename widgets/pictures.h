// Where the game's pictures ("big/love.jpg", ...) are found: the working folder first, then
// beside the program, then the installed data folders.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// Adds a folder to search after the standard ones (the program adds its installed data folder).
void AddPictureFolder(const QString &folder);
// The folders searched, in order.
QStringList PictureFolders();
// The full path of the first existing file, or an empty string.
QString FindPicture(const QString &relative);

// A PNG read as PNG and nothing else: even with the format named, a reader that may guess the
// format loads every image plugin to ask it first.
QImage LoadPng(const QString &path);

// A picture of the resources decoded once for the screen it is shown on: NAME@2x.EXT where the
// device pixel ratio is above 1 and that file is there, else NAME.EXT; the pixmap carries the
// ratio, so it is drawn at its own size without scaling. PNGs are read as PNG, so that no image
// plugin is loaded to find out what they are; JPEGs go through LoadJpeg. Null when missing.
QPixmap ScreenPixmap(const QString &path, qreal ratio);
// The same as the one picture of an icon.
QIcon ScreenIcon(const QString &path, qreal ratio);
// A JPEG decoded at the size it is shown at (logical size times the ratio), carrying the ratio.
QPixmap JpegPixmap(const QString &file, QSize shown, qreal ratio);
// The application's icon from its PNGs of the window icon sizes, read as PNG.
QIcon ApplicationIcon();
