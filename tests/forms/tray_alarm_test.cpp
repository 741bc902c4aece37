// The tray icon's hint, its alarm and its sound, the desktop notifications and their setting.
#include "main_window_fixture.h"

namespace {

TEST_F(MainWindowTest, ShowsTheHourWithoutLeadingZeroAndRewritesTheHint) {
  for (const auto &[hour, text] : {std::pair{7, "7:00"}, {0, "0:00"}, {23, "23:00"}}) {
    S().SetHour(hour);
    EXPECT_EQ(Text("hours"), QString::fromUtf8(text));
  }
  S().SetMoney(5);
  S().Name = TShortString<20>::FromUtf8("Вася");
  S().SetAltState("Бездельничает");
  S().SetHappy(11);
  S().SetHour(4);
  EXPECT_EQ(W->Tray().Hint(), "Студент Вася\n\rБездельничает\n\r11/90/80/60/90");
}

// The alarm at each hour change, from the levels of that moment.
TEST_F(MainWindowTest, TrayAlarmFollowsTheLowLevels) {
  struct TStep {
    bool animating;
    int beeps;
    bool restored;
  };
  const struct {
    const char *name;
    std::uint8_t sound;
    std::function<void(TStudent &)> levels;
    std::vector<TStep> steps;
  } cases[] = {
      {"food 20",
       1,
       [](TStudent &s) { s.SetFood(20); },
       {{true, 0, true}, {false, 1, false}, {true, 1, true}}},
      {"food 20, sound off",
       0,
       [](TStudent &s) { s.SetFood(20); },
       {{true, 0, true}, {false, 0, false}, {true, 0, true}}},
      {"all five low",
       1,
       [](TStudent &s) {
         s.SetHappy(30);
         s.SetFood(10);
         s.SetBeer(5);
         s.SetHmm(30);
         s.SetHealth(1);
       },
       {{true, 0, true}, {true, 1, false}, {true, 2, false}}},
      {"happiness at exactly 30",
       1,
       [](TStudent &s) { s.SetHappy(30); },
       {{true, 0, true}, {false, 1, false}, {true, 1, true}}},
      {"all five at exactly 30",
       1,
       [](TStudent &s) {
         for (auto set : {&TStudent::SetHappy, &TStudent::SetFood, &TStudent::SetBeer,
                          &TStudent::SetHmm, &TStudent::SetHealth})
           (s.*set)(30);
       },
       {{true, 0, true}, {true, 1, false}, {true, 2, false}}},
      {"all above 30", 1, [](TStudent &s) { s.SetFood(31); }, {{false, 0, false}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    S().Sound = c.sound;
    c.levels(S());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i + 1);
      W->hide(); // as when put away into the tray
      S().SetHour(S().Hour + 1);
      EXPECT_EQ(W->Tray().Animate(), c.steps[i].animating);
      EXPECT_EQ(W->Tray().FrameTimerActive(), c.steps[i].animating);
      EXPECT_EQ(Beeps, c.steps[i].beeps);
      EXPECT_EQ(W->isVisible(), c.steps[i].restored);
    }
  }
}

// While the alarm is on, the icon goes through its frames and comes back to the first; when it
// ends, the game's own icon is shown again.
TEST(TrayIcon, BlinksThroughItsFramesWhileTheAlarmIsOn) {
  const auto picture = [](const TTrayIcon &t) { return t.ShownIcon().pixmap(22, 22).toImage(); };
  TTrayIcon icon;
  const QImage normal = picture(icon);
  icon.SetAnimate(true);
  QList<QImage> seen{picture(icon)};
  const bool blinked = QTest::qWaitFor([&] {
    if (const QImage now = picture(icon); now != seen.last())
      seen << now;
    return seen.size() > 2 && seen.last() == seen.first();
  });
  EXPECT_TRUE(blinked) << seen.size() << " pictures seen";
  icon.SetAnimate(false);
  EXPECT_EQ(picture(icon), normal);
}

// A StatusNotifierItem host reports its click as a Trigger and never a double click; on an
// XEmbed tray every click is a Trigger too, and only the double click brings the game back.
TEST(TrayIcon, ThePrimaryActivationOfEachKindOfTray) {
  using R = QSystemTrayIcon::ActivationReason;
  const struct {
    R Reason;
    bool XEmbed, Primary;
  } cases[] = {
      {R::Trigger, false, true},      {R::DoubleClick, true, true}, {R::Trigger, true, false},
      {R::MiddleClick, false, false}, {R::Context, false, false},   {R::Context, true, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TTrayIcon::IsPrimaryActivation(c.Reason, c.XEmbed), c.Primary)
        << c.Reason << " " << c.XEmbed;
}

TEST_F(MainWindowTest, TheTrayIconsActivationBringsTheWindowBack) {
  W->hide();
  emit W->Tray().Activated();
  EXPECT_TRUE(W->isVisible());
  EXPECT_FALSE(W->isMinimized());
}

TEST_F(MainWindowTest, MinimisingWithoutATrayKeepsTheWindow) {
  // The offscreen platform has no system tray: the window must stay reachable.
  W->showMinimized();
  QCoreApplication::processEvents();
  EXPECT_TRUE(W->isVisible());
}

// --- A tray game: notifications, sounds, pause, keys ----------------------------------------

TEST_F(MainWindowTest, NotificationsAreOffUntilTickedAndTellTheAlarmDeathAndSession) {
  S().Name = TShortString<20>::FromUtf8("Вася");
  S().SetFood(20);
  S().SetHour(1);
  EXPECT_TRUE(W->Tray().Animate());
  EXPECT_TRUE(Notes.isEmpty()) << "not ticked on a first start";
  S().SetFood(90);
  S().SetHour(2);
  ASSERT_FALSE(W->Tray().Animate());

  TurnOnNotifications();
  EXPECT_TRUE(W->Settings().TrayMessages);
  // The levels at 30 or under are named, a level at 31 is not.
  S().SetHappy(31);
  S().SetBeer(30);
  S().SetHealth(12);
  S().SetHour(3);
  S().SetHour(4); // the alarm goes on, and is not told again
  EXPECT_EQ(Notes, QStringList{"Студент Вася | Тревога: Пиво 30%, Здоровье 12%"});

  Notes.clear();
  S().SetBeer(90);
  S().SetHealth(90);
  S().SetKnowledge(200);
  W->Clock().start();
  {
    TModalCloser closer;
    S().SetDay(120);
  }
  // The session's hour changes find no level low: the alarm's notice goes.
  EXPECT_EQ(Notes, (QStringList{"Студент Вася | Началась сессия", "close #1"}));

  Notes.clear();
  S().Hmm = 0;
  S().Food = 0;
  {
    TModalCloser closer;
    S().CheckDeath();
  }
  EXPECT_EQ(Notes, (QStringList{"Студент Вася | Студент умер от голода :-(",
                                "Студент Вася | Студент умер от недостатка любви :-("}));
}

// The alarm is one notification: replaced in place as the low levels change, withdrawn when
// none is low; deaths and the session come as their own.
TEST_F(MainWindowTest, TheAlarmIsOneNotificationReplacedAndWithdrawn) {
  TurnOnNotifications();
  S().Name = TShortString<20>::FromUtf8("Вася");
  const struct {
    const char *name;
    std::int32_t food, beer;
    QStringList calls;
  } hours[] = {
      {"fullness low", 20, 80, {"Студент Вася | Тревога: Жрачка 20%"}},
      {"lower", 18, 80, {"#1 Студент Вася | Тревога: Жрачка 18%"}},
      {"the same, the blink off", 18, 80, {}},
      {"beer too", 18, 25, {"#1 Студент Вася | Тревога: Жрачка 18%, Пиво 25%"}},
      {"all fed", 90, 80, {"close #1"}},
      {"still fed", 90, 80, {}},
      {"low again: a new one", 90, 30, {"Студент Вася | Тревога: Пиво 30%"}},
  };
  int hour = 2;
  for (const auto &h : hours) {
    SCOPED_TRACE(h.name);
    Notes.clear();
    S().SetFood(h.food);
    S().SetBeer(h.beer);
    S().SetHour(++hour);
    EXPECT_EQ(Notes, h.calls);
  }
  Notes.clear();
  S().Food = 0;
  S().CheckDeath();
  EXPECT_EQ(Notes, (QStringList{"close #2", "Студент Вася | Студент умер от голода :-("}));
}

// While the service has not answered yet, the changes wait for its id: never a second alarm.
TEST(Notifier, ChangesWhileTheServiceAnswersNameItsId) {
  TNotifier n;
  QStringList calls;
  std::vector<TNotifier::TShown> waiting;
  n.Notify = [&](quint32 replaces, const QString &, const QString &body, TNotifier::TShown shown) {
    calls << QStringLiteral("%1 %2").arg(replaces).arg(body);
    waiting.push_back(std::move(shown));
  };
  n.Close = [&](quint32 id) { calls << QStringLiteral("close %1").arg(id); };

  n.Stand("s", "a");
  n.Stand("s", "b");
  n.Stand("s", "c");
  EXPECT_EQ(calls, QStringList{"0 a"});
  waiting.back()(7);
  EXPECT_EQ(calls, (QStringList{"0 a", "7 c"}));
  n.Withdraw();
  n.Stand("s", "c");
  const TNotifier::TShown answer = waiting.back();
  n.Send("s", "own"); // one of its own meanwhile
  answer(7);
  EXPECT_EQ(calls, (QStringList{"0 a", "7 c", "0 own"}))
      << "back to what it shows: nothing to send";
  n.Withdraw();
  EXPECT_EQ(calls.back(), "close 7");

  calls.clear();
  n.Stand("s", "d");
  n.Withdraw();
  waiting.back()(9);
  EXPECT_EQ(calls, (QStringList{"0 d", "close 9"}));
  n.Withdraw();
  EXPECT_EQ(calls.back(), "close 9") << "nothing stands";
}

TEST_F(MainWindowTest, TheNotificationSettingIsTheProgramsAndOutlivesARestart) {
  TurnOnNotifications();
  W.reset(); // the program ends
  EXPECT_TRUE(QSettings().value(QStringLiteral("TrayMessages")).toBool());
  EXPECT_EQ(QSettings().organizationName(), "quillo");
  EXPECT_EQ(QSettings().applicationName(), "Quillo");

  // and starts again; another student loaded changes nothing of the setting.
  SetUp();
  EXPECT_TRUE(W->Settings().TrayMessages);
  WriteOtherStudent(InWorkFolder("other.qo"));
  W->Files().OpenD.Choose = [](const QString &) { return InWorkFolder("other.qo"); };
  W->OpenGame();
  W->ShowOptions();
  auto *box = W->Windows().Options->findChild<QAbstractButton *>(QStringLiteral("MesTray"));
  EXPECT_TRUE(box->isChecked());
  box->click();
  W->Windows().Options->findChild<QAbstractButton *>(QStringLiteral("bApply"))->click();
  EXPECT_FALSE(QSettings().value(QStringLiteral("TrayMessages")).toBool());
  QFile::remove(InWorkFolder("other.qo"));
}

// A settings file that is no regular file (a FIFO would hold the start for good) or is far too
// large for the few settings there are is passed over with a warning, and the next save puts a
// proper one in its place.
TEST(ProgramSettingsTest, AFileThatIsNoSettingsIsPassedOverAndReplaced) {
  const QString file = TProgramSettings::FileName();
  QDir().mkpath(QFileInfo(file).path());
  const struct {
    const char *What;
    std::function<void()> Make;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0); }},
      {"a file too large",
       [&] {
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("[General]\nTrayMessages=true\n");
         ASSERT_TRUE(f.resize(TProgramSettings::kMostBytes + 1));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    QFile::remove(file);
    ASSERT_NO_FATAL_FAILURE(c.Make());
    testing::internal::CaptureStderr();
    TProgramSettings settings;
    settings.Load();
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("файл настроек «" + file.toStdString() + "» не читается"),
              std::string::npos)
        << warning;
    EXPECT_FALSE(settings.TrayMessages);

    settings.TrayMessages = true;
    settings.Save();
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_LT(QFileInfo(file).size(), 100);
    TProgramSettings again;
    again.Load();
    EXPECT_TRUE(again.TrayMessages);
  }
  QFile::remove(file);
}

