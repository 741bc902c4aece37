/*
 * Drives a real main window through its student, menu actions, keys and clock, then reads back
 * what the labels, gauges, tray, message boxes and saved files show. The fixture's W is the window
 * and S() its student; Boxes collects the message boxes asked for and Answers holds the replies,
 * used in order. A modal window blocks the call that opens it, so the helper or zero-delay timer
 * that will answer it has to be set up before that call. Two tests, on picture lookup and on the
 * Russian locale, run without the fixture.
 */
#include "main_window_fixture.h"

namespace {

// Nothing is changed before the checks, so the expected values are those the fixture's start-up
// leaves behind.
TEST_F(MainWindowTest, ShowsTheNewStudentAfterStartUp) {
  EXPECT_EQ(W->windowTitle(), "Студент Бублик из КИТЕПа");
  const struct {
    const char *gauge;
    int value;
  } gauges[] = {{"GHappy", 90}, {"GFood", 90}, {"GBeer", 80}, {"GHmm", 60}, {"GHealth", 90}};
  for (const auto &g : gauges) {
    SCOPED_TRACE(g.gauge);
    EXPECT_EQ(Gauge(g.gauge)->Progress(), g.value);
    // The five starting levels, 60 to 90, all lie above the red limit of 30, so blue is expected
    // throughout.
    EXPECT_EQ(Gauge(g.gauge)->ForeColor(), QColor(0, 0, 0xFF));
  }
  const struct {
    const char *label;
    const char *text;
  } labels[] = {{"hours", "0:00"},
                {"State", "Спит"},
                {"lknowledge", "0"},
                {"lwas", "0"},
                {"llectsleep", "0"},
                {"llections", "0"},
                {"lmoney", "50"},
                {"ldolg", "0"},
                {"lcourse", "1"},
                {"lsemester", "1"},
                {"ldosession", "До сессии осталось"},
                {"days", "120 дней"},
                {"Date", "1 Сентября, Пятница"}};
  for (const auto &l : labels)
    EXPECT_EQ(Text(l.label), QString::fromUtf8(l.text)) << l.label;
  EXPECT_EQ(Picture(), "big/son_b.jpg");
  // Day 5 is the Friday that the Date label names in the table above.
  EXPECT_EQ(S().WeekDay, 5);

  auto *date = W->findChild<QLabel *>(QStringLiteral("Date"));
  // QRect::right() is the last pixel inside, so 1 is added to get the true edge. With a frame 290
  // wide the label has to end at 275, leaving a margin of 15 whatever the length of the date.
  EXPECT_EQ(date->geometry().right() + 1, W->frameGeometry().width() - 15);
  EXPECT_EQ(date->y(), 8);

  EXPECT_EQ(W->findChild<QWidget *>(QStringLiteral("ClientArea"))->size(), QSize(290, 362));
  // Equal minimum and maximum sizes are what stop the player from resizing the window.
  EXPECT_EQ(W->minimumSize(), W->maximumSize());
  EXPECT_TRUE(QFile::exists(InWorkFolder("autosave.qo")));

  // The hint's lines are parted by "\n\r", and the last one gives the gauges in the order happy,
  // food, beer, hmm, health. The levels 80 and 60 occur once each, so swapping either with another
  // gauge would show.
  EXPECT_EQ(W->Tray().Hint(), "Студент Бублик\n\rСпит\n\r90/90/80/60/90");
  // At rest only the game clock runs.
  EXPECT_TRUE(W->Clock().isActive());
  EXPECT_EQ(W->Clock().interval(), 1000);
  EXPECT_FALSE(W->Tray().Animate());
  EXPECT_FALSE(W->Tray().FrameTimerActive());
  EXPECT_TRUE(W->StartShown());
}

TEST_F(MainWindowTest, PaintsGaugesRedAtThirtyAndBelow) {
  const struct {
    // A pointer to the setter lets one loop drive all five gauges; it is called on the student
    // with .* below.
    void (TStudent::*set)(std::int32_t);
    const char *gauge;
  } gauges[] = {{&TStudent::SetHappy, "GHappy"},
                {&TStudent::SetFood, "GFood"},
                {&TStudent::SetBeer, "GBeer"},
                {&TStudent::SetHmm, "GHmm"},
                {&TStudent::SetHealth, "GHealth"}};
  const struct {
    int level;
    // 30 and 31 stand on either side of the limit, 0 and 100 at the ends. The order matters too: a
    // gauge starts blue at 90, then goes red, blue, red, blue, so each step has to change the
    // colour and a stale one is noticed.
    QColor colour;
  } cases[] = {{30, QColor(0xFF, 0, 0)},
               {31, QColor(0, 0, 0xFF)},
               {0, QColor(0xFF, 0, 0)},
               {100, QColor(0, 0, 0xFF)}};
  for (const auto &g : gauges)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(g.gauge) + " " + std::to_string(c.level));
      (S().*g.set)(c.level);
      EXPECT_EQ(Gauge(g.gauge)->Progress(), c.level);
      EXPECT_EQ(Gauge(g.gauge)->ForeColor(), c.colour);
    }
}

