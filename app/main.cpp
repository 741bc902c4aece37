// qo: the game Quillo.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "command_line.h"
#include "look.h"
#include "main_window.h"
#include "one_game.h"
#include "pictures.h"
#include "program_settings.h"

namespace {

// Where the game has no display to open its window on it says so in both languages and ends
// with an error, instead of Qt's abort.
void SayNoDisplay(const char *whyRu, const char *whyEn) {
  std::fprintf(stderr,
               "Нет дисплея: %s. Запустите игру в терминале рабочего стола, по SSH — через "
               "ssh -X, или укажите дисплей в DISPLAY.\n"
               "No display: %s. Start the game in a terminal on the desktop, over SSH through "
               "ssh -X, or name the display in DISPLAY.\n",
               whyRu, whyEn);
}

QtMessageHandler qtMessageHandler = nullptr;

// While the application starts, Qt's fatal message is that of a platform that could not start:
// a display that does not answer, or none that Qt can use.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (type != QtFatalMsg) {
    qtMessageHandler(type, context, text);
    return;
  }
  SayNoDisplay("не удалось открыть окно на дисплее, названном в DISPLAY или WAYLAND_DISPLAY",
               "no window could be opened on the display named in DISPLAY or WAYLAND_DISPLAY");
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char **argv) {
  // With arguments the program is a command for the terminal: no window, no game.
  if (IsCommand(argc, argv))
    return RunCommand(argc, argv);

  // On a Wayland session the game asks for XWayland: window placement beside the main window,
  // the tray and the taskbar entries are X11's. A player's own QT_QPA_PLATFORM still wins, and
  // without XWayland (no DISPLAY) Qt's Wayland platform is used as it is.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");

  // Without a display Qt would abort; the game says what to do instead.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    SayNoDisplay("игре нужен графический рабочий стол, а ни DISPLAY, ни WAYLAND_DISPLAY не заданы",
                 "the game needs a graphical desktop, and neither DISPLAY nor WAYLAND_DISPLAY "
                 "is set");
    return EXIT_FAILURE;
  }
  // Every picture goes to the X server through the connection, not shared memory: the shared
  // way answers each one with an event, and the blinking tray icon of an XEmbed tray, ten
  // pictures a second, would wake the game thrice a frame instead of once. The game's windows
  // are small enough for the difference in drawing to go unseen.
  if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
    qputenv("QT_XCB_NO_MITSHM", "1");

  UseRussianLocale();
  TOneGame::UseRuntimeFolder();
  qtMessageHandler = qInstallMessageHandler(NoDisplayHandler);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtMessageHandler);
  UseGameLook();
  SetProgramNames();
  // The game lives on in the tray with no window shown; only the main window's close ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  // A second start in the same folder brings the running game forward and ends.
  TOneGame oneGame(QDir::currentPath());
  if (!oneGame.Claim())
    return 0;

  // Qt's own texts (Да, Нет, Отмена, the file dialogs) in Russian.
  QTranslator qtRussian;
  if (qtRussian.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtRussian);

  AddPictureFolder(QApplication::applicationDirPath() +
                   QStringLiteral("/" QO_DATADIR_FROM_PROGRAM));
  AddPictureFolder(QStringLiteral(QO_DATADIR));

  // The main window is on screen first; the rest follows before any input reaches it, and the
  // start dialog once the event loop runs.
  TFMain main;
  main.ShowAndPaint();
  QApplication::setWindowIcon(ApplicationIcon());
  main.CreateWindows();
  QObject::connect(&oneGame, &TOneGame::ShowRequested, &main, &TFMain::Restore);
  QTimer::singleShot(0, &main, &TFMain::Present);
  return QApplication::exec();
}
