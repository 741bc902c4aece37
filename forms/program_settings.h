// What belongs to the program rather than to the student: its names, its language and the
// settings kept with the platform's settings (QSettings), never in the save record.
#pragma once

#include <QString>

// Organisation and application names as the desktop entry org.quillo.Quillo gives them; the
// settings live under them. Call once the application object exists.
void SetProgramNames();

// Qt's own dialogs (the file dialogs) show dates, sizes and numbers by the system locale,
// which Qt reads from the environment once. Call before the application object is created:
// the game then speaks Russian there too, while the environment is left as it was for the
// C library and for any program started from the game.
void UseRussianLocale();

struct TProgramSettings {
  bool TrayMessages = false; // "Выводить сообщения из трея": desktop notifications

  // A settings file that is no regular file, or larger than this, is not read: the defaults
  // stand, a warning goes to stderr, and the next Save replaces it.
  static constexpr qint64 kMostBytes = 64 * 1024;
  static QString FileName();

  void Load();
  void Save();

private:
  bool FIgnored = false;
};