TEST_F(MainWindowTest, ShowsTheStateTextAndPictureOfEveryAction) {
  // Pictures are shared by groups of states: 1 to 6 love, 7, 8 and 10 raznoe, 11, 12 and 23
  // uchoba, 13 to 15 tyapnut, 16 to 19 halava_big, 20 to 22 dengi. State 9 alone has son_b; it is
  // the picture shown at start-up, and coming after 8 it has to be loaded afresh.
  const struct {
    int state;
    const char *text;
    const char *picture;
  } cases[] = {
      {1, "На вечерине", "big/love.jpg"},
      {2, "В гостях у экономики", "big/love.jpg"},
      {3, "Отрывается на дискаче в Реакторе", "big/love.jpg"},
      {4, "Гуляет по ночному Минску", "big/love.jpg"},
      {5, "Смотрит фильм в кинотеатре", "big/love.jpg"},
      {6, "Встречается с девушкой", "big/love.jpg"},
      {7, "Слушает музыку", "big/raznoe.jpg"},
      {8, "В интернете", "big/raznoe.jpg"},
      {9, "Спит", "big/son_b.jpg"},
      {10, "Лечится в больнице", "big/raznoe.jpg"},
      {11, "В библиотеке", "big/uchoba.jpg"},
      {12, "Переписывает конспект", "big/uchoba.jpg"},
      {13, "Пьёт пиво", "big/tyapnut.jpg"},
      {14, "Пьёт водку", "big/tyapnut.jpg"},
      {15, "Пьёт спирт", "big/tyapnut.jpg"},
      {16, "Кушает супчик у своего дружбана", "big/halava_big.jpg"},
      {17, "Кушает дома", "big/halava_big.jpg"},
      {18, "Моется у родственников", "big/halava_big.jpg"},
      {19, "Разговаривает с родителями", "big/halava_big.jpg"},
      {20, "Подрабатывает грузчиком", "big/dengi.jpg"},
      {21, "Просит денег у друга", "big/dengi.jpg"},
      {22, "Оддаёт долг", "big/dengi.jpg"},
      {23, "Сидит на парах", "big/uchoba.jpg"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.state);
    S().SetState(c.state);
    EXPECT_EQ(Text("State"), QString::fromUtf8(c.text));
    EXPECT_EQ(Picture(), QString::fromUtf8(c.picture));
  }
  // Picture() yields only a file name, so the label is asked as well whether it really holds an
  // image.
  EXPECT_FALSE(W->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
}

TEST_F(MainWindowTest, IdlingAfterThePartyShowsIdleTextAndPicture) {
  S().SetHour(12);
  // An assertion, because idling shows nothing new unless the party has really begun and changed
  // the text and picture first.
  ASSERT_TRUE(S().StartAction(1));
  EXPECT_EQ(Text("State"), "На вечерине");
  EXPECT_EQ(Picture(), "big/love.jpg");
  // The idle text is not in the table of states 1 to 23 above, which is why idling is reached here
  // through DoIdle.
  S().DoIdle();
  EXPECT_EQ(Text("State"), "Бездельничает");
  EXPECT_EQ(Picture(), "big/raznoe.jpg");
}

TEST_F(MainWindowTest, KeepsThePictureWhenTheNewOneIsMissingOrBroken) {
  // The rest of the test compares against this picture, so it has to be on show before anything is
  // removed.
  ASSERT_EQ(Picture(), "big/son_b.jpg");
  // The path is relative, so it is the copy in the working folder that goes. State 13 then asks
  // for a file that cannot be found, and the text has to change while the picture stays.
  ASSERT_TRUE(QFile::remove("big/tyapnut.jpg"));
  S().SetState(13);
  EXPECT_EQ(Text("State"), "Пьёт пиво");
  EXPECT_EQ(Picture(), "big/son_b.jpg");

  QFile broken("big/dengi.jpg");
  // The second kind of failure: the file is found and opens, but its contents cannot be decoded.
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("\xFF\xD8\xFF not a picture");
  // Closing flushes the buffered bytes to disk before SetState makes the window load the file.
  broken.close();
  S().SetState(20);
  EXPECT_EQ(Text("State"), "Подрабатывает грузчиком");
  EXPECT_EQ(Picture(), "big/son_b.jpg");
  // Keeping the old name is not enough: the failed load must not have blanked the label either.
  EXPECT_FALSE(W->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
}

TEST(PictureLookup, WorkingFolderFirstThenTheAddedFolders) {
  QTemporaryDir extra;
  ASSERT_TRUE(extra.isValid());
  AddPictureFolder(extra.path());
  // Opening a file for writing does not create its folder, so "big" has to be made first, here and
  // in the working folder.
  QDir(extra.path()).mkpath("big");
  // The temporary QFile creates an empty file and closes it at the end of the statement. Empty
  // files will do, as FindPicture is asked only where a name exists, not to load it.
  QFile(QDir(extra.path()).filePath("big/only_there.jpg")).open(QIODevice::WriteOnly);
  QFile(QDir(extra.path()).filePath("big/both.jpg")).open(QIODevice::WriteOnly);
  QDir().mkpath("big");
  QFile("big/both.jpg").open(QIODevice::WriteOnly);

  // both.jpg lies in the working folder and in the added one; the working folder's copy has to
  // win.
  EXPECT_EQ(FindPicture("big/both.jpg"), QDir::current().filePath("big/both.jpg"));
  EXPECT_EQ(FindPicture("big/only_there.jpg"), QDir(extra.path()).filePath("big/only_there.jpg"));
  // A name found in no folder gives an empty string, not a path that fails later.
  EXPECT_EQ(FindPicture("big/nowhere.jpg"), QString());
  const QStringList folders = PictureFolders();
  // The working folder, the program's own folder and the one added above make at least three. More
  // are allowed, as other code may have added its own; the size is asserted before folders[0] and
  // folders[1] are read.
  ASSERT_GE(folders.size(), 3);
  EXPECT_EQ(folders[0], QDir::currentPath());
  EXPECT_EQ(folders[1], QCoreApplication::applicationDirPath());
  // QTemporaryDir deletes its own folder, but this file lies in the working folder and would stay
  // behind for other tests.
  QFile::remove("big/both.jpg");
}

// Closing the window: the question, its text and what each answer does.
// A name from a save is text, wherever it shows: markup in it is not obeyed. The name is
// Windows-1251, 20 characters at most, and may hold any of them.
TEST_F(MainWindowTest, MarkupInANameShowsAsItsText) {
  // An unclosed tag, a complete link and an entity next to a tag. The link is exactly 20
  // characters long, so it fills the name to its limit.
  for (const char *name : {"<font size=7>ВЗЛОМ", "<a href=//x.io>y</a>", "a&amp;b <b>"}) {
    SCOPED_TRACE(name);
    S().Name = TShortString<20>::FromUtf8(name);
    // Checks the round trip through Windows-1251 first: had the name been cut or altered, the
    // comparisons below would be testing another text.
    ASSERT_EQ(QString::fromStdString(S().Name.Utf8()), QString::fromUtf8(name));
    // The name is assigned straight to the field. Moving the hour on before the hint is read gives
    // the window a change to refresh on.
    S().SetHour(S().Hour + 1);

    // The tray's tooltip is markup, built so that it shows the hint's text exactly.
    QTextDocument tip;
    tip.setHtml(W->Tray().ToolTip());
    // QTextDocument gives its line breaks as "\n", so the hint's "\n\r" pairs are reduced to that.
    // The replacement is made on a copy because replace() alters the string it is called on.
    EXPECT_EQ(tip.toPlainText(), QString(W->Tray().Hint()).replace("\n\r", "\n"));
    EXPECT_TRUE(W->Tray().Hint().contains(QString::fromUtf8(name)));

    // The save question, in a real box.
    SetBoxHook({});
    // The question comes only for a game that is running, so the game is made to run before
    // close().
    MakeRunning();
    QString shown;
    // Starts as the wrong format on purpose: if the label is not found, the PlainText check below
    // fails instead of passing unnoticed.
    Qt::TextFormat format = Qt::RichText;
    // close() does not return while the question is open. The timer is queued first and fires
    // inside the box's own event loop, where it can read the text and press a button; the captured
    // locals are still alive then.
    QTimer::singleShot(0, [&] {
      QWidget *box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      // "qt_msgbox_label" is the name Qt itself gives to the text label of a QMessageBox.
      if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        shown = label->text();
        format = label->textFormat();
      }
      qobject_cast<QMessageBox *>(box)->button(QMessageBox::Cancel)->click();
    });
    // Cancel has to keep the window open, so close() reports false and the next name can use the
    // same window.
    EXPECT_FALSE(W->close());
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Студент ") + QString::fromUtf8(name)))
        << shown.toStdString();
  }
}

// Each menu as the player reads it: captions in order, "-" for a separator, "name>" for a
// submenu whose items follow in brackets.
QString Layout(const QMenu *menu) {
  // Calls itself for submenus, so any depth comes out as one string: item A, a separator and
  // submenu B holding C and D give "A|-|B>[C|D]". Separators are tested first, as they would
  // otherwise be listed by their empty text.
  QStringList items;
  for (QAction *a : menu->actions()) {
    if (a->isSeparator())
      items << QStringLiteral("-");
    else if (a->menu())
      items << a->text() + QStringLiteral(">[") + Layout(a->menu()) + QStringLiteral("]");
    else
      items << a->text();
  }
  return items.join(QLatin1Char('|'));
}

TEST_F(MainWindowTest, BothMenusHoldTheirItemsInOrder) {
  QStringList bar;
  // Layout follows the menu pointer without a check, so each entry of the bar has to own a menu.
  for (QAction *a : W->menuBar()->actions())
    bar << a->text() + QStringLiteral(">[") + Layout(a->menu()) + QStringLiteral("]");
  EXPECT_EQ(bar.join(QLatin1Char(' ')).toStdString(),
            "&Файл>[Новая игра|Открыть|Сохранить|Сохранить как...|-|Выход] "
            "&Опции>[Опции|Действия>[Планирование|Прогноз|-|Таблица рейтингов|Зачётка]|-|Пауза] "
            "&?>[О программе|Помощь]");
  // The comparison is letter by letter: the tray spells "Зачетка" with "е", the menu bar "Зачётка"
  // with "ё". The tray also has its own order, with the pause last.
  EXPECT_EQ(Layout(W->findChild<QMenu *>(QStringLiteral("TrayMenu"))).toStdString(),
            "Действия>[Планирование|Прогноз|-|Таблица рейтингов|Зачетка]|-|Опции|-|О программе|"
            "Помощь|-|Выход|-|Пауза");
}

TEST_F(MainWindowTest, MenuCommandsOpenTheirWindows) {
  // Each caption stands against two item names, so both ways to the same window are tried.
  const struct {
    const char *item;
    const char *caption;
  } modal[] = {{"N22", "Рейтинг"}, {"N27", "Рейтинг"},    {"N23", "Зачётка"},
               {"N28", "Зачётка"}, {"N5", "О программе"}, {"N13", "О программе"},
               {"N7", "Помощь"},   {"N17", "Помощь"}};
  for (const auto &m : modal) {
    SCOPED_TRACE(m.item);
    // Has to exist before trigger(), which returns only when the modal window has been closed. A
    // fresh one in each pass keeps Seen down to that pass's single window.
    TModalCloser closer;
    auto *a = W->findChild<QAction *>(QString::fromLatin1(m.item));
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_EQ(closer.Seen, QStringList{QString::fromUtf8(m.caption)});
  }
  for (const char *item : {"N3", "N12"}) {
    SCOPED_TRACE(item);
    // Hidden first, so that the second item cannot pass on a window the first one left open. The
    // options are not modal: trigger() returns with the window still showing, and no closer is
    // needed.
    W->Windows().Options->hide();
    W->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    EXPECT_TRUE(W->Windows().Options->isVisible());
    EXPECT_FALSE(W->Windows().Options->isModal());
  }
  for (const char *item : {"N14", "N25"}) {
    SCOPED_TRACE(item);
    W->Windows().Plan->hide();
    TModalCloser closer; // the tip, shown on every opening
    W->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    EXPECT_TRUE(W->Windows().Plan->isVisible());
    EXPECT_FALSE(W->Windows().Plan->isModal());
  }
}

TEST_F(MainWindowTest, TheForecastIsBuiltWhenFirstOpenedFromEitherMenuOrThePlan) {
  // The forecast window does not exist until it is asked for, so code that reaches it through
  // Windows() has to expect null.
  EXPECT_EQ(W->Windows().Forecast, nullptr) << "not at start-up";
  for (const char *item : {"ForecastItem", "ForecastPopupItem"}) {
    SCOPED_TRACE(item);
    auto *a = W->findChild<QAction *>(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "Прогноз");
    a->trigger();
    ASSERT_NE(Forecast(), nullptr);
    EXPECT_TRUE(Forecast()->isVisible());
    EXPECT_FALSE(Forecast()->isModal());
    // Hidden so that the next way in has to show it again by itself.
    Forecast()->hide();
  }
  // Remembered to prove at the end that opening the forecast from the plan shows this same object
  // and builds no second one.
  TForecastPane *const built = W->Windows().Forecast;
  // ShowPlan brings up a modal tip and would block here without something to close it.
  TModalCloser closer; // the plan's tip
  W->ShowPlan();
  QTest::mouseClick(W->Windows().Plan->findChild<QPushButton *>("bForecast"), Qt::LeftButton);
  EXPECT_TRUE(Forecast()->isVisible());
  EXPECT_TRUE(W->Windows().Plan->isVisible()) << "both stay open";
  EXPECT_EQ(W->Windows().Forecast, built) << "built once";
}

TEST_F(MainWindowTest, TheForecastFollowsThePlanThePanelAndTheHours) {
  W->ShowForecast();
  QSignalSpy updated(Forecast(), &TFForecast::Updated);
  // The forecast is not ready when ShowForecast returns; it arrives later with the Updated signal.
  // The first one has to be in before the tests of changes begin, or it could be taken for their
  // result.
  ASSERT_TRUE(updated.wait(10000));
  // Clears the old signals and then waits for a new one. It suits only a change that happens
  // during the wait itself, since a signal sent before the call would be wiped out by clear().
  const auto wait = [&updated](const char *what) {
    SCOPED_TRACE(what);
    updated.clear();
    return updated.wait(10000);
  };

  TModalCloser closer;
  W->ShowPlan();
  // A copy, because Shown() has to give a different forecast once the day is cleared.
  const TForecast before = Forecast()->Shown();
  QTest::mouseClick(W->Windows().Plan->findChild<QPushButton *>("bClear"), Qt::LeftButton);
  updated.clear();
  ASSERT_TRUE(updated.count() > 0 || updated.wait(10000)) << "a cleared day";
  EXPECT_NE(Forecast()->Shown().DeathHour, before.DeathHour);

  // Cleared before the press, so that a signal sent while the press is still being handled is
  // counted too.
  updated.clear();
  W->Windows().Act->PressAction(W->Windows().Act->ActionLabel(17));
  // QSignalSpy::wait sees only signals sent while it waits. One that has already come is caught by
  // count(); without that check the test would sit out the ten seconds and fail.
  EXPECT_TRUE(updated.count() > 0 || updated.wait(10000)) << "an action from the panel";

  // One hour and no more: a second hour played before the forecast of the first arrives would
  // leave the forecast an hour behind the clock.
  S().HourSeconds = 0;
  const std::int32_t hour = S().Hour;
  // The context object of the connection below: when it is destroyed at the end of the test, Qt
  // drops the connection and the lambda can no longer run.
  QObject oneHour;
  QObject::connect(&W->Clock(), &QTimer::timeout, &oneHour, [this, hour] {
    if (S().Hour != hour)
      W->Clock().stop();
  });
  // 20 milliseconds instead of the usual 1000, so that the hour passes well within the ten seconds
  // allowed.
  W->Clock().setInterval(20);
  W->Clock().start();
  // The clock ticks only while events are processed, which happens inside this wait, so the
  // clear() in the lambda cannot lose the signal.
  EXPECT_TRUE(wait("an hour passes"));
  EXPECT_FALSE(W->Clock().isActive());
  EXPECT_EQ(Forecast()->Shown().Hour, S().Hour);
}

TEST_F(MainWindowTest, TheBigButtonTogglesTheActionPanelBesideTheWindow) {
  // Near the left edge of the screen, so that there is room for the panel on the right; the
  // assertion on the available width checks it.
  W->move(20, 30);
  auto *button = W->findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"));
  ASSERT_NE(button, nullptr);
  button->click();
  ASSERT_TRUE(W->Windows().Act->isVisible());
  const QRect main = W->frameGeometry(), panel = W->Windows().Act->frameGeometry();
  // Room to its right on the screen: the panel goes there, touching it, level with its top.
  ASSERT_LT(main.right() + 1 + panel.width(), W->screen()->availableGeometry().right() + 1);
  // right() is the last pixel inside, hence + 1 for the first one outside. A frame starting at 20
  // and 290 wide has right() 309, and the panel begins at 310.
  EXPECT_EQ(panel.topLeft(), QPoint(main.right() + 1, main.top()));
  // The panel grows with the main window but never gets lower than its own ClientHeight.
  EXPECT_EQ(W->Windows().Act->height(), std::max(W->height(), TFAct::ClientHeight));
  // The status bar leaves every action's bevel whole.
  const int statusTop =
      W->Windows().Act->findChild<QWidget *>(QStringLiteral("sbar"))->geometry().top();
  for (int n = 1; n <= 22; ++n)
    EXPECT_LE(W->Windows()
                  .Act->findChild<QWidget *>(QStringLiteral("Panel%1").arg(n))
                  ->geometry()
                  .bottom(),
              statusTop - 1)
        << n;
  button->click();
  EXPECT_FALSE(W->Windows().Act->isVisible());
}

TEST_F(MainWindowTest, TheSessionShowsItsWindowsAndTheNewSemester) {
  // Enough knowledge to pass the session; the expulsion test further down uses 0 for the opposite
  // end.
  S().SetKnowledge(200);
  // Started here so that the check at the end means something: the session must leave a running
  // clock running.
  W->Clock().start();
  TModalCloser closer;
  // Day 120 is the end of the countdown that began at "120 дней". The session runs inside this
  // call, so its windows have been opened and closed by the time it returns, and the closer has to
  // be in place before it.
  S().SetDay(120);
  EXPECT_EQ(closer.Seen, (QStringList{"Результаты семестра", "Рейтинг"}));
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes[0].Kind, TBoxKind::Info);
  EXPECT_EQ(Boxes[0].Text, "Поздравляю вас с успешным (а может и не очень) окончанием семестра!");
  EXPECT_EQ(Text("lsemester"), "2");
  // The count starts again at 120 for the second semester.
  EXPECT_EQ(Text("days"), "120 дней");
  EXPECT_EQ(Text("Date"), "5 Февраля, Понедельник");
  EXPECT_EQ(Gauge("GHappy")->Progress(), 100);
  EXPECT_TRUE(W->Clock().isActive());
  EXPECT_TRUE(QFile::exists(InWorkFolder("records.sdt")));
}

