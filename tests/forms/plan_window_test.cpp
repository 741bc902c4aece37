/*
 * Plays the player at the weekly plan window with clicks and keys, then compares the rows and
 * boxes it shows with the plan kept in the student. One fixture builds the student and the windows
 * that share him. Tests change the plan through the window, or write to the student directly and
 * flip tabs so that the window reads the plan again. A second fixture adds the undo and redo keys
 * and compares whole copies of the plan taken after each step.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

#include "QoClasses.h"
#include "add_action_dialog.h"
#include "plan_window.h"
#include "tip_window.h"

namespace {

// Tab t shows plan day (t + 1) % 7: Tue is tab 1 but S.Plan[2], and Sun is tab 6 but S.Plan[0].
// Mixing the two numberings puts an entry a day off.
enum { Mon, Tue, Wed, Thu, Fri, Sat, Sun }; // tabs
using TRows = QList<QStringList>;

// Every start cell is followed by its hours, and every continuation cell has its start.
testing::AssertionResult Consistent(const TPlan &plan) {
  for (int d = 0; d < 7; ++d)
    for (int h = 0; h < 24; ++h) {
      // A cell with an Action starts an entry and its Hours is the length. A cell with Action 0
      // and Hours k is the k-th further hour of an entry, and zero in both is a free hour.
      const TPlanCell c = plan[std::size_t(d)][std::size_t(h)];
      if (c.Action != 0) {
        // An entry may run past midnight: 8 hours from 23:00 on day 1 have offsets 1 to 7, and
        // PlanDay and PlanHour turn hour 24 of day 1 into hour 0 of day 2.
        for (int k = 1; k < c.Hours; ++k)
          if (!(plan[TStudent::PlanDay(d, h + k)][TStudent::PlanHour(h + k)] ==
                TPlanCell{0, std::uint8_t(k)}))
            return testing::AssertionFailure()
                   << "entry at " << d << "/" << h << " lost hour " << k;
      } else if (c.Hours != 0) {
        // Steps back by the offset the cell holds, which may lead below hour 0: offset 3 at 2:00
        // gives hour -1, that is 23:00 of the day before.
        const TPlanCell s =
            plan[TStudent::PlanDay(d, h - c.Hours)][TStudent::PlanHour(h - c.Hours)];
        // The start must also reach this far: a length of 8 covers offsets 1 to 7, so offset 8
        // belongs to no entry.
        if (s.Action == 0 || s.Hours <= c.Hours)
          return testing::AssertionFailure() << "hour " << d << "/" << h << " has no start";
      }
    }
  return testing::AssertionSuccess();
}

struct PlanWindowTest : ::testing::Test {
  // Members are destroyed in reverse order, so the student outlives the windows built on him, and
  // the plan window goes before the two dialogs it was given.
  TStudent S;
  std::unique_ptr<TFTip> Tip;
  std::unique_ptr<TFAddAction> Add;
  std::unique_ptr<TFPlan> Plan;
  TPlanTabs *TC = nullptr;
  QCheckBox *cbGo = nullptr, *cbSleep = nullptr;

  void SetUp() override {
    S.CreateActions();
    S.NewGame();
    // With the tip on, showing the plan would open a modal window that nobody closes. The tests
    // about the tip set this back to 0 themselves.
    S.NoTip = 1;
    Tip = std::make_unique<TFTip>(S, nullptr);
    Add = std::make_unique<TFAddAction>(S, nullptr);
    Plan = std::make_unique<TFPlan>(S, *Add, *Tip, nullptr);
    TC = Plan->findChild<TPlanTabs *>("TC");
    cbGo = Plan->findChild<QCheckBox *>("cbGo");
    cbSleep = Plan->findChild<QCheckBox *>("cbSleep");
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them.
    ASSERT_TRUE(TC && cbGo && cbSleep);
  }
  // The assertion ends only this helper when it fails; the test that called it goes on.
  void Open() {
    Plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Plan.get()));
  }
  // Clicking the tab that is already current changes nothing, so a test that needs the rows read
  // again goes to another tab and back.
  void Tab(int t) { QTest::mouseClick(TC, Qt::LeftButton, {}, TC->tabRect(t).center()); }
  void Click(const char *button) {
    QTest::mouseClick(Plan->findChild<QPushButton *>(button), Qt::LeftButton);
  }
  // Skips the heading in row 0 but keeps the empty row that closes the list, which is why the
  // expected lists end in kEmpty.
  TRows Rows() const {
    TRows rows;
    for (int r = 1; r < Plan->RowCount(); ++r)
      rows << QStringList{Plan->Cell(0, r), Plan->Cell(1, r), Plan->Cell(2, r)};
    return rows;
  }
  // Finds an entry by the start shown on this day, so a sleep carried over from the evening before
  // is found as "0:00", not "23:00". The result counts the heading as row 0.
  int RowOf(const QString &start) const {
    for (int r = 1; r < Plan->RowCount(); ++r)
      if (Plan->Cell(0, r) == start)
        return r;
    return -1;
  }
  // Adds an entry through the dialog, as the player does.
  void AddEntry(int action, int hour, int hours) {
    // Queued before the click because the click does not return until the modal dialog closes. The
    // timer fires inside the dialog's own event loop, while the captured arguments are still
    // alive.
    QTimer::singleShot(0, [&] {
      auto *w = QApplication::activeModalWidget();
      ASSERT_EQ(w, Add.get());
      // Actions are numbered from 1 and the list from 0: action 9 is item 8.
      w->findChild<QComboBox *>("Actions")->setCurrentIndex(action - 1);
      auto *begin = w->findChild<QComboBox *>("BeginTime");
      begin->setCurrentIndex(begin->findText(QString::number(hour)));
      w->findChild<QSpinBox *>("Duration")->setValue(hours);
      QTest::mouseClick(w->findChild<QPushButton *>("bOk"), Qt::LeftButton);
    });
    Click("bAdd");
  }
};

const QStringList kEmpty{"", "", ""};
const QString kSleep = "Поспать", kLectures = "Сходить на пары";

TEST_F(PlanWindowTest, OpensOnFridayWithTheHeaderRow) {
  EXPECT_EQ(Plan->windowTitle(), "План на неделю");
  EXPECT_EQ(Plan->size(), QSize(439, 278));
  EXPECT_FALSE(Plan->isModal());
  QStringList tabs;
  for (int t = 0; t < TC->count(); ++t)
    tabs << TC->tabText(t);
  EXPECT_EQ(tabs, QStringList({"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота",
                               "Воскресение"}));
  EXPECT_EQ(TC->currentIndex(), Fri);
  // The window has not been shown yet, so there is just the heading and an empty row, and both
  // boxes below are clear although the default plan has sleep and lectures.
  EXPECT_EQ(Plan->RowCount(), 2);
  EXPECT_EQ((QStringList{Plan->Cell(0, 0), Plan->Cell(1, 0), Plan->Cell(2, 0)}),
            QStringList({"C", "До", "Действие"}));
  auto *grid = Plan->findChild<QTableWidget *>("StrGrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->columnWidth(0), 32);
  EXPECT_EQ(grid->columnWidth(1), 32);
  EXPECT_EQ(grid->columnWidth(2), 218);
  EXPECT_EQ(grid->horizontalHeader()->height(), 20);
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(cbGo->isChecked());
  EXPECT_FALSE(cbSleep->isChecked());
  EXPECT_TRUE(Plan->findChild<QPushButton *>("bOk")->isDefault());
}

TEST_F(PlanWindowTest, ShowsTheDefaultPlanDayByDay) {
  Open();
  Tab(Tue);
  // The first row is the rest of Monday's sleep: 8 hours from 23:00 end at 31 - 24 = 7:00.
  // Tuesday's own sleep is cut at 24:00 here and goes on in Wednesday's list.
  EXPECT_EQ(Rows(), TRows({{"0:00", "7:00", kSleep},
                           {"8:00", "15:00", kLectures},
                           {"23:00", "24:00", kSleep},
                           kEmpty}));
  auto *grid = Plan->findChild<QTableWidget *>("StrGrid");
  EXPECT_EQ(grid->rowHeight(0), 20);
  EXPECT_TRUE(cbGo->isChecked());
  EXPECT_TRUE(cbSleep->isChecked());
  EXPECT_TRUE(cbGo->isEnabled());

  Tab(Sun);
  EXPECT_EQ(Rows(), TRows({{"0:00", "7:00", kSleep}, {"23:00", "24:00", kSleep}, kEmpty}));
  EXPECT_FALSE(cbGo->isChecked());
  EXPECT_FALSE(cbGo->isEnabled());
  EXPECT_TRUE(cbSleep->isChecked());

  Tab(Mon);
  // This sleep began on Sunday evening: the end of the week runs on into its start.
  EXPECT_EQ(Rows().value(0), QStringList({"0:00", "7:00", kSleep}));
  EXPECT_TRUE(cbGo->isEnabled());
}

TEST_F(PlanWindowTest, TheScrollBarAppearsOnlyWhenTheDayOverflowsTheGrid) {
  Open();
  Tab(Tue);
  auto *grid = Plan->findChild<QTableWidget *>("StrGrid");
  // Lets the grid finish its layout first; otherwise the bar could be missing merely because
  // nothing has been laid out yet.
  QApplication::processEvents();
  EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
  // Starts at 0, 2, ... 22 leave a free hour after each one-hour entry, so the twelve stay
  // separate rows.
  for (int h = 0; h < 23; h += 2)
    S.PlanAction(2, h, 7, 1); // twelve hours of music on Tuesday
  Tab(Wed);
  Tab(Tue);
  EXPECT_EQ(Plan->RowCount(), 15); // the header, Monday night's sleep, twelve, one empty
  // The grid lays itself out when the events come round.
  EXPECT_TRUE(QTest::qWaitFor([&] { return grid->verticalScrollBar()->isVisible(); }, 2000));
}

TEST_F(PlanWindowTest, AnEntryEndingAtMidnightStaysOnItsDay) {
  for (auto &day : S.Plan)
    day.fill(TPlanCell{});
  // From 22:00, 2 hours end exactly at 24:00 and leave Thursday empty, while 3 hours end at 25,
  // which is 1:00 on Thursday.
  const struct {
    std::uint8_t Hours;
    TRows NextDay;
  } cases[] = {
      {2, {kEmpty}},
      {3, {{"0:00", "1:00", "Послушать музыку"}, kEmpty}},
  };
  Open();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Hours);
    S.PlanAction(3, 22, 7, c.Hours); // Wednesday
    Tab(Thu);
    Tab(Wed);
    EXPECT_EQ(Rows().value(0), QStringList({"22:00", "24:00", "Послушать музыку"}));
    Tab(Thu);
    EXPECT_EQ(Rows().mid(0, int(c.NextDay.size())), c.NextDay);
  }
}

TEST_F(PlanWindowTest, ADisplayThatTicksTheSleepBoxResetsTheSleepLength) {
  Open();
  Tab(Wed);
  QTest::mouseClick(cbSleep, Qt::LeftButton); // cleared: Wednesday's sleep goes
  EXPECT_FALSE(cbSleep->isChecked());
  EXPECT_EQ(S.Plan[3][23], TPlanCell{});
  // The box is clear when the 10-hour sleep arrives. Showing the day ticks it, and the ticking
  // plans the usual 8 hours over the 10.
  AddEntry(9, 23, 10);
  EXPECT_EQ(S.Plan[3][23], (TPlanCell{9, 8}));
  EXPECT_TRUE(cbSleep->isChecked());

  // With the box already ticked the new length stays, also across tab changes.
  Tab(Tue);
  AddEntry(9, 23, 10);
  EXPECT_EQ(S.Plan[2][23], (TPlanCell{9, 10}));
  Tab(Wed);
  // 23 + 10 = 33, so Tuesday's sleep ends at 9:00 on Wednesday. That tab's box is ticked as well,
  // so the flip between the two toggles nothing.
  EXPECT_EQ(Rows().value(0), QStringList({"0:00", "9:00", kSleep}));
  Tab(Tue);
  EXPECT_EQ(S.Plan[2][23], (TPlanCell{9, 10}));
}

TEST_F(PlanWindowTest, ClearKeepsTheEntryCarriedOverFromTheDayBefore) {
  Open();
  Tab(Tue);
  Click("bClear");
  for (int h = 0; h < 24; ++h)
    EXPECT_EQ(S.Plan[2][std::size_t(h)], TPlanCell{}) << h;
  // The sleep removed from Tuesday 23:00 had 8 hours, one on Tuesday and seven here, hours 0 to 6.
  for (int h = 0; h < 7; ++h) // Tuesday night's sleep went with it
    EXPECT_EQ(S.Plan[3][std::size_t(h)], TPlanCell{}) << h;
  EXPECT_EQ(S.Plan[1][23], (TPlanCell{9, 8})); // it starts on Monday
  EXPECT_EQ(Rows(), TRows({{"0:00", "7:00", kSleep}, kEmpty}));
  EXPECT_FALSE(cbGo->isChecked());
  EXPECT_FALSE(cbSleep->isChecked());
}

TEST_F(PlanWindowTest, CopiesTheChosenEntryToEveryDay) {
  Open();
  Tab(Wed);
  S.PlanAction(3, 16, 5, 3);  // the cinema
  S.PlanAction(3, 23, 9, 10); // a long sleep; the box is ticked already, so it keeps 10 hours
  Tab(Thu);
  Tab(Wed);
  for (const auto &[start, cell] : {std::pair{QString("16:00"), TPlanCell{5, 3}},
                                    std::pair{QString("23:00"), TPlanCell{9, 10}}}) {
    SCOPED_TRACE(start.toStdString());
    Plan->SelectRow(RowOf(start));
    Click("bToAllDays");
    // The entry keeps its hour on each day, so "16:00" becomes column 16 for the whole week.
    const int h = TFPlan::StrToHour(start);
    for (int d = 0; d < 7; ++d)
      EXPECT_EQ(S.Plan[std::size_t(d)][std::size_t(h)], cell) << d;
  }
  Tab(Sun);
  // Sunday has no lectures, so the copies make up its whole list. The first row is the tail of
  // Saturday's copy, 23 + 10 - 24 = 9.
  EXPECT_EQ(Rows(), TRows({{"0:00", "9:00", kSleep},
                           {"16:00", "19:00", "Сходить с девушкой в кино"},
                           {"23:00", "24:00", kSleep},
                           kEmpty}));
}

TEST_F(PlanWindowTest, DeleteRemovesTheChosenEntryAndAnEmptyRowDoesNothing) {
  Open();
  Tab(Tue);
  Plan->SelectRow(RowOf("8:00"));
  Click("bDel");
  EXPECT_EQ(S.Plan[2][8], TPlanCell{});
  EXPECT_EQ(Rows(), TRows({{"0:00", "7:00", kSleep}, {"23:00", "24:00", kSleep}, kEmpty}));
  EXPECT_FALSE(cbGo->isChecked());

  const TPlan before = S.Plan;
  // The last row is the empty one and stands for no entry, so neither button may touch the plan.
  Plan->SelectRow(Plan->RowCount() - 1);
  Click("bDel");
  Click("bToAllDays");
  EXPECT_TRUE(S.Plan == before);
  EXPECT_TRUE(Consistent(S.Plan));
}

TEST_F(PlanWindowTest, TheCarriedOverRowActsOnItsEntryFromTheDayBefore) {
  Open();
  // 23 + 9 = 32, so the sleep ends at 8:00, just where Tuesday's lectures begin, and does not cut
  // into them.
  S.PlanAction(1, 23, 9, 9); // Monday 23:00 to Tuesday 8:00
  Tab(Tue);
  ASSERT_EQ(Rows().value(0), QStringList({"0:00", "8:00", kSleep}));
  // Row 1 reads "0:00", but its entry starts on Monday at 23:00. The copies must land at hour 23
  // of each day, not at hour 0.
  Plan->SelectRow(1);
  Click("bToAllDays");
  for (int d = 0; d < 7; ++d)
    EXPECT_EQ(S.Plan[std::size_t(d)][23], (TPlanCell{9, 9})) << d;
  EXPECT_TRUE(Consistent(S.Plan));

  Plan->SelectRow(1);
  Click("bDel");
  // Deleting from Tuesday's list reaches back to the start on Monday, and takes the 9 - 1 = 8
  // hours on Tuesday with it.
  EXPECT_EQ(S.Plan[1][23], TPlanCell{});
  for (int h = 0; h < 8; ++h)
    EXPECT_EQ(S.Plan[2][std::size_t(h)], TPlanCell{}) << h;
  EXPECT_EQ(S.Plan[2][23], (TPlanCell{9, 9})); // Tuesday's own entries stay
  EXPECT_TRUE(Consistent(S.Plan));
  EXPECT_EQ(Rows().value(0), QStringList({"8:00", "15:00", kLectures}));
}

TEST_F(PlanWindowTest, ShowsTheTipAfterThePlanOnEveryOpeningUntilSwitchedOff) {
  S.NoTip = 0;
  int tips = 0;
  bool switchOff = false;
  QString firstRow;
  // Plays the player at the tip: notes what the plan showed behind it, then presses "Ok".
  QTimer player;
  // The tip runs its own event loop, so a repeating timer acts from inside it. Ticks without the
  // tip on screen do nothing.
  QObject::connect(&player, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != Tip.get())
      return;
    ++tips;
    // Read while the tip is still up: finding the sleep here shows that the plan was filled before
    // the tip appeared.
    firstRow = Plan->Cell(2, 1);
    if (switchOff)
      QTest::mouseClick(Tip->findChild<QCheckBox *>("CheckBox1"), Qt::LeftButton);
    QTest::mouseClick(Tip->findChild<QPushButton *>("Button1"), Qt::LeftButton);
  });
  player.start(5);

  Open();
  QTRY_COMPARE(tips, 1);
  EXPECT_EQ(firstRow, kSleep);

  Click("bOk");
  EXPECT_FALSE(Plan->isVisible());
  switchOff = true;
  Open();
  QTRY_COMPARE(tips, 2);
  EXPECT_EQ(S.NoTip, 1);

  Tab(Mon);
  Plan->close();
  Open();
  // Long enough for about ten ticks of the player, which would count a tip that came up by
  // mistake.
  QTest::qWait(50);
  EXPECT_EQ(tips, 2);
  EXPECT_EQ(TC->currentIndex(), Mon); // a later opening keeps the tab
}

// Minimised into the tray, the main window takes the plan with it and brings it back as it was.
TEST_F(PlanWindowTest, ComingBackFromTheTrayIsNoNewOpening) {
  // Declared before its child window: the child is then destroyed first and leaves the parent,
  // which would otherwise try to delete an object on the stack.
  QWidget main;
  TFPlan plan(S, *Add, *Tip, &main);
  S.NoTip = 0;
  int tips = 0;
  QTimer player;
  QObject::connect(&player, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() == Tip.get()) {
      ++tips;
      Tip->accept();
    }
  });
  player.start(5);
  main.show();
  plan.show();
  QTRY_COMPARE(tips, 1);
  plan.move(40, 50);
  const QPoint place = plan.pos();
  const QString before = plan.Cell(2, 1);
  S.UnplanAction(4, 23); // the sleep carried over into Friday, gone behind the window's back

  // Acts out the trip to the tray: the plan is hidden while the main window is minimised and
  // returns by showNormal. The plain hide and show further down count as a new opening.
  main.setWindowState(Qt::WindowMinimized);
  plan.hide();
  main.setWindowState(Qt::WindowNoState);
  plan.showNormal();
  QTest::qWait(50);
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(plan.pos(), place);
  EXPECT_EQ(plan.Cell(2, 1), before);

  // The next opening from the menu is one again.
  plan.hide();
  plan.show();
  QTRY_COMPARE(tips, 2);
  // Read afresh, Friday has lost its carried-over sleep and begins with the lectures.
  EXPECT_EQ(plan.Cell(0, 1), "8:00");
}

TEST_F(PlanWindowTest, TellsOfEveryChangeOfThePlanAndAsksForTheForecast) {
  // The forecast button takes free room: the laid-down controls keep their places.
  const struct {
    const char *Name;
    QRect Where;
  } buttons[] = {{"bAdd", {313, 30, 120, 25}},       {"bDel", {313, 60, 120, 25}},
                 {"bToAllDays", {313, 90, 120, 25}}, {"bClear", {313, 120, 120, 25}},
                 {"bForecast", {313, 150, 120, 25}}, {"bOk", {313, 248, 120, 25}}};
  for (const auto &b : buttons)
    EXPECT_EQ(Plan->findChild<QPushButton *>(b.Name)->geometry(), b.Where) << b.Name;
  EXPECT_EQ(Plan->findChild<QPushButton *>("bForecast")->text(), "Прогноз");

  Open();
  QSignalSpy changed(Plan.get(), &TFPlan::PlanChanged);
  QSignalSpy wanted(Plan.get(), &TFPlan::ForecastWanted);
  // The steps build on each other: the entry added at 16:00 is the one copied and then deleted.
  // Copying to seven days is still told once, and a clear that changes nothing is not told.
  const struct {
    const char *What;
    std::function<void()> Do;
    int Changes;
  } steps[] = {
      {"another tab", [&] { Tab(Mon); }, 0},
      {"an entry added", [&] { AddEntry(17, 16, 2); }, 1},
      {"copied to every day",
       [&] {
         Plan->SelectRow(RowOf("16:00"));
         Click("bToAllDays");
       },
       1},
      {"deleted",
       [&] {
         Plan->SelectRow(RowOf("16:00"));
         Click("bDel");
       },
       1},
      {"the lectures box", [&] { QTest::mouseClick(cbGo, Qt::LeftButton); }, 1},
      {"the sleep box", [&] { QTest::mouseClick(cbSleep, Qt::LeftButton); }, 1},
      {"the day cleared", [&] { Click("bClear"); }, 1},
      {"an empty day cleared again", [&] { Click("bClear"); }, 0},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.What);
    changed.clear();
    step.Do();
    EXPECT_EQ(changed.count(), step.Changes);
  }
  EXPECT_EQ(wanted.count(), 0);
  Click("bForecast");
  EXPECT_EQ(wanted.count(), 1);
}

} // namespace

namespace {

struct PlanHistoryTest : PlanWindowTest {
  // Sent to the window rather than to a control, and only once it is active, because shortcuts
  // work in the active window.
  void Key(QKeySequence keys) {
    Plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Plan.get()));
    QTest::keySequence(Plan->windowHandle(), keys);
  }
  void Undo() { Key(QKeySequence(Qt::CTRL | Qt::Key_Z)); }
  void Redo() { Key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)); }
};

// Every kind of change is one step back and forth, and the buttons work as before in between.
TEST_F(PlanHistoryTest, CtrlZTakesBackEachChangeAndCtrlShiftZDoesItAgain) {
  Open();
  // After the start dialog the first key event only gives the window the keyboard back.
  QTest::keyClick(Plan->windowHandle(), Qt::Key_Shift);
  // states[0] is the plan before any change and states[i] the plan after step i, up to 5 for the
  // cleared Friday.
  std::vector<TPlan> states{S.Plan};
  Tab(Wed);
  AddEntry(13, 18, 2); // beer at 18:00
  states.push_back(S.Plan);
  Plan->SelectRow(RowOf("18:00"));
  Click("bToAllDays");
  states.push_back(S.Plan);
  Plan->SelectRow(RowOf("8:00"));
  Click("bDel");
  states.push_back(S.Plan);
  cbSleep->click();
  states.push_back(S.Plan);
  Tab(Fri);
  Click("bClear");
  states.push_back(S.Plan);
  // A step that changed nothing would make two neighbouring states equal, and the comparisons
  // after undo could then pass without proving anything.
  for (std::size_t i = 1; i < states.size(); ++i)
    ASSERT_NE(states[i], states[i - 1]) << "step " << i << " changed nothing";

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    SCOPED_TRACE("undo to " + std::to_string(i - 1));
    Undo();
    EXPECT_EQ(S.Plan, states[i - 1]);
    EXPECT_TRUE(Consistent(S.Plan));
  }
  // The last change made was on Friday, yet undoing the earlier ones has brought the window to
  // their own day.
  EXPECT_EQ(TC->currentIndex(), Wed) << "shown where the change was made";
  EXPECT_EQ(Rows().first(), (QStringList{"0:00", "7:00", kSleep}));
  Undo(); // nothing left: nothing happens
  EXPECT_EQ(S.Plan, states[0]);

  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE("redo to " + std::to_string(i));
    Redo();
    EXPECT_EQ(S.Plan, states[i]);
  }
  EXPECT_EQ(TC->currentIndex(), Fri);

  // Undone, the night sleep of Wednesday is back with its box ticked.
  Undo();
  // Two steps back from state 5: first Friday's clear, then the sleep box, which leaves state 3.
  Undo();
  Tab(Wed);
  EXPECT_TRUE(cbSleep->isChecked());
  EXPECT_EQ(S.Plan, states[3]);
  // A new change forgets what was undone.
  Click("bClear");
  Redo();
  // states[4] is what the redo would have restored had the undone sleep box step still been kept.
  EXPECT_NE(S.Plan, states[4]);
}

TEST_F(PlanHistoryTest, TheHistoryLastsOneOpeningAndNeverOverwritesAPlanChangedElsewhere) {
  Open();
  QTest::keyClick(Plan->windowHandle(), Qt::Key_Shift);
  const TPlan start = S.Plan;
  Click("bClear");
  Plan->hide();
  Open();
  Undo();
  // Friday's clear belongs to the earlier opening, so the undo finds no step and the plan stays
  // cleared.
  EXPECT_NE(S.Plan, start) << "a new opening starts a new history";

  Click("bClear");
  Tab(Mon);
  Click("bClear");
  S.NewGame(); // a new game or a loaded student while the window stays open
  const TPlan fresh = S.Plan;
  Undo();
  EXPECT_EQ(S.Plan, fresh);
  // The plan no longer matches what the last step left, so the undo drops the whole history
  // instead of writing old days over the new plan.
  EXPECT_EQ(Plan->History().count(), 0);
}

} // namespace
