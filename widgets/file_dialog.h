// The game's open and save dialogs: the desktop's own where the platform theme offers one,
// Qt's otherwise, with file sizes in Russian units there.
#pragma once

#include <QString>

class QWidget;

// The chosen file, or an empty name when the player cancelled. `proposal` is a file name or
// empty; a save dialog does not ask before an existing file is replaced.
QString ChooseFile(QWidget *parent, bool save, const QString &proposal, const QString &filter);

// "512 байт", "2,00 КиБ", "1,50 МиБ": a size as Qt's own file dialog shows it, in Russian.
QString RussianDataSize(qint64 bytes);