TEST_F(MainWindowTest, TheStartDialogOpensAtStartAndAfterANewGameOnly) {
  TModalCloser closer;
  W->hide();
  // Coming back from the tray by its icon and by Restore() must not bring the start dialog up
  // again.
  emit W->Tray().Activated();
  W->Restore();
  // Gives a dialog that was merely queued the time to appear, so that an empty list really means
  // none was opened.
  QTest::qWait(30);
  EXPECT_TRUE(closer.Seen.isEmpty());
  W->NewGame();
  EXPECT_EQ(closer.Seen, QStringList{"Загрузка студента"});
  EXPECT_TRUE(W->Clock().isActive());
}

// While the start dialog waits for the player the game stands still: the clock ticks, but no
// hour passes and nothing is written, however long he takes; his answer starts the game.
TEST_F(MainWindowTest, NothingHappensBeforeTheStartDialogIsAnswered) {
  // The fixture's window is already past its start dialog, so a new one is built by hand and taken
  // through CreateWindows and Present separately.
  TearDown();
  W = std::make_unique<TFMain>();
  int stamp = 0; // every tick a wall-clock minute later: each one would pass an hour
  // Goes 60, 120 and so on to 3540, then wraps to 0, so two ticks in a row never see the same
  // stamp.
  W->Student().Hooks.WallStamp = [&stamp] { return stamp = (stamp + 60) % 3600; };
  // QTimer's timeout is a private signal and cannot be emitted directly, so it is invoked by name.
  // This runs the clock's handlers at once, without waiting a real second.
  const auto tick = [this] { return QMetaObject::invokeMethod(&W->Clock(), "timeout"); };
  W->CreateWindows();
  // Listed before the dialog opens and compared inside it, so a file written by any of the five
  // ticks would show.
  const QStringList files = QDir::current().entryList(QDir::Files);
  // Set only at the end of the timer's lambda. A failed ASSERT in there leaves just the lambda,
  // and this flag is how the test body learns that the steps were not completed.
  bool waited = false;
  QTimer::singleShot(0, [&] {
    QWidget *start = QApplication::activeModalWidget();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->windowTitle(), "Загрузка студента");
    EXPECT_TRUE(W->Clock().isActive());
    for (int i = 0; i < 5; ++i)
      ASSERT_TRUE(tick());
    EXPECT_EQ(S().Hour, 0);
    EXPECT_EQ(Text("hours"), "0:00");
    EXPECT_EQ(QDir::current().entryList(QDir::Files), files);
    waited = true;
    start->findChild<QAbstractButton *>(QStringLiteral("bOk"))->click();
  });
  // Blocks until the lambda above has pressed bOk; the autosave and the passing of hours are
  // checked only after that answer.
  W->Present();
  ASSERT_TRUE(waited);
  EXPECT_TRUE(QFile::exists(InWorkFolder("autosave.qo")));
  // The same tick that did nothing five times before now passes one hour, which shows that it was
  // the dialog that held the game back.
  ASSERT_TRUE(tick());
  EXPECT_EQ(S().Hour, 1);
}

