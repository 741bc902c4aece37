// The small windows around the game: semester results, record book, rating, options, tip,
// About and help.
#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "QoClasses.h"
#include "about_window.h"
#include "help_window.h"
#include "look.h"
#include "options_window.h"
#include "rating_window.h"
#include "record_book.h"
#include "results_window.h"
#include "scroll_text.h"
#include "tip_window.h"

// Stands in for the system's browser.
class TUrlCatcher : public QObject {
  Q_OBJECT

public:
  QList<QUrl> Opened;
public slots:
  // Called by name through Qt's meta-object system, so it has to stay a slot that takes one QUrl.
  void Open(const QUrl &url) { Opened.push_back(url); }
};

namespace {

// The windows speak of grid rows as the old grids did: row 0 is the heading, rows 1.. the
// entries. The heading is the grid's header here.
QString Cell(const QTableWidget &grid, int col, int row) {
  // A cell never filled has no item and reads as an empty string, the same as an item with empty
  // text.
  const QTableWidgetItem *item =
      row == 0 ? grid.horizontalHeaderItem(col) : grid.item(row - 1, col);
  return item ? item->text() : QString();
}

// The one grid row (1..) that is selected, whole; 0 when none is or when it is not whole.
int SelectedRow(const QTableWidget &grid) {
  // Comparing the count with the columns rules out no selection and part of a row. The loop then
  // rules out cells that add up to the right number but lie on different rows.
  const QList<QTableWidgetItem *> items = grid.selectedItems();
  if (items.size() != grid.columnCount())
    return 0;
  for (const QTableWidgetItem *item : items)
    if (item->row() != items.front()->row())
      return 0;
  return items.front()->row() + 1;
}

// Throws because a function returning a reference cannot use the fatal assertions; GoogleTest
// reports the exception as a failure of the test.
template <class T> T &Find(const QWidget &window, const char *name) {
  T *w = window.findChild<T *>(name);
  if (!w)
    throw std::runtime_error(std::string("no control ") + name);
  return *w;
}

// The group box as the game's layouts draw it: the caption on the frame's top line, and the
// grid it holds wholly inside the frame.
testing::AssertionResult FramedLikeTheMainWindow(const QGroupBox &box, const QWidget &grid) {
  // Filled in by hand since the group box's own initStyleOption is protected. The title and the
  // label subcontrol must be set, or the style lays the box out as one without a caption.
  QStyleOptionGroupBox opt;
  opt.initFrom(&box);
  opt.text = box.title();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect frame =
      box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, &box);
  const QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
  // The frame's top line has to cross the caption: below the caption's top and above its bottom.
  if (!(label.top() < frame.top() && frame.top() < label.bottom()))
    return testing::AssertionFailure() << "caption " << label.top() << ".." << label.bottom()
                                       << " is off the frame line at " << frame.top();
  // One pixel comes off each side, so a grid lying on the frame line fails too. The grid's
  // geometry is in its parent's coordinates, so the grid must be a direct child of the box.
  if (!frame.adjusted(1, 1, -1, -1).contains(grid.geometry()))
    return testing::AssertionFailure()
           << "the grid at " << grid.y() << ".." << grid.geometry().bottom() << " leaves the frame "
           << frame.top() << ".." << frame.bottom();
  return testing::AssertionSuccess();
}

QString SubjectName(int semester, int row) {
  // The name carries its place, so a subject shown in the wrong cell is noticed: semester 2, row 3
  // gives "Предмет 2.3".
  return QString("Предмет %1.%2").arg(semester).arg(row);
}

struct WindowTest : ::testing::Test {
  TStudent S;
  void SetUp() override {
    S.CreateActions();
    // Known option values for the tests to compare with. They are still in place after NewGame, as
    // the options tests rely on finding 3 seconds there.
    S.HourSeconds = 3;
    S.AutoSave = 1;
    S.Sound = 1;
    S.NewGame();
  }
  // Semester `semester` examined with these marks; subjects named after their place.
  void Examine(int semester, std::array<int, 5> marks) {
    for (int row = 1; row <= 5; ++row) {
      // Rows of a semester count from 1 and the marks passed in from 0, so row 1 takes marks[0].
      TMarkRow &m = S.Marks[std::size_t(semester)][std::size_t(row)];
      m.Subject = TShortString<50>::FromUtf8(SubjectName(semester, row).toStdString());
      m.Mark = std::uint8_t(marks[std::size_t(row - 1)]);
    }
  }
};

