// Window tests run real windows on the offscreen platform, in a folder of their own so that
// the automatic save, the rating file and the program's settings never touch the checkout or
// the player's home.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtPlugin>
#include <gtest/gtest.h>

#include "look.h"
#include "program_settings.h"

// The forecast window, a module beside the program in the game, is built into the tests.
Q_IMPORT_PLUGIN(TForecastPlugin)

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path()))
    return 2;
  // The program's settings and state go to the run's own folder, never the player's.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath("config")));
  qputenv("XDG_STATE_HOME", QFile::encodeName(work.filePath("state")));
  UseRussianLocale();
  QApplication app(argc, argv);
  // The windows in the game's face, as the game shows them.
  UseGameFont();
  SetProgramNames();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