// The real boxes, not the test's box hook: even the shortest text leaves room for the caption.
TEST_F(MainWindowTest, MessageBoxesKeepRoomForTheirTitle) {
  SetBoxHook({});
  for (const char *text : {"Игра окончена!", "Студент умер от недостатка любви :-("}) {
    SCOPED_TRACE(text);
    QString title;
    int width = 0;
    // ShowMessage blocks in the real box, so its title and width are read from inside and its
    // button pressed there.
    QTimer::singleShot(0, [&] {
      QWidget *box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      width = box->width();
      box->findChild<QAbstractButton *>()->click();
    });
    ShowMessage(W.get(), QString::fromUtf8(text));
    EXPECT_EQ(title, "Quillo");
    // The width must not shrink to fit a short text: "Игра окончена!" needs as much room for the
    // title as the longer message.
    EXPECT_GE(width, 220);
  }
}

// After the game's own boxes, one question; each answer does what its menu item does, and
// until one starts a game the dead student does nothing.
TEST_F(MainWindowTest, AfterADeathOneQuestionOffersANewGameASavedOneOrTheEnd) {
  const struct {
    const char *name;
    QMessageBox::StandardButton answer;
    bool over;   // the game stays over
    bool closed; // the program ends
    // The money tells whose game is now running: 50 is a new student's, 222 the one in second.qo,
    // 10 the dead student's own.
    int money;
  } cases[] = {
      {"Новая игра", QMessageBox::Yes, false, false, 50},
      {"Открыть…", QMessageBox::Open, false, false, 222},
      {"Закрыть", QMessageBox::Close, true, true, 10},
      {"Escape", QMessageBox::Cancel, true, false, 10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A death or a closed window would spoil the next case, so each answer gets a window of its
    // own.
    TearDown();
    SetUp();
    WriteOtherStudent(InWorkFolder("second.qo"));
    // Stands in for the file dialog and picks the saved student at once.
    W->Files().OpenD.Choose = [](const QString &) { return InWorkFolder("second.qo"); };
    MakeRunning();
    S().SetHour(13);
    S().SetMoney(10);
    S().ActionLeft = 0; // the hour idles, and feeds nobody
    S().Food = 0;
    // Emptied after the preparation, so that the count of three covers the tick alone.
    Boxes.clear();
    // Used in order: two messages to acknowledge, then the answer under test to the question.
    Answers = {QMessageBox::Ok, QMessageBox::Ok, c.answer};
    // Only a new game brings up the start dialog, which has to be accepted or Tick() would not
    // return.
    if (c.answer == QMessageBox::Yes)
      AcceptNextModal();
    Tick();
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_EQ(Boxes[0].Text, "Игра окончена!");
    EXPECT_EQ(Boxes[1].Text, "Студент умер от голода :-(");
    EXPECT_EQ(Boxes[2].Kind, TBoxKind::Question);
    EXPECT_EQ(Boxes[2].Captions, (QStringList{"Новая игра", "Открыть…", "Закрыть"}));
    EXPECT_EQ(Boxes[2].Buttons, QMessageBox::Yes | QMessageBox::Open | QMessageBox::Close);
    EXPECT_EQ(S().Over, c.over);
    EXPECT_EQ(W->isVisible(), !c.closed);
    EXPECT_EQ(W->Clock().isActive(), !c.over);
    EXPECT_EQ(S().Money, c.money);
    // The remaining checks concern a game that stays over, which leaves the answers Close and
    // Cancel.
    if (!c.over)
      continue;
    // Over: the panel refuses, the picture and the state stay those of the end.
    EXPECT_EQ(Picture(), "big/kapec.jpg");
    const QString state = Text("State");
    W->ToggleActionPanel();
    // Kept as a number besides the label's text: a refused press must change neither the student
    // nor what is shown.
    const std::int32_t stateBefore = S().State;
    W->Windows().Act->PressAction(W->Windows().Act->ActionLabel(1));
    W->Windows().Act->ReleaseAction(W->Windows().Act->ActionLabel(1));
    EXPECT_EQ(S().State, stateBefore);
    EXPECT_EQ(Text("State"), state);
    EXPECT_EQ(Picture(), "big/kapec.jpg");
    // And nothing asks to save a game that is over.
    Boxes.clear();
    EXPECT_TRUE(W->close());
    EXPECT_TRUE(Boxes.empty());
  }
}

// Two causes in one hour: both told as the game tells them, then the question once.
TEST_F(MainWindowTest, TwoDeathsInOneHourAskOnce) {
  // Health and Hmm are both set to zero, so a single tick finds two causes of death at once.
  MakeRunning();
  S().ActionLeft = 0;
  S().Health = 0;
  S().Hmm = 0;
  Tick();
  QStringList texts;
  for (const TBoxRequest &b : Boxes)
    texts << b.Text;
  // Two boxes for each death and one question make five; a question after each death would make
  // six.
  ASSERT_EQ(texts.size(), 5);
  EXPECT_EQ(texts.mid(0, 4),
            (QStringList{"Игра окончена!", "Студент умер от плохой жизни :-(", "Игра окончена!",
                         "Студент умер от недостатка любви :-("}));
  EXPECT_EQ(Boxes[4].Kind, TBoxKind::Question);
}

// The expulsion ends the game the same way, whether it comes with the hour or inside a load.
TEST_F(MainWindowTest, AfterAnExpulsionTheSameQuestion) {
  TModalCloser closer; // the session's own windows
  MakeRunning();
  // One hour before day 120: the tick carries hour 23 over into the day of the session, and with
  // no knowledge the student fails it.
  S().SetDay(119);
  S().SetHour(23);
  S().SetKnowledge(0);
  // Three messages to acknowledge, then Cancel, which keeps the window open with the game over,
  // ready for the load below.
  Answers = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel};
  Tick();
  ASSERT_EQ(Boxes.size(), 4u);
  EXPECT_EQ(Boxes[1].Text, "Студент сдал плохо сессию и был выгнан из университета!");
  EXPECT_EQ(Boxes[2].Text, "Игра окончена!");
  EXPECT_EQ(Boxes[3].Kind, TBoxKind::Question);
  EXPECT_TRUE(S().Over);
  EXPECT_FALSE(W->Clock().isActive());

  // A save of that day, opened: its session is held in the load, and ends the game again.
  {
    TStudent due;
    due.CreateActions();
    due.NewGame();
    // Written straight to the field. SetDay(120) would hold the session at once, whereas the save
    // has to be of a day whose session is still to come.
    due.Day = 120;
    due.SaveToFile(QFile::encodeName(InWorkFolder("first.qo")).toStdString());
  }
  W->Files().OpenD.Choose = [](const QString &) { return InWorkFolder("first.qo"); };
  Boxes.clear();
  Answers = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel};
  W->OpenGame();
  // How many messages precede it is left open here; only the last box has to be the question.
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back().Kind, TBoxKind::Question);
  EXPECT_TRUE(S().Over);
}

