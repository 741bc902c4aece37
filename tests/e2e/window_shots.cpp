// window_shots: every window of the game, its message boxes, a menu, the pop-up list of a combo
// box and a tooltip, each opened as the game opens it and drawn into a PNG of the folder given
// (NAME.png, the client area without the window manager's frame). The program starts as the
// game does, with the same look, so that a desktop's theme acts on it as on the game.
// Usage: window_shots FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QtPlugin>
#include <cstdio>
#include <functional>

#include "about_window.h"
#include "action_panel.h"
#include "add_action_dialog.h"
#include "advice_window.h"
#include "forecast_module.h"
#include "forecast_window.h"
#include "help_window.h"
#include "look.h"
#include "main_window.h"
#include "message_boxes.h"
#include "options_window.h"
#include "pictures.h"
#include "plan_window.h"
#include "program_settings.h"
#include "rating_window.h"
#include "record_book.h"
#include "results_window.h"
#include "scroll_text.h"
#include "start_dialog.h"
#include "student.h"
#include "tip_window.h"

Q_IMPORT_PLUGIN(TForecastPlugin)

namespace {

QString Folder;
int Failures = 0;

void Fail(const QString &what) {
  std::fprintf(stderr, "window_shots: %s\n", qPrintable(what));
  ++Failures;
}

QSet<QWidget *> VisibleWindows() {
  QSet<QWidget *> r;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible())
      r.insert(w);
  return r;
}

// Lets the window be shown and drawn, and the events a theme queues be handled. A window that
// takes the keyboard is shot once it has it: its focused control is drawn with its focus frame,
// whenever the window manager gets round to activating it.
void Settle(QWidget &w) {
  if (!QTest::qWaitForWindowExposed(&w))
    Fail(QStringLiteral("%1 was never shown").arg(w.objectName()));
  const Qt::WindowType type = w.windowType();
  if ((type == Qt::Window || type == Qt::Dialog) && !QTest::qWaitForWindowActive(&w))
    Fail(QStringLiteral("%1 never took the keyboard").arg(w.objectName()));
  QTest::qWait(250);
}

void Save(QWidget &w, const QString &name) {
  // Scrolling credits at their opening picture, whatever the time the window took to settle.
  for (TScrollText *credits : w.findChildren<TScrollText *>())
    credits->Restart();
  if (!w.grab().save(Folder + QLatin1Char('/') + name + QStringLiteral(".png")))
    Fail(QStringLiteral("%1.png could not be written").arg(name));
}

void Reject(QWidget *w) {
  if (auto *d = qobject_cast<QDialog *>(w))
    d->reject();
  else
    w->close();
}

// Runs `open`, which may wait in a modal window of its own, and shoots the window it opens
// (the first visible top-level window that was not there before; `pick` narrows that down),
// then ends it with `close`.
void Shoot(
    const QString &name, const std::function<void()> &open,
    const std::function<void(QWidget *)> &close = Reject,
    const std::function<bool(QWidget *)> &pick = [](QWidget *) { return true; }) {
  const QSet<QWidget *> before = VisibleWindows();
  bool done = false;
  QTimer poll;
  poll.setInterval(50);
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget *w : VisibleWindows())
      if (!before.contains(w) && pick(w)) {
        poll.stop();
        Settle(*w);
        Save(*w, name);
        close(w);
        done = true;
        return;
      }
    if (waited.elapsed() > 20000) {
      poll.stop();
      Fail(name + QStringLiteral(": no window opened"));
      for (QWidget *w : VisibleWindows())
        if (!before.contains(w)) {
          Fail(QStringLiteral("left open: %1").arg(QLatin1String(w->metaObject()->className())));
          Reject(w);
        }
      done = true;
    }
  });
  poll.start();
  open();
  while (!done)
    QTest::qWait(20);
  QTest::qWait(100);
}