// --- Semester results -------------------------------------------------------------------

TEST_F(WindowTest, ResultsListTheSemesterJustExamined) {
  TFResult w(S, nullptr);
  Examine(1, {5, 4, 3, 2, 5});
  Examine(2, {2, 2, 3, 4, 4});
  // A semester beyond the two shown: a window that took the last one with marks, rather than the
  // one before the student's new semester or his current number, would not match.
  Examine(3, {3, 3, 3, 3, 3});
  for (int semester : {1, 2}) {
    SCOPED_TRACE(semester);
    // Set before the window is shown, because the same window object serves both passes and must
    // read the student at each opening.
    S.SetSemester(semester);
    w.show();
    auto &sg = Find<QTableWidget>(w, "SG");
    EXPECT_EQ(Cell(sg, 0, 0), "Предмет");
    EXPECT_EQ(Cell(sg, 1, 0), "Оценки");
    for (int row = 1; row <= 5; ++row) {
      const TMarkRow &m = S.Marks[std::size_t(semester)][std::size_t(row)];
      EXPECT_EQ(Cell(sg, 0, row), SubjectName(semester, row));
      EXPECT_EQ(Cell(sg, 1, row), QString::number(m.Mark));
    }
    w.hide();
  }
  EXPECT_EQ(w.windowTitle(), "Результаты семестра");
  EXPECT_EQ(w.size(), QSize(380, 185));
  EXPECT_TRUE(
      FramedLikeTheMainWindow(Find<QGroupBox>(w, "GroupBox1"), Find<QTableWidget>(w, "SG")));
}

// --- Record book ------------------------------------------------------------------------

TEST_F(WindowTest, RecordBookOfANewStudentHasNoMarks) {
  TFZachetka w(S, nullptr);
  w.show();
  auto &tabs = Find<QTabBar>(w, "Tabs");
  ASSERT_EQ(tabs.count(), 5);
  EXPECT_EQ(tabs.currentIndex(), 0);
  for (int t = 0; t < 5; ++t) {
    SCOPED_TRACE(t);
    tabs.setCurrentIndex(t);
    EXPECT_EQ(tabs.tabText(t), QString("%1-й курс").arg(t + 1));
    // Each course holds two semesters: tab 0 has 1 and 2, tab 4 has 9 and 10.
    EXPECT_EQ(Find<QGroupBox>(w, "box1").title(), QString("%1-й семестр").arg(2 * t + 1));
    EXPECT_EQ(Find<QGroupBox>(w, "box2").title(), QString("%1-й семестр").arg(2 * t + 2));
    for (const char *grid : {"SG1", "SG2"})
      for (int row = 0; row <= 5; ++row)
        for (int col = 0; col < 2; ++col)
          EXPECT_EQ(Cell(Find<QTableWidget>(w, grid), col, row), "") << grid << row << col;
  }
  EXPECT_TRUE(FramedLikeTheMainWindow(Find<QGroupBox>(w, "box1"), Find<QTableWidget>(w, "SG1")));
  EXPECT_TRUE(FramedLikeTheMainWindow(Find<QGroupBox>(w, "box2"), Find<QTableWidget>(w, "SG2")));
}