TEST_F(MainWindowTest, PauseStopsTheClockMarksTheTrayAndSurvivesIt) {
  S().Name = TShortString<20>::FromUtf8("Вася");
  S().SetHour(3);
  // The hint and the icon are taken before the pause, to compare against while it lasts and again
  // when it has ended.
  const QString hint = W->Tray().Hint();
  const QImage colour = W->Tray().ShownIcon().pixmap(32).toImage();
  // Shortcuts work only in an active window, so the test waits for that before it sends keys.
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  EXPECT_EQ(W->findChild<QAction *>(QStringLiteral("Pause"))->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::Key_Pause), QKeySequence(Qt::Key_Space)}));
  // After the start dialog the window's first key event only gives it the keyboard back.
  QTest::keyClick(W->windowHandle(), Qt::Key_Shift);
  QTest::keyClick(W->windowHandle(), Qt::Key_Pause);
  ASSERT_TRUE(W->Paused());
  EXPECT_TRUE(Item("Pause")->isChecked());
  // The caption and the hint's first line end with the mark; the time label keeps its text.
  EXPECT_EQ(W->windowTitle(), "Студент Вася из КИТЕПа (пауза)");
  EXPECT_EQ(W->Tray().Hint(), QString(hint).replace("Вася\n", "Вася (пауза)\n"));
  EXPECT_TRUE(W->Tray().Hint().startsWith("Студент Вася (пауза)\n\r"));
  const QImage grey = W->Tray().ShownIcon().pixmap(32).toImage();
  EXPECT_NE(grey, colour);
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) {
      const QRgb p = grey.pixel(x, y);
      // Equal red, green and blue in every pixel is what makes the icon grey; differing from the
      // coloured one would not prove it.
      ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
    }

  // In a running game one Tick() passes one hour, as the end of the test shows; three of them must
  // leave the paused one at 3.
  for (int i = 0; i < 3; ++i)
    Tick();
  EXPECT_EQ(S().Hour, 3);
  EXPECT_EQ(Text("hours"), "3:00");
  EXPECT_TRUE(W->Clock().isActive()) << "the game counts as running for the save question";

  // Into the tray and back, still paused.
  W->showMinimized();
  // Lets the minimising take effect before the window is brought back.
  QCoreApplication::processEvents();
  W->Restore();
  EXPECT_TRUE(W->Paused());
  Tick();
  EXPECT_EQ(S().Hour, 3);

  // The same key ends it; the clock runs on.
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  // Paused with the Pause key and released with Space: both shortcuts belong to one toggle action.
  QTest::keyClick(W->windowHandle(), Qt::Key_Space);
  EXPECT_FALSE(W->Paused());
  EXPECT_EQ(W->windowTitle(), "Студент Вася из КИТЕПа");
  EXPECT_EQ(W->Tray().Hint(), hint);
  EXPECT_EQ(W->Tray().ShownIcon().pixmap(32).toImage(), colour);
  Tick();
  EXPECT_EQ(S().Hour, 4);

  // The pop-up menu's item, the same one as in "Опции".
  Item("Pause")->trigger();
  EXPECT_TRUE(W->Paused());
  Item("Pause")->trigger();
  EXPECT_FALSE(W->Paused());
}