void Press(QWidget *w, const char *button) {
  if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(button)))
    b->click();
  else
    Reject(w);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: window_shots FOLDER\n");
    return 2;
  }
  UseRussianLocale();
  QApplication app(argc, argv);
  UseGameLook();
  SetProgramNames();
  // A caret that never blinks: drawn on every shot alike.
  QApplication::setCursorFlashTime(0);
  QApplication::setQuitOnLastWindowClosed(false);
  Folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(Folder);
  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path()))
    return 2;
  QTranslator qtRussian;
  if (qtRussian.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtRussian);

  AddPictureFolder(QStringLiteral(QO_PICTURES));

  TFMain main;
  main.Sounds() = {};
  main.Student().Seed(20270103);
  main.Student().NewGame();
  main.ShowAndPaint();
  QApplication::setWindowIcon(ApplicationIcon());
  main.CreateWindows();
  main.Student().NoTip = 1; // the tip is shot on its own

  // No game hour passes while the windows are shot: the first tick after the start dialog would
  // play one at once.
  main.Clock().stop();
  Shoot(
      QStringLiteral("start"), [&] { main.Present(); }, [](QWidget *w) { Press(w, "bOk"); });
  Settle(main);
  Save(main, QStringLiteral("main"));

  Shoot(
      QStringLiteral("panel"), [&] { main.ToggleActionPanel(); },
      [&](QWidget *) { main.ToggleActionPanel(); });
  Shoot(QStringLiteral("options"), [&] { main.ShowOptions(); });
  Shoot(QStringLiteral("rating"), [&] { main.ShowRatingTable(); });
  Shoot(QStringLiteral("record_book"), [&] { main.ShowRecordBook(); });
  Shoot(QStringLiteral("about"), [&] { main.ShowAbout(); });
  Shoot(QStringLiteral("help"), [&] { main.ShowHelp(); });
  Shoot(QStringLiteral("results"), [&] { main.Windows().Result->show(); });
  Shoot(QStringLiteral("tip"), [&] { main.Windows().Tip->show(); });

  main.ShowPlan();
  Settle(*main.Windows().Plan);
  Save(*main.Windows().Plan, QStringLiteral("plan"));
  Shoot(QStringLiteral("add_action"), [&] { main.Windows().AddAction->ExecFor(1); });
  // The start hours' list, and the tooltip of the action chosen, in the same dialog.
  Shoot(
      QStringLiteral("combo_list"),
      [&] {
        QTimer::singleShot(0, [&] {
          if (auto *combo =
                  main.Windows().AddAction->findChild<QComboBox *>(QStringLiteral("BeginTime")))
            combo->showPopup();
        });
        main.Windows().AddAction->ExecFor(1);
      },
      [&](QWidget *w) {
        w->hide();
        main.Windows().AddAction->reject();
      },
      [](QWidget *w) { return !w->inherits("QDialog"); });
  Shoot(
      QStringLiteral("tooltip"),
      [&] {
        // Choosing shows the tooltip only once the dialog is on screen.
        QTimer::singleShot(300, [&] { main.Windows().AddAction->ChooseAction(); });
        main.Windows().AddAction->ExecFor(1);
      },
      [&](QWidget *) {
        QToolTip::hideText();
        main.Windows().AddAction->reject();
      },
      [](QWidget *w) { return w->inherits("QLabel"); });

  // The adviser's answer to a short search.
  TAdviceRequest quick;
  quick.Runs = 4;
  quick.Rounds = 2;
  quick.Candidates = 2;
  quick.StallRounds = 2;
  quick.Threads = 1;
  bool answered = false;
  Shoot(
      QStringLiteral("advice"),
      [&] {
        auto *advice = new TFAdvice(main.Student(), quick, main.Windows().Plan);
        advice->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(advice, &TFAdvice::Finished, [&] { answered = true; });
        advice->open();
      },
      Reject, [&](QWidget *) { return answered; });
  main.Windows().Plan->hide();

  // The forecast once it has come in.
  Shoot(
      QStringLiteral("forecast"), [&] { main.ShowForecast(); }, Reject,
      [](QWidget *w) {
        auto *f = qobject_cast<TFForecast *>(w);
        return f && f->Shown().Runs > 0;
      });

  // The message boxes, the save question among them.
  Shoot(QStringLiteral("box_info"), [&] { ShowInfo(&main, QStringLiteral("Началась сессия")); });
  Shoot(QStringLiteral("box_error"),
        [&] { ShowError(&main, QStringLiteral("Файл не открылся: нет прав на чтение.")); });
  Shoot(QStringLiteral("box_message"),
        [&] { ShowMessage(&main, QStringLiteral("Студент проснулся.")); });
  // Asked while a game that has been played runs.
  main.Student().Played = 1;
  main.Clock().start();
  Shoot(QStringLiteral("box_save"), [&] { main.NewGame(); });
  main.Clock().stop();
  Shoot(QStringLiteral("box_game_over"),
        [&] { AskAfterGameOver(&main, QStringLiteral("Игра окончена. Начать новую игру?")); });

  // A menu of the menu bar, and the pop-up menu of the tray and the window.
  Shoot(
      QStringLiteral("menu"),
      [&] {
        const QList<QAction *> menus = main.menuBar()->actions();
        if (!menus.isEmpty() && menus.first()->menu())
          menus.first()->menu()->popup(main.mapToGlobal(QPoint(0, 0)));
      },
      [](QWidget *w) { w->close(); });
  Shoot(
      QStringLiteral("tray_menu"),
      [&] {
        if (auto *menu = main.findChild<QMenu *>(QStringLiteral("TrayMenu")))
          menu->popup(main.mapToGlobal(QPoint(20, 40)));
      },
      [](QWidget *w) { w->close(); });

  return Failures == 0 ? 0 : 1;
}