TEST_F(WindowTest, RecordBookOpensOnTheCurrentCourse) {
  // The tab follows the course, not the marks: in the second case semester 3 has none yet, but
  // course 2 still opens tab 1.
  struct Case {
    int semester, course; // where the student stands
    int examined;         // the last semester with marks
    int tab;              // the tab it opens on
  } cases[] = {
      {2, 1, 1, 0},  // after the first session: marks left, none right
      {3, 2, 2, 1},  // after the second: the marks of semester 2 are on the first tab
      {10, 5, 9, 4}, // fifth course
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.semester);
    // Each case begins with a new student, so marks given in the case before do not count towards
    // this one.
    S.NewGame();
    for (int sem = 1; sem <= c.examined; ++sem)
      Examine(sem, {5, 4, 3, 2, 5});
    S.SetSemester(c.semester);
    S.SetCourse(c.course);
    TFZachetka w(S, nullptr);
    w.show();
    auto &tabs = Find<QTabBar>(w, "Tabs");
    EXPECT_EQ(tabs.currentIndex(), c.tab);
    // Every tab as the player would flip to it, and back to where it opened.
    for (int t : {0, 1, 2, 3, 4, c.tab}) {
      tabs.setCurrentIndex(t);
      const int sems[2] = {2 * t + 1, 2 * t + 2};
      EXPECT_EQ(Find<QGroupBox>(w, "box1").title(), QString("%1-й семестр").arg(sems[0]));
      EXPECT_EQ(Find<QGroupBox>(w, "box2").title(), QString("%1-й семестр").arg(sems[1]));
      for (int side = 0; side < 2; ++side) {
        const auto &grid = Find<QTableWidget>(w, side == 0 ? "SG1" : "SG2");
        const int sem = sems[side];
        for (int row = 1; row <= 5; ++row) {
          const TMarkRow &m = S.Marks[std::size_t(sem)][std::size_t(row)];
          // Semesters after the last examined one must leave the subject empty as well as the
          // mark.
          const bool held = sem <= c.examined;
          EXPECT_EQ(Cell(grid, 0, row), held ? SubjectName(sem, row) : "");
          EXPECT_EQ(Cell(grid, 1, row), held ? QString::number(m.Mark) : "")
              << "semester " << sem << " row " << row;
        }
        EXPECT_EQ(Cell(grid, 0, 0), "");
      }
    }
    // Flipping tabs does not carry over to the next opening.
    tabs.setCurrentIndex(c.tab == 0 ? 3 : 0);
    w.hide();
    w.show();
    EXPECT_EQ(tabs.currentIndex(), c.tab);
  }
}

TEST_F(WindowTest, RecordBookShowsANoughtAsAnEmptyCellAndOtherMarksAsNumbers) {
  Examine(1, {0, 2, 5, 0, 3});
  S.Marks[1][4].Mark = 7; // as a crafted save could hold it
  TFZachetka w(S, nullptr);
  w.show();
  const auto &sg1 = Find<QTableWidget>(w, "SG1");
  // Row 4 was given 0 by Examine and then 7 directly, so the nought left to show as empty is the
  // one in row 1.
  const char *expected[] = {"", "2", "5", "7", "3"};
  for (int row = 1; row <= 5; ++row)
    EXPECT_EQ(Cell(sg1, 1, row), expected[row - 1]) << row;
}

// --- Rating -----------------------------------------------------------------------------

// The palette the windows keep under any theme is the one Qt gives them under none.
TEST(LaidDownColours, AreFusionsLightPalette) {
  // The factory hands over ownership of the style, so it is held here until the end of the test.
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  const QPalette want = fusion->standardPalette(), have = LaidDownPalette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      // Compares plain colour values: two QColor objects may differ in how they store the same
      // colour and then do not count as equal.
      EXPECT_EQ(have.color(group, r).rgba(), want.color(group, r).rgba())
          << "group " << group << ", role " << role;
    }
}

TEST(RatingWindow, ShowsTheDefaultTableWithTheFirstRowSelected) {
  TRating r;
  TFRating w(r, nullptr);
  w.show();
  auto &grid = Find<QTableWidget>(w, "Table1");
  EXPECT_EQ(Cell(grid, 0, 0), "N");
  EXPECT_EQ(Cell(grid, 1, 0), "Студент");
  EXPECT_EQ(Cell(grid, 2, 0), "Очков");
  const int points[] = {1500, 1400, 1200, 1000, 900, 800, 700, 600, 500, 250};
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(Cell(grid, 0, k), QString::number(k));
    EXPECT_EQ(Cell(grid, 1, k), "Абитуриент");
    EXPECT_EQ(Cell(grid, 2, k), QString::number(points[k - 1]));
  }
  EXPECT_EQ(SelectedRow(grid), 1);
  // The grid has the keyboard from the start, so the arrow keys can move through the table without
  // a click.
  EXPECT_EQ(w.focusWidget(), &grid);
  EXPECT_EQ(w.windowTitle(), "Рейтинг");
}