TEST_F(MainWindowTest, APauseEndsWithANewGameOrASuccessfulOpenAndIsNeverSaved) {
  ChooseSaveName(InWorkFolder("first.qo"));
  W->SaveGameAs();
  W->SetPaused(true);
  ChooseSaveName(InWorkFolder("second.qo"));
  W->SaveGameAs();
  QFile first(InWorkFolder("first.qo")), second(InWorkFolder("second.qo"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  // Two saves of the same moment, one before the pause and one during it, have to match byte for
  // byte. Anything about the pause written to the file would make them differ.
  EXPECT_EQ(first.readAll(), second.readAll());

  // A failed open leaves the pause as it was.
  W->Files().OpenD.Choose = [](const QString &) { return InWorkFolder("missing.qo"); };
  W->OpenGame();
  EXPECT_TRUE(W->Paused());
  W->Files().OpenD.Choose = [](const QString &) { return InWorkFolder("first.qo"); };
  W->OpenGame();
  EXPECT_FALSE(W->Paused());

  W->SetPaused(true);
  // NewGame opens the start dialog and would block here unless its acceptance is arranged first.
  AcceptNextModal();
  W->NewGame();
  EXPECT_FALSE(W->Paused());
  // The tray keeps a paused mark of its own, which has to be taken off together with the window's.
  EXPECT_FALSE(W->Tray().Paused());
}

TEST_F(MainWindowTest, TheStandardKeysRunTheirCommands) {
  const struct {
    const char *item;
    QKeySequence keys;
  } cases[] = {
      {"N19", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"N8", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"N9", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"N10", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"N11", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"N7", QKeySequence(Qt::Key_F1)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Item(c.item)->shortcut(), c.keys);
    // Shown in the menu beside the item, as Qt shows shortcuts.
    EXPECT_FALSE(Item(c.item)->shortcut().toString(QKeySequence::NativeText).isEmpty());
  }

  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  // A save question adds 1 and an open question adds 10, so the final 12 means two saves and one
  // open, and no key ran the wrong command.
  int asked = 0;
  W->Files().SaveD.Choose = [&asked](const QString &) {
    ++asked;
    // An empty name means the player cancelled. The game therefore still has no file, and the
    // plain Ctrl+S that follows has to ask as well.
    return QString();
  };
  QTest::keyClick(W->windowHandle(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(asked, 1);
  QTest::keyClick(W->windowHandle(), Qt::Key_S,
                  Qt::ControlModifier); // no file yet: "Сохранить как..."
  EXPECT_EQ(asked, 2);
  W->Files().OpenD.Choose = [&asked](const QString &) {
    asked += 10;
    return QString();
  };
  QTest::keyClick(W->windowHandle(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(asked, 12);
  {
    TModalCloser closer;
    QTest::keyClick(W->windowHandle(), Qt::Key_F1);
    EXPECT_EQ(closer.Seen, QStringList{"Помощь"});
  }
  // The help window has taken the keyboard, so the main window must be active again before the
  // next shortcut.
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  // Comes last, because it closes the window that the other keys need.
  QTest::keyClick(W->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(W->isVisible());
}

// The controls that Tab reaches in a window, in the order it reaches them.
QStringList TabOrder(QWidget *window) {
  QStringList names;
  // Qt's focus chain is a ring, so the walk ends on coming back to the window. isVisibleTo asks
  // whether a control would show if the window did, which lets windows that are still closed be
  // checked. Qt's inner helpers, named "qt_...", are left out.
  for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() &&
        !w->objectName().startsWith(QLatin1String("qt_")))
      names << w->objectName();
  return names;
}

TEST_F(MainWindowTest, TabGoesThroughEveryWindowAsItIsLaidOut) {
  QStringList labels;
  for (int n = 1; n <= 22; ++n)
    labels << QStringLiteral("Label%1").arg(n);
  const std::pair<QWidget *, QStringList> windows[] = {
      {W.get(), {"SpeedButton1"}},
      {W->Windows().Start, {"Name", "univer", "bOk", "bLoad"}},
      {W->Windows().Options, {"IsSound", "MesTray", "AutoSave", "ek", "bOk", "bCansel", "bApply"}},
      {W->Windows().Act, labels},
      {W->Windows().Plan,
       {"TC", "StrGrid", "bAdd", "bDel", "bToAllDays", "bClear", "bForecast", "bAdvise", "cbGo",
        "cbSleep", "bOk"}},
      {W->Windows().AddAction, {"Actions", "BeginTime", "Duration", "bOk"}},
      {W->Windows().Zachetka, {"SG1", "SG2", "Tabs", "BitBtn1"}},
  };
  for (const auto &[window, order] : windows) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    EXPECT_EQ(TabOrder(window), order);
  }

  // The window opens with the keyboard on itself, where the Space bar is the pause; on the big
  // button Space and Enter press it.
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  // As in the pause test, the first key event after the start dialog is spent on giving the window
  // its keyboard back; Shift does no harm there.
  QTest::keyClick(W->windowHandle(), Qt::Key_Shift);
  EXPECT_EQ(QApplication::focusWidget(), W.get());
  QTest::keyClick(W->windowHandle(), Qt::Key_Space);
  EXPECT_TRUE(W->Paused());
  QTest::keyClick(W->windowHandle(), Qt::Key_Tab);
  auto *button = W->findChild<QWidget *>(QStringLiteral("SpeedButton1"));
  EXPECT_TRUE(button->hasFocus());
  QTest::keyClick(W->windowHandle(), Qt::Key_Space);
  // With the button focused, Space presses it and no longer reaches the pause: the game stays
  // paused and the panel opens. Return then presses the button once more and closes the panel.
  EXPECT_TRUE(W->Paused());
  EXPECT_TRUE(W->Windows().Act->isVisible());
  QTest::keyClick(W->windowHandle(), Qt::Key_Return);
  EXPECT_FALSE(W->Windows().Act->isVisible());
}

TEST(RussianLocale, QtsOwnDialogsSpeakRussianWhateverTheSystemSays) {
  EXPECT_EQ(QLocale().name(), "ru_BY");
  EXPECT_EQ(QLocale::system().name(), "ru_BY");
  EXPECT_EQ(QLocale::system().formattedDataSize(2048),
            QLocale(QLocale::Russian).formattedDataSize(2048));
  EXPECT_EQ(QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat), "05.03.2024");
  // The environment is left as it was, for the programs the game starts.
  EXPECT_NE(qgetenv("LC_TIME"), "ru_BY.UTF-8");

  const struct {
    qint64 bytes;
    // 1023 is the last size still given in bytes. 3040 / 1024 = 2.96875 is rounded to "2,97", with
    // a decimal comma. The 5 is a qint64 because shifting an int by 40 bits would overflow.
    const char *text;
  } sizes[] = {{0, "0 байт"},
               {1023, "1023 байт"},
               {3040, "2,97 КиБ"},
               {1536 * 1024, "1,50 МиБ"},
               {qint64{5} << 40, "5,00 ТиБ"}};
  for (const auto &c : sizes)
    EXPECT_EQ(RussianDataSize(c.bytes), QString::fromUtf8(c.text)) << c.bytes;

  // Qt's own open dialog lists a save with its size and date in Russian.
  QTemporaryDir folder;
  const QString save = folder.filePath("student.qo");
  WriteOtherStudent(save);
  QStringList rows;
  // ChooseFile blocks until the dialog closes, so the rows are collected from inside it.
  QTimer::singleShot(0, [&rows] {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // "treeView" is the name of the detailed list in Qt's own QFileDialog, so finding it also
    // shows that the system's native dialog was not used.
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel *m = view->model();
    // The folder is read in the background.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !m->index(0, 3, view->rootIndex()).data().toString().isEmpty(); }, 10000));
    // The columns are name, size, type and date. Column 3, the date, is the one waited for above,
    // so the rows are read only after the folder's details have come in.
    for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(view->rootIndex()); ++c)
        cells << m->index(r, c, view->rootIndex()).data().toString();
      rows << cells.join(QLatin1Char('|'));
    }
    // Rejecting the dialog is what makes ChooseFile return the empty string expected below.
    dialog->reject();
  });
  EXPECT_EQ(ChooseFile(nullptr, false, save, QStringLiteral("Файл Квилло (*.qo)")), QString());
  ASSERT_EQ(rows.size(), 1);
  // The save was written a moment ago, so its date is today's, in the short Belarusian form such
  // as 05.03.2024.
  const QString today = QLocale(QLocale::Russian, QLocale::Belarus)
                            .toString(QDate::currentDate(), QLocale::ShortFormat);
  EXPECT_TRUE(rows[0].startsWith("student.qo|2,97 КиБ|")) << rows[0].toStdString();
  EXPECT_TRUE(rows[0].contains(today)) << rows[0].toStdString();
}

} // namespace
