// Where the game's pictures ("big/love.jpg", ...) are found: the working folder first, then
// beside the program, then the installed data folders.
#pragma once

#include <QString>
#include <QStringList>

// Adds a folder to search after the standard ones (the program adds its installed data folder).
void AddPictureFolder(const QString &folder);
// The folders searched, in order.
QStringList PictureFolders();
// The full path of the first existing file, or an empty string.
QString FindPicture(const QString &relative);