TEST(RatingWindow, EachOpeningShowsTheTableAsItStandsAndSelectsItsRow) {
  TRating r;
  TFRating w(r, nullptr);
  w.show();
  w.hide();
  EXPECT_EQ(r.Enter(TShortString<20>::FromUtf8("Студент Петров"), 65535), 1);
  // 1450 falls between 1500 and 1400. With 65535 already on top, that makes it third.
  EXPECT_EQ(r.Enter(TShortString<20>::FromUtf8("Иванова"), 1450), 3);
  w.show();
  auto &grid = Find<QTableWidget>(w, "Table1");
  EXPECT_EQ(Cell(grid, 1, 1), "Студент Петров");
  EXPECT_EQ(Cell(grid, 2, 1), "65535");
  EXPECT_EQ(Cell(grid, 1, 3), "Иванова");
  // Two entries came in and the table keeps ten, so 500 and 250 dropped out and 600 moved from
  // place 8 to 10.
  EXPECT_EQ(Cell(grid, 2, 10), "600");
  // The row selected is that of the latest entry, not the best one.
  EXPECT_EQ(SelectedRow(grid), 3);
  // A click on the heading selects nothing; a click on an entry selects its whole row.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    grid.visualItemRect(grid.item(6, 1)).center());
  // The clicked item is in the grid's row 6 counted from 0, which is row 7 when the heading is row
  // 0.
  EXPECT_EQ(SelectedRow(grid), 7);
}

// --- Options ----------------------------------------------------------------------------

struct OptionsTest : WindowTest {
  // Kept apart from the student and declared before the window, which is given it, so that it
  // outlives the window.
  TProgramSettings Settings;
  std::unique_ptr<TFOptions> W;
  void SetUp() override {
    // The student must be ready first, because showing the window fills its controls from him.
    WindowTest::SetUp();
    W = std::make_unique<TFOptions>(S, Settings, nullptr);
    W->show();
  }
  QCheckBox &Box(const char *name) { return Find<QCheckBox>(*W, name); }
  QLineEdit &Ek() { return Find<QLineEdit>(*W, "ek"); }
  void Click(const char *button) {
    QTest::mouseClick(&Find<QPushButton>(*W, button), Qt::LeftButton);
  }
  // Hiding and showing counts as a new opening: edits not applied are dropped and the student's
  // values come back.
  void Reopen() {
    W->hide();
    W->show();
  }
};

TEST_F(OptionsTest, ShowsTheStudentsOptionsAtEachOpening) {
  EXPECT_TRUE(Box("IsSound").isChecked());
  EXPECT_TRUE(Box("AutoSave").isChecked());
  EXPECT_TRUE(Box("MesTray").isEnabled());
  EXPECT_FALSE(Box("MesTray").isChecked());
  EXPECT_EQ(Ek().text(), "3");
  // The open window does not follow these changes; they show only after the next opening.
  S.Sound = 0;
  S.AutoSave = 0;
  S.HourSeconds = 12; // as a loaded save would leave them
  Reopen();
  EXPECT_FALSE(Box("IsSound").isChecked());
  EXPECT_FALSE(Box("AutoSave").isChecked());
  EXPECT_EQ(Ek().text(), "12");
}

TEST_F(OptionsTest, ApplyTakesAnyNumberAsItStands) {
  struct Case {
    const char *typed;
    // The typed value is not held to the arrows' range of 1 to 100: 0, -5 and 250 go in as they
    // are, up to the largest 32-bit number.
    int seconds;
  } cases[] = {{"10", 10}, {"0", 0}, {"-5", -5}, {"250", 250}, {"2147483647", 2147483647}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    Reopen();
    Box("IsSound").click();
    Ek().setText(c.typed);
    Click("bApply");
    EXPECT_EQ(S.HourSeconds, c.seconds);
    // The box is toggled in each pass, so the sound is off after the first case and on after the
    // second; hence the comparison with the box rather than a fixed value.
    EXPECT_EQ(S.Sound, Box("IsSound").isChecked() ? 1 : 0);
    EXPECT_EQ(S.AutoSave, 1);
    EXPECT_TRUE(W->isVisible());
  }
}

