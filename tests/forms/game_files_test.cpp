// The game file commands: the save question, save, save as, open and a new game.
#include "main_window_fixture.h"

namespace {

// Drives closing, saving, opening and starting anew through the real main window, and judges them
// by the boxes shown, the student in memory and the save files read back from disk. The commands
// block while a box or dialog is up, so a test first queues its Answers, replaces the file
// dialogs' Choose and arms the press for the start dialog, and only then gives the command. The
// fixture's hook records each box and answers Ok once the queue is empty; a file dialog the test
// did not expect is a failure.
TEST_F(MainWindowTest, AsksToSaveARunningGameOnClose) {
  const struct {
    const char *name;
    bool played;
    bool clock;
    QMessageBox::StandardButton answer;
    bool knownFile; // SaveD already holds a file name
    bool asked;
    bool closes;
    bool saved;
  } cases[] = {
      {"not played yet", false, true, QMessageBox::Yes, true, false, true, false},
      {"clock stopped (game over)", true, false, QMessageBox::Yes, true, false, true, false},
      {"yes", true, true, QMessageBox::Yes, true, true, true, true},
      {"yes, no file, dialog cancelled", true, true, QMessageBox::Yes, false, true, true, false},
      {"no", true, true, QMessageBox::No, true, true, true, false},
      {"cancel", true, true, QMessageBox::Cancel, true, true, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have closed its window, so each one gets a new one, started from
    // scratch.
    TearDown();
    SetUp();
    QFile::remove(InWorkFolder("student.qo"));
    // The question needs both a played game and a running clock. They are set apart here so that
    // the first two cases can each take away one of them.
    S().Played = c.played ? 1 : 0;
    if (c.clock)
      W->Clock().start();
    else
      W->Clock().stop();
    if (c.knownFile)
      W->Files().SaveD.FileName = InWorkFolder("student.qo");
    else
      W->Files().SaveD.Choose = [](const QString &) { return QString(); };
    Boxes.clear();
    // In the cases without a question this answer stays in the queue; assigning a new queue keeps
    // it from reaching the next case.
    Answers = {c.answer};
    EXPECT_EQ(W->close(), c.closes);
    EXPECT_EQ(W->isVisible(), !c.closes);
    // A fatal assertion in a helper only leaves the helper, so the wrapper is needed to end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(ExpectSaveQuestion(c.asked));
    EXPECT_EQ(QFile::exists(InWorkFolder("student.qo")), c.saved);
  }
}

TEST_F(MainWindowTest, TheQuestionKeepsTwoSpacesForAnEmptyName) {
  S().Name = {};
  MakeRunning();
  Answers = {QMessageBox::Cancel};
  EXPECT_FALSE(W->close());
  ASSERT_EQ(Boxes.size(), 1u);
  // Compared here in full because ExpectSaveQuestion expects the name Бублик between the spaces.
  EXPECT_EQ(Boxes[0].Text, "Студент  был изменён.\n\r\n\rСохранить студента?");
}

TEST_F(MainWindowTest, AFailedSaveOnCloseKeepsTheProgramOpen) {
  MakeRunning();
  W->Files().SaveD.FileName = InWorkFolder("no such folder/student.qo");
  // One answer for two boxes: the question takes Yes, and the error box after it finds the queue
  // empty and gets Ok.
  Answers = {QMessageBox::Yes};
  EXPECT_FALSE(W->close());
  EXPECT_TRUE(W->isVisible());
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[1].Kind, TBoxKind::Error);
  EXPECT_TRUE(Boxes[1].Text.contains("student.qo")) << Boxes[1].Text.toStdString();
}

TEST_F(MainWindowTest, SaveAsAddsTheExtensionOnlyWithoutOne) {
  // A two-letter ending is kept, as game.ab shows, while .txt counts as part of the name and gets
  // .qo added behind it.
  const struct {
    const char *chosen;
    const char *written;
  } cases[] = {{"student", "student.qo"},
               {"student.qo", "student.qo"},
               {"notes.txt", "notes.txt.qo"},
               {"game.ab", "game.ab"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.chosen);
    const QString written = InWorkFolder(QString::fromLatin1(c.written));
    QFile::remove(written);
    // Forgotten before each case, so the name checked afterwards can only come from this choice.
    W->Files().SaveD.FileName.clear();
    ChooseSaveName(InWorkFolder(QString::fromLatin1(c.chosen)));
    W->SaveGameAs();
    EXPECT_EQ(W->Files().SaveD.FileName, written);
    EXPECT_EQ(QFileInfo(written).size(), 3040);
  }
  // Nothing may be left under the bare name either: the extension is added before the file is
  // written, not by a second save.
  EXPECT_FALSE(QFile::exists(InWorkFolder("student")));
  EXPECT_FALSE(QFile::exists(InWorkFolder("notes.txt")));
}

TEST_F(MainWindowTest, SaveAfterSaveAsWritesTheSameFileWithoutAsking) {
  ChooseSaveName(QString());
  W->SaveGame(); // no file known yet: the save dialog, which the player cancels
  // A cancelled dialog leaves no name behind, so the next save asks again.
  EXPECT_TRUE(W->Files().SaveD.FileName.isEmpty());

  ChooseSaveName(InWorkFolder("a"));
  W->SaveGame();
  ASSERT_EQ(W->Files().SaveD.FileName, InWorkFolder("a.qo"));
  // From here on any save dialog fails the test, which shows that the name remembered from a.qo is
  // used.
  W->Files().SaveD.Choose = [](const QString &) -> QString {
    ADD_FAILURE() << "Сохранить asked again";
    return {};
  };
  // A changed amount tells the second writing of the file from the first.
  S().SetMoney(77);
  W->SaveGame();
  EXPECT_EQ(ReadSave(InWorkFolder("a.qo"))->Money, 77);
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(MainWindowTest, OpenReplacesTheStudentAndSaveWritesItToTheSaveDialogsFile) {
  WriteOtherStudent(InWorkFolder("second.qo"));
  ChooseSaveName(InWorkFolder("first"));
  W->SaveGameAs();
  ASSERT_EQ(W->Files().SaveD.FileName, InWorkFolder("first.qo"));

  // A mark no dialog would propose: if it is still there at the end, the open dialog was never
  // asked.
  QString proposal = QStringLiteral("-");
  W->Files().OpenD.Choose = [&proposal](const QString &p) {
    proposal = p;
    return InWorkFolder("second.qo");
  };
  MakeRunning();
  Answers = {QMessageBox::No};
  W->OpenGame();
  EXPECT_EQ(proposal, InWorkFolder("first.qo")); // the save dialog's file, proposed
  EXPECT_EQ(Boxes.size(), 1u);                   // the save question, answered No
  EXPECT_EQ(S().Money, 222);
  EXPECT_EQ(Text("lmoney"), "222");
  EXPECT_EQ(W->windowTitle(), "Студент Петя из БГУ");
  EXPECT_EQ(W->Files().OpenD.FileName, InWorkFolder("second.qo"));
  // Opening leaves the save dialog's name alone, so the save below puts Петя into first.qo and not
  // back into the file he came from.
  EXPECT_EQ(W->Files().SaveD.FileName, InWorkFolder("first.qo"));

  W->SaveGame();
  const auto saved = ReadSave(InWorkFolder("first.qo"));
  EXPECT_EQ(saved->Money, 222);
  EXPECT_EQ(saved->Name.Utf8(), "Петя");
}

TEST_F(MainWindowTest, OpenAsksToSaveARunningGameFirst) {
  const struct {
    const char *name;
    bool running;
    QMessageBox::StandardButton answer;
    bool asked;
    bool saved;
    bool opened;
  } cases[] = {
      {"not running", false, QMessageBox::Yes, false, false, true},
      {"yes", true, QMessageBox::Yes, true, true, true},
      {"no", true, QMessageBox::No, true, false, true},
      {"cancel", true, QMessageBox::Cancel, true, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    WriteOtherStudent(InWorkFolder("second.qo"));
    QFile::remove(InWorkFolder("student.qo"));
    W->Files().SaveD.FileName = InWorkFolder("student.qo");
    bool dialog = false;
    W->Files().OpenD.Choose = [&dialog](const QString &) {
      dialog = true;
      return InWorkFolder("second.qo");
    };
    // Differs from the 222 in second.qo, so the amount alone tells whose student was saved and who
    // is in the game afterwards.
    S().SetMoney(77);
    if (c.running)
      MakeRunning();
    Answers = {c.answer};
    W->OpenGame();
    ASSERT_NO_FATAL_FAILURE(ExpectSaveQuestion(c.asked));
    EXPECT_EQ(QFile::exists(InWorkFolder("student.qo")), c.saved);
    if (c.saved) {
      EXPECT_EQ(ReadSave(InWorkFolder("student.qo"))->Money, 77);
    }
    // Cancel has to stop the command before the open dialog, not merely throw its choice away.
    EXPECT_EQ(dialog, c.opened);
    EXPECT_EQ(S().Money, c.opened ? 222 : 77);
    EXPECT_EQ(W->windowTitle(), c.opened ? "Студент Петя из БГУ" : "Студент Бублик из КИТЕПа");
    // True in all four cases: the clock runs on after a student is opened, and also after Cancel.
    EXPECT_EQ(W->Clock().isActive(), c.running || c.opened);
  }
}

TEST_F(MainWindowTest, StartNewGameAndOpenKeepTheReplacedAutosave) {
  const auto backups = [] {
    std::vector<int> money; // of each backup, oldest first
    const QDir folder(InWorkFolder("backups"));
    // Sorting by name gives the order of age, so the names of the backups have to sort by the time
    // they were made.
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
      money.push_back(ReadSave(folder.filePath(name))->Money);
    return money;
  };
  EXPECT_EQ(backups(), std::vector<int>{}) << "no autosave.qo before this start";

  S().SetMoney(71);
  S().SetDay(3); // tonight's automatic save
  // Set after the automatic save: the backup must hold the 71 from the file, not the 72 the
  // student has by now.
  S().SetMoney(72);
  Answers = {QMessageBox::No};
  AcceptNextModal();
  W->NewGame();
  EXPECT_EQ(backups(), std::vector<int>{71});

  S().SetDay(4);
  // The 1 switches on the opened student's own automatic save, so that day 5 writes his 222 to
  // autosave.qo for the last step.
  WriteOtherStudent(InWorkFolder("second.qo"), 1);
  W->Files().OpenD.Choose = [](const QString &) { return InWorkFolder("second.qo"); };
  W->OpenGame();
  // The 50 is the new game's student, written by the automatic save of day 4 and moved aside when
  // second.qo was opened.
  EXPECT_EQ(backups(), (std::vector<int>{71, 50}));
  S().SetDay(5);
  EXPECT_EQ(backups().size(), 2u) << "later automatic saves keep nothing";

  // The next start: its first automatic save keeps the student this run left.
  W.reset();
  W = std::make_unique<TFMain>();
  W->CreateWindows();
  AcceptNextModal();
  W->Present();
  EXPECT_EQ(backups(), (std::vector<int>{71, 50, 222}));
  EXPECT_EQ(ReadSave(InWorkFolder("autosave.qo"))->Money, 50);
}

TEST_F(MainWindowTest, SaveAsProposesTheOpenedFile) {
  // The save dialog has no name of its own here, so the opened file is the next best to propose.
  W->Files().OpenD.FileName = InWorkFolder("opened.qo");
  QString proposal;
  W->Files().SaveD.Choose = [&proposal](const QString &p) {
    proposal = p;
    return QString();
  };
  W->SaveGameAs();
  EXPECT_EQ(proposal, InWorkFolder("opened.qo"));
}

// A folder that refuses the automatic save: the error box comes up at start-up over a window
// that already shows the day.
TEST_F(MainWindowTest, TheAutosaveErrorAtStartUpStandsOverTheDrawnDay) {
  // The fixture's window has already been through its start, and the error has to come during one.
  W.reset();
  QStringList behindTheBox;
  // This hook replaces the fixture's, so it records the boxes itself. It reads the labels while
  // the box is still up; read after Present they could have been drawn later.
  SetBoxHook([&](const TBoxRequest &r) {
    Boxes.push_back(r);
    if (r.Kind == TBoxKind::Error)
      behindTheBox = {Text("ldosession"), Text("days"), Text("Date")};
    return QMessageBox::Ok;
  });
  W = std::make_unique<TFMain>();
  // The folder does not exist, so the save fails. The name is set before Present because the save
  // belongs to the start.
  W->DayChange().AutoSaveName =
      QFile::encodeName(InWorkFolder("no-such-folder/autosave.qo")).toStdString();
  W->CreateWindows();
  AcceptNextModal();
  W->Present();
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back().Kind, TBoxKind::Error);
  EXPECT_EQ(behindTheBox, (QStringList{"До сессии осталось", "120 дней", "1 Сентября, Пятница"}));
  EXPECT_EQ(Text("Date"), "1 Сентября, Пятница");
}

TEST_F(MainWindowTest, AFailedOpenChangesNothing) {
  QFile shortFile(InWorkFolder("short.qo"));
  ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
  // One byte less than the 3040 of a whole save, the closest a file can come and still be too
  // short.
  shortFile.write(QByteArray(3039, '\x01'));
  shortFile.close();
  S().SetMoney(123);
  const QString caption = W->windowTitle();
  for (const char *name : {"missing.qo", "short.qo"}) {
    SCOPED_TRACE(name);
    Boxes.clear();
    W->Files().OpenD.Choose = [name](const QString &) {
      return InWorkFolder(QString::fromLatin1(name));
    };
    W->OpenGame();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TBoxKind::Error);
    EXPECT_TRUE(Boxes[0].Text.contains(QString::fromLatin1(name))) << Boxes[0].Text.toStdString();
    EXPECT_EQ(S().Money, 123);
    EXPECT_EQ(Text("lmoney"), "123");
    EXPECT_EQ(W->windowTitle(), caption);
  }
  // A cancelled dialog does nothing at all.
  Boxes.clear();
  W->Files().OpenD.Choose = [](const QString &) { return QString(); };
  W->OpenGame();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(S().Money, 123);
}

TEST_F(MainWindowTest, NewGameResetsTheStudentAndStartsAgain) {
  // The student is changed in place by a new game, so this reference stays good throughout the
  // test.
  TStudent &s = S();
  s.SetDay(37);
  s.SetHour(13);
  s.SetMoney(3);
  s.SetHappy(12);
  s.SetKnowledge(40);
  s.SetState(20);
  s.HourSeconds = 5;
  s.Sound = 0;
  MakeRunning();

  Answers = {QMessageBox::Cancel};
  W->NewGame();
  EXPECT_EQ(s.Day, 37);
  EXPECT_EQ(s.Money, 3);
  EXPECT_TRUE(W->StartShown());

  Boxes.clear();
  Answers = {QMessageBox::No};
  // The press waits on a timer that fires inside the start dialog's own event loop, so it has to
  // be armed before NewGame blocks.
  AcceptNextModal();
  W->NewGame();
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(s.Day, 0);
  EXPECT_EQ(s.Hour, 0);
  EXPECT_EQ(s.Money, 50);
  EXPECT_EQ(s.Knowledge, 0);
  EXPECT_EQ(Gauge("GHappy")->Progress(), 90);
  EXPECT_EQ(Text("State"), "Спит");
  EXPECT_EQ(Text("hours"), "0:00");
  EXPECT_EQ(Text("days"), "120 дней");
  // These two are not part of what a new game resets: the pace and the sound stay as they were
  // set.
  EXPECT_EQ(s.HourSeconds, 5);
  EXPECT_EQ(s.Sound, 0);
  EXPECT_TRUE(W->StartShown());
  EXPECT_TRUE(W->isVisible());
  EXPECT_TRUE(W->Clock().isActive());
}

TEST_F(MainWindowTest, NewGameAnsweredYesSavesFirst) {
  W->Files().SaveD.FileName = InWorkFolder("student.qo");
  S().SetMoney(9);
  MakeRunning();
  Answers = {QMessageBox::Yes};
  AcceptNextModal();
  W->NewGame();
  // The 9 proves the order: saved after the reset, the file would hold the new student's 50.
  EXPECT_EQ(ReadSave(InWorkFolder("student.qo"))->Money, 9);
  EXPECT_EQ(S().Money, 50);
}

TEST_F(MainWindowTest, AnOpenedStudentsNameComesBackInTheStartDialog) {
  WriteOtherStudent(InWorkFolder("second.qo"));
  W->Files().OpenD.Choose = [](const QString &) { return InWorkFolder("second.qo"); };
  W->OpenGame();
  ASSERT_EQ(W->windowTitle(), "Студент Петя из БГУ");
  // It presses OK without filling anything in, so the title afterwards shows what the dialog
  // itself offered: the loaded name is kept, but the university is not.
  TModalCloser closer; // "OK" at once: the loaded name, the third university
  W->NewGame();
  EXPECT_EQ(S().Name.Utf8(), "Петя");
  EXPECT_EQ(W->windowTitle(), "Студент Петя из КИТЕПа");
}

TEST_F(MainWindowTest, TheStartDialogLoadsThroughTheOpenDialog) {
  // The fixture has already answered a start dialog. A new window is needed so that Choose can be
  // replaced before its own one comes up.
  TearDown();
  WriteOtherStudent(InWorkFolder("second.qo"));
  W = std::make_unique<TFMain>();
  QString proposal = QStringLiteral("-");
  W->Files().OpenD.Choose = [&proposal](const QString &p) {
    proposal = p;
    return InWorkFolder("second.qo");
  };
  W->CreateWindows();
  PressInNextModal("bLoad");
  W->Present();
  EXPECT_EQ(proposal, QString());
  EXPECT_EQ(W->Files().OpenD.FileName, InWorkFolder("second.qo"));
  EXPECT_EQ(W->windowTitle(), "Студент Петя из БГУ");
  EXPECT_EQ(Text("lmoney"), "222");
  EXPECT_TRUE(W->isVisible());
  EXPECT_TRUE(W->Clock().isActive());
}

// No game hour passes while a save question waits for its answer; the answer acts as before.
TEST_F(MainWindowTest, NoHourPassesUnderASaveQuestion) {
  const struct { const char *item; } cases[] = {{"N19"}, {"N8"}, {"N11"}, {"N18"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    MakeRunning();
    S().SetHour(14);
    // Stays at -1 if the box never comes up, which the comparison with 14 would then report.
    int hoursSeen = -1;
    SetBoxHook([&](const TBoxRequest &r) {
      Boxes.push_back(r);
      // Each Tick makes an hour due, so without the hold the three of them would bring 14 to 17.
      for (int i = 0; i < 3; ++i)
        Tick();
      hoursSeen = S().Hour;
      return QMessageBox::Cancel;
    });
    Boxes.clear();
    Item(c.item)->trigger();
    ASSERT_NO_FATAL_FAILURE(ExpectSaveQuestion(true));
    EXPECT_EQ(hoursSeen, 14);
    EXPECT_TRUE(W->isVisible());
    Tick(); // Cancel: the game goes on
    EXPECT_EQ(S().Hour, 15);
  }

  // "Да" with no file yet: nor under the save dialog it brings up.
  MakeRunning();
  S().SetHour(14);
  int hoursSeen = -1;
  SetBoxHook([](const TBoxRequest &) { return QMessageBox::Yes; });
  // The save dialog is a second wait after the question has been answered, so the hold has to last
  // until it too is closed.
  W->Files().SaveD.Choose = [&](const QString &) {
    for (int i = 0; i < 3; ++i)
      Tick();
    hoursSeen = S().Hour;
    return QString();
  };
  EXPECT_TRUE(W->close()) << "the dialog cancelled, the close goes ahead";
  EXPECT_EQ(hoursSeen, 14);
}

} // namespace