TEST_F(MainWindowTest, WakeUpAndAlarmPlayTheirThemeSoundsOrTheBell) {
  S().SetHour(6);
  S().ActionLeft = 5;
  Tick(); // 7:00
  EXPECT_EQ(Played, QStringList{"alarm-clock-elapsed"});
  S().SetFood(20);
  S().SetHour(8); // the alarm starts
  S().SetHour(9); // and sounds while it goes on
  EXPECT_EQ(Played, (QStringList{"alarm-clock-elapsed", "dialog-warning"}));

  // "Звук" switches both off.
  Played.clear();
  S().Sound = 0;
  S().SetHour(6);
  Tick();
  S().SetHour(10);
  EXPECT_TRUE(Played.isEmpty());

  // Where no sound system takes the theme sound, the X bell rings instead.
  S().SetFood(90);
  S().SetHour(5); // the alarm ends
  int bells = 0;
  W->Sounds().PlayTheme = [](const char *) { return false; };
  W->Sounds().Bell = [&bells] { ++bells; };
  S().Sound = 1;
  S().SetHour(6);
  Tick();
  EXPECT_EQ(bells, 1);
  EXPECT_STREQ(EventSoundName(TEventSound::WakeUp), "alarm-clock-elapsed");
  EXPECT_STREQ(EventSoundName(TEventSound::Alarm), "dialog-warning");
}

} // namespace