TEST_F(OptionsTest, ApplyWithoutANumberPutsTheHourBackAndAppliesNothing) {
  // "2147483648" is one more than a 32-bit int holds, so it counts as no number, just like "12a"
  // and "3.5".
  for (const char *typed : {"abc", "", "12a", "2147483648", "3.5"}) {
    SCOPED_TRACE(typed);
    Reopen();
    // The boxes are changed along with the bad hour to show that Apply is all or nothing: none of
    // them may reach the student or the settings.
    Box("IsSound").click();
    Box("AutoSave").click();
    Box("MesTray").click();
    Ek().setText(typed);
    Click("bApply");
    EXPECT_EQ(Ek().text(), "3");
    EXPECT_EQ(S.HourSeconds, 3);
    EXPECT_EQ(S.Sound, 1);
    EXPECT_EQ(S.AutoSave, 1);
    // The tray option is stored in the program's settings, not in the student, so it needs its own
    // check.
    EXPECT_FALSE(Settings.TrayMessages);
  }
}

TEST_F(OptionsTest, OkAppliesAndCloses) {
  Box("AutoSave").click();
  Ek().setText("10");
  Click("bOk");
  EXPECT_FALSE(W->isVisible());
  EXPECT_EQ(S.HourSeconds, 10);
  EXPECT_EQ(S.AutoSave, 0);
  EXPECT_EQ(S.Sound, 1);
  // It closes even when there was nothing to apply.
  Reopen();
  Ek().setText("abc");
  Click("bOk");
  EXPECT_FALSE(W->isVisible());
  EXPECT_EQ(S.HourSeconds, 10);
}

TEST_F(OptionsTest, CancelClosesWithoutApplying) {
  Box("IsSound").click();
  Ek().setText("50");
  Click("bCansel");
  EXPECT_FALSE(W->isVisible());
  EXPECT_EQ(S.HourSeconds, 3);
  EXPECT_EQ(S.Sound, 1);
  // The closed window kept the changed boxes; the next opening shows the student's values.
  EXPECT_FALSE(Box("IsSound").isChecked());
  W->show();
  EXPECT_TRUE(Box("IsSound").isChecked());
  EXPECT_EQ(Ek().text(), "3");
}

TEST_F(OptionsTest, EnterAndEscapeTriggerNoButton) {
  Ek().setText("10");
  Ek().setFocus();
  // A dialog normally closes on Escape and presses its default button on Enter. The keys go to the
  // edit and to the window itself, and neither may close it or apply the 10.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(&Ek(), key);
    QTest::keyClick(W.get(), key);
  }
  EXPECT_TRUE(W->isVisible());
  EXPECT_EQ(S.HourSeconds, 3);
  EXPECT_EQ(Ek().text(), "10");
}

TEST_F(OptionsTest, ArrowsStepWithinOneToAHundred) {
  auto &up = Find<QToolButton>(*W, "up");
  auto &down = Find<QToolButton>(*W, "down");
  for (int i = 0; i < 5; ++i)
    QTest::mouseClick(&down, Qt::LeftButton);
  // From 3, two clicks reach 1 and the other three change nothing.
  EXPECT_EQ(Ek().text(), "1");
  QTest::mouseClick(&up, Qt::LeftButton);
  EXPECT_EQ(Ek().text(), "2");
  // The arrows start from what was typed, brought into their range first.
  struct Case {
    // 500 is first brought down to 100 and steps to 99; -7 is brought up to 1 and steps to 2.
    // "abc" holds no number, and its 3 is one step above the 2 left by the case before.
    const char *typed;
    bool up;
    const char *shown;
  } cases[] = {{"50", true, "51"},   {"99", true, "100"}, {"100", true, "100"},
               {"500", false, "99"}, {"-7", true, "2"},   {"abc", true, "3"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    Ek().setText(c.typed);
    QTest::mouseClick(c.up ? &up : &down, Qt::LeftButton);
    EXPECT_EQ(Ek().text(), c.shown);
  }
  // The arrow keys in the edit step too.
  Ek().setText("100");
  QTest::keyClick(&Ek(), Qt::Key_Up);
  EXPECT_EQ(Ek().text(), "100");
  QTest::keyClick(&Ek(), Qt::Key_Down);
  EXPECT_EQ(Ek().text(), "99");
  EXPECT_EQ(S.HourSeconds, 3); // nothing is applied by stepping
}

// Minimised into the tray, the main window takes the options with it and brings them back as
// they were, unapplied edits included.
TEST_F(WindowTest, OptionsComeBackFromTheTrayAsTheyWere) {
  // Declared before the options window for the same reason of lifetime: a child on the stack must
  // be destroyed before its parent.
  QWidget main;
  TProgramSettings settings;
  TFOptions w(S, settings, &main);
  main.show();
  w.show();
  Find<QCheckBox>(w, "IsSound").click();
  Find<QLineEdit>(w, "ek").setText("77");
  w.move(40, 50);
  const QPoint place = w.pos();

  // Hidden while the main window is minimised and brought back by showNormal, the window must not
  // refill its controls; that would lose the 77 and the cleared box.
  main.setWindowState(Qt::WindowMinimized);
  w.hide();
  main.setWindowState(Qt::WindowNoState);
  w.showNormal();
  EXPECT_FALSE(Find<QCheckBox>(w, "IsSound").isChecked());
  EXPECT_EQ(Find<QLineEdit>(w, "ek").text(), "77");
  EXPECT_EQ(w.pos(), place);

  w.hide(); // the next opening from the menu shows the student's values again
  w.show();
  EXPECT_TRUE(Find<QCheckBox>(w, "IsSound").isChecked());
  EXPECT_EQ(Find<QLineEdit>(w, "ek").text(), "3");
}

// --- Tip --------------------------------------------------------------------------------

TEST_F(WindowTest, TipBoxSetsNoTipOnlyWhenItChanges) {
  TFTip w(S, nullptr);
  w.show();
  auto &box = Find<QCheckBox>(w, "CheckBox1");
  EXPECT_FALSE(box.isChecked());
  box.click();
  // The flag follows each click at once, without waiting for the button that closes the tip.
  EXPECT_EQ(S.NoTip, 1);
  box.click();
  EXPECT_EQ(S.NoTip, 0);
  box.click();
  QTest::mouseClick(&Find<QPushButton>(w, "Button1"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(S.NoTip, 1);

  // Another student without the flag: the box stays as the player left it, and closing the
  // tip does not copy it into the student.
  S.NoTip = 0;
  w.show();
  EXPECT_TRUE(box.isChecked());
  QTest::mouseClick(&Find<QPushButton>(w, "Button1"), Qt::LeftButton);
  // Only a change of the box writes the flag. The box is still ticked here, yet the student keeps
  // his 0.
  EXPECT_EQ(S.NoTip, 0);
}

// Their Ok is a plain button: Enter elsewhere in the window does not close it.
TEST_F(WindowTest, TipAndHelpCloseOnEnterOnlyFromTheirOkButton) {
  TFTip tip(S, nullptr);
  TFHelp help(nullptr);
  // Pairs each window with a control other than its Ok, to hold the focus while Enter is pressed.
  for (auto [window, away] :
       {std::pair<QWidget *, QWidget *>{&tip, &Find<QCheckBox>(tip, "CheckBox1")},
        std::pair<QWidget *, QWidget *>{&help, &Find<QPlainTextEdit>(help, "Memo1")}}) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    window->show();
    auto &ok = Find<QPushButton>(*window, "Button1");
    EXPECT_FALSE(ok.isDefault());
    away->setFocus();
    QTest::keyClick(away, Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    ok.setFocus();
    QTest::keyClick(&ok, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
  }
}

TEST_F(WindowTest, TipShowsItsFiveLines) {
  TFTip w(S, nullptr);
  // The label's text breaks its lines with a carriage return and a line feed, and starts with such
  // a break, so the first of the five lines is empty.
  const QStringList lines = Find<QLabel>(w, "Label2").text().split("\r\n");
  const QStringList expected = {
      "",
      "...что  если поставить в четверг напротив пункта ",
      "\"нормально выспаться\"' галочку, то студент будет ",
      "спать в ночь с четверга на пятницу (то есть с 23 до 24 ",
      "в четверг и с 00 до 7 в пятницу).",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(Find<QLabel>(w, "Label1").text(), "\n  А знаете ли вы...");
  EXPECT_EQ(w.windowTitle(), "Подсказка века");
}

// --- About ------------------------------------------------------------------------------

TEST(AboutWindow, CreditsScrollWhileShownAndWrapAround) {
  TFAbout w(nullptr);
  auto &credits = Find<TScrollText>(w, "Credits");
  EXPECT_FALSE(credits.Running());
  w.show();
  EXPECT_TRUE(credits.Running());
  EXPECT_EQ(credits.Interval(), 25);
  const int start = credits.Offset();
  // Here the widget's own timer does the moving; the loop below steps by hand. That loop handles
  // no events, so the timer cannot add steps in between.
  EXPECT_TRUE(QTest::qWaitFor([&] { return credits.Offset() > start + 2; }, 5000));

  // Step by step the text rises, leaves at the top and comes in again at the bottom.
  int steps = 0, last = credits.Offset();
  bool wrapped = false;
  // As many steps as one full cycle has, so the text comes round once from wherever it stands now.
  while (steps < credits.Cycle()) {
    credits.Step();
    ++steps;
    // An offset that falls marks the wrap and must land exactly on 0; each other step adds one.
    if (credits.Offset() < last) {
      wrapped = true;
      EXPECT_EQ(credits.Offset(), 0);
    } else {
      EXPECT_EQ(credits.Offset(), last + 1);
    }
    last = credits.Offset();
  }
  EXPECT_TRUE(wrapped);

  w.hide();
  EXPECT_FALSE(credits.Running());
  const int stopped = credits.Offset();
  // Four intervals of 25 ms, so a timer still running would have moved the text.
  QTest::qWait(100);
  EXPECT_EQ(credits.Offset(), stopped);
}

TEST(AboutWindow, CreditsNameTheTeamRoleByRole) {
  TFAbout w(nullptr);
  const QStringList lines = Find<TScrollText>(w, "Credits").Lines();
  // Fatal, because the checks below index the lines up to 9.
  ASSERT_EQ(lines.size(), 10);
  const char *roles[] = {
      "Руководитель проекта: ", "Техническая поддержка: ", "Дизайн: ", "Тестирование: "};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(lines[2 * i].startsWith(roles[i])) << lines[2 * i].toStdString();
    EXPECT_GT(lines[2 * i].size(), QString(roles[i]).size());
    EXPECT_EQ(lines[2 * i + 1], "");
  }
  EXPECT_TRUE(lines[9].endsWith("2002"));
}

TEST(AboutWindow, TheLinkOpensTheSite) {
  TUrlCatcher catcher;
  // Sends https links to the catcher instead of a browser for as long as it is registered.
  QDesktopServices::setUrlHandler("https", &catcher, "Open");
  TFAbout w(nullptr);
  w.show();
  auto &link = Find<QLabel>(w, "Link");
  EXPECT_EQ(link.text(), TFAbout::SiteAddress);
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(&link, Qt::LeftButton);
  // Taken off before the fatal check below: an early return would otherwise leave the handler
  // pointing at a catcher that no longer exists.
  QDesktopServices::unsetUrlHandler("https");
  ASSERT_EQ(catcher.Opened.size(), 1);
  EXPECT_EQ(catcher.Opened[0], QUrl(TFAbout::SiteAddress));
  EXPECT_EQ(w.windowTitle(), "О программе");
}

// --- Help -------------------------------------------------------------------------------

TEST(HelpWindow, HoldsTheHelpTextReadOnlyWithItsHeadingsInOrder) {
  TFHelp w(nullptr);
  auto &memo = Find<QPlainTextEdit>(w, "Memo1");
  EXPECT_TRUE(memo.isReadOnly());
  EXPECT_EQ(memo.size(), QSize(529, 329));
  EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  const QString text = memo.toPlainText();
  // Where the last heading was found. Each search starts there, so a heading that stands before
  // its predecessor is not found and the order is checked as well.
  qsizetype at = 0;
  for (const char *line :
       {"А какая вам понадобится помощь???", "Плюсы планирования:", "Предназначение кнопок: ",
        "В принципе, не сложно и самому разобраться.", "Главная ваша задача: ", "Поздравляю!"}) {
    // With the line break added, the heading has to end its line; the spaces after some of the
    // colons are part of the text.
    const QString wanted = QString(line) + "\n";
    const qsizetype found = text.indexOf(wanted, at);
    EXPECT_GE(found, at) << line;
    EXPECT_TRUE(found == 0 || text[found - 1] == '\n') << line << " is not a line of its own";
    at = std::max(at, found);
  }
  // Breaks plus one gives the lines. The bounds are loose, so the wording may change a little, but
  // a text cut short or doubled is noticed.
  const qsizetype lines = text.count('\n') + 1;
  EXPECT_GE(lines, 40);
  EXPECT_LE(lines, 60);
}

} // namespace

#include "secondary_windows_test.moc"
