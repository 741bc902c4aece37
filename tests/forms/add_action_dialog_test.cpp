/*
 * Checks the dialog that turns an action, a start hour and a length into an entry of the student's
 * plan. Some tests set the three inputs directly; others open the dialog through Run, where a
 * queued callback plays the player while ExecFor blocks. Results are read from S.Plan, indexed by
 * day and then hour. The dialog object lives as long as the test, so what one run chose is still
 * there in the next.
 */
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "QoClasses.h"
#include "add_action_dialog.h"

namespace {

struct AddActionTest : ::testing::Test {
  TStudent S;
  std::unique_ptr<TFAddAction> Add;
  // Borrowed pointers: these widgets are found inside the dialog by object name and go away with
  // it.
  QComboBox *Actions = nullptr, *BeginTime = nullptr;
  QSpinBox *Duration = nullptr;

  void SetUp() override {
    S.CreateActions();
    S.NewGame();
    Add = std::make_unique<TFAddAction>(S, nullptr);
    Actions = Add->findChild<QComboBox *>("Actions");
    BeginTime = Add->findChild<QComboBox *>("BeginTime");
    Duration = Add->findChild<QSpinBox *>("Duration");
    ASSERT_TRUE(Actions && BeginTime && Duration);
  }
  // Keeps the order of the list, so comparing with it also checks that 22 and 23 come before 0 in
  // a window over midnight.
  QStringList Hours() const {
    QStringList l;
    for (int i = 0; i < BeginTime->count(); ++i)
      l << BeginTime->itemText(i);
    return l;
  }
  // Runs the dialog for `day`; `act` plays the player while it is open, then Ok or the close box.
  int Run(int day, const std::function<void()> &act, bool ok) {
    // Has to be queued before ExecFor, which does not return until the dialog closes; the zero
    // timer fires once its event loop runs. The captured references stay valid because the
    // callback runs inside that call.
    QTimer::singleShot(0, [&] {
      QWidget *w = QApplication::activeModalWidget();
      EXPECT_EQ(w, Add.get());
      act();
      if (ok)
        QTest::mouseClick(Add->findChild<QPushButton *>("bOk"), Qt::LeftButton);
      else
        Add->close();
    });
    return Add->ExecFor(day);
  }
};

// Both ends are included: Range(16, 21) gives six hours.
QStringList Range(int from, int to) {
  QStringList l;
  for (int h = from; h <= to; ++h)
    l << QString::number(h);
  return l;
}

TEST_F(AddActionTest, OffersTheTwentyTwoActionsWithoutLectures) {
  EXPECT_EQ(Add->windowTitle(), "Добавить действие");
  EXPECT_EQ(Add->size(), QSize(289, 98));
  // Row k of the list is action k + 1, which is why the tests below subtract 1 from an action
  // number to select it.
  ASSERT_EQ(Actions->count(), 22);
  for (int k = 0; k < 22; ++k)
    EXPECT_EQ(Actions->itemText(k).toStdString(), S.Actions[std::size_t(k) + 1]->Caption.Utf8());
  EXPECT_EQ(Actions->findText("Сходить на пары"), -1);
  // The very first showing.
  EXPECT_EQ(Actions->currentIndex(), 0);
  EXPECT_EQ(BeginTime->currentText(), "0");
  EXPECT_EQ(Duration->value(), 4);
}

TEST_F(AddActionTest, ListsTheStartWindowAndTheLengthLimitsOfEachAction) {
  // Hours are expected from the opening of the start window onwards, not sorted by number, and the
  // first of them is selected whenever the action changes.
  const struct {
    int Action;
    QStringList Hours;
    int Min, Def, Max;
  } cases[] = {
      {3, {"22", "23", "0", "1", "2"}, 3, 7, 7},
      {4, QStringList{"22", "23"} + Range(0, 5), 2, 3, 8},
      {5, Range(16, 21), 2, 3, 3},
      {11, Range(10, 19), 1, 3, 8},
      {15, Range(0, 23), 1, 1, 2},
      {20, Range(0, 23), 4, 8, 16},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Action);
    Actions->setCurrentIndex(c.Action - 1);
    EXPECT_EQ(Hours(), c.Hours);
    EXPECT_EQ(BeginTime->currentIndex(), 0);
    EXPECT_EQ(Duration->minimum(), c.Min);
    EXPECT_EQ(Duration->value(), c.Def);
    EXPECT_EQ(Duration->maximum(), c.Max);
    // Twenty steps are more than the widest range needs (4 to 16 takes 12), so the value is sure
    // to run into the limit and must stop there.
    for (int i = 0; i < 20; ++i)
      QTest::keyClick(Duration, Qt::Key_Up);
    EXPECT_EQ(Duration->value(), c.Max);
    for (int i = 0; i < 20; ++i)
      QTest::keyClick(Duration, Qt::Key_Down);
    EXPECT_EQ(Duration->value(), c.Min);
  }
}

TEST_F(AddActionTest, LengthCannotBeTyped) {
  Actions->setCurrentIndex(19); // work: 4..16, 8 proposed
  Duration->setFocus();
  QTest::keyClick(Duration, Qt::Key_End);
  QTest::keyClick(Duration, Qt::Key_Backspace);
  QTest::keyClicks(Duration, "12");
  // Makes the spin box take over any text still pending. Since 12 lies within 4 to 16, the value
  // can stay 8 only because typing is refused, not because of the range.
  Duration->interpretText();
  EXPECT_EQ(Duration->value(), 8);
}

TEST_F(AddActionTest, ChoosingAnotherStartHourPutsTheLengthBack) {
  Actions->setCurrentIndex(8); // sleep, 8 hours proposed
  // A length the player set himself. Only the hour changes next, not the action, and still the
  // proposed 8 returns.
  Duration->setValue(11);
  BeginTime->setCurrentIndex(23);
  EXPECT_EQ(Duration->value(), 8);
}

TEST_F(AddActionTest, OkPlansTheEntryOnTheGivenDayAndTheChoicesStay) {
  EXPECT_EQ(Run(
                3,
                [&] {
                  Actions->setCurrentIndex(0); // party
                  BeginTime->setCurrentIndex(23);
                },
                true),
            QDialog::Accepted);
  EXPECT_FALSE(Add->isVisible());
  // The first cell holds the action and its length; the following hours hold action 0 and their
  // distance from the start. Four hours from 23:00 on day 3 therefore fill hours 0 to 2 of day 4
  // with 1, 2 and 3.
  EXPECT_EQ(S.Plan[3][23], (TPlanCell{1, 4}));
  for (std::uint8_t k = 1; k <= 3; ++k)
    EXPECT_EQ(S.Plan[4][k - 1], (TPlanCell{0, k}));
  EXPECT_EQ(S.Plan[4][3], TPlanCell{}); // the Wednesday sleep it replaced is gone as a whole

  // The disco at 1:00 is 1:00 of the day shown, not of the night after it.
  Run(
      2,
      [&] {
        Actions->setCurrentIndex(2);
        // Looked up by text because the row is not the hour here: in the list 22, 23, 0, 1, 2 the
        // entry "1" is row 3.
        BeginTime->setCurrentIndex(BeginTime->findText("1"));
        QTest::keyClick(Duration, Qt::Key_Down);
      },
      true);
  EXPECT_EQ(S.Plan[2][1], (TPlanCell{3, 6}));

  // Opened again, it shows what was chosen last.
  Run(
      2,
      [&] {
        EXPECT_EQ(Actions->currentIndex(), 2);
        EXPECT_EQ(BeginTime->currentText(), "1");
        // Six, not the proposed 7: opening the dialog again must not trigger the reset that
        // choosing an action or hour does.
        EXPECT_EQ(Duration->value(), 6);
      },
      false);
}

TEST_F(AddActionTest, TheCloseBoxWritesNothing) {
  const TPlan before = S.Plan;
  EXPECT_EQ(Run(
                5, [&] { Actions->setCurrentIndex(6); }, false),
            QDialog::Rejected);
  EXPECT_TRUE(S.Plan == before);
}

TEST_F(AddActionTest, EnterPressesOkOnlyWhileOkHasTheFocus) {
  const TPlan before = S.Plan;
  auto *ok = Add->findChild<QPushButton *>("bOk");
  // A default button would take Enter from the other fields of the dialog and write the entry too
  // early.
  EXPECT_FALSE(ok->isDefault());
  Run(
      1,
      [&] {
        Actions->setCurrentIndex(6); // music
        for (QWidget *w : {static_cast<QWidget *>(Actions), static_cast<QWidget *>(BeginTime),
                           static_cast<QWidget *>(Duration)}) {
          w->setFocus();
          QTest::keyClick(w, Qt::Key_Return);
          QTest::keyClick(w, Qt::Key_Enter);
        }
        EXPECT_TRUE(Add->isVisible());
        EXPECT_TRUE(S.Plan == before);
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        EXPECT_FALSE(Add->isVisible());
        // Row 6 is action 7, written at the first hour offered, 0, with its proposed length of 3.
        EXPECT_EQ(S.Plan[1][0], (TPlanCell{7, 3}));
        Add->close(); // already closed: the run ends either way
      },
      false);
}

TEST_F(AddActionTest, EveryActionTellsWhatAnHourOfItDoes) {
  Run(
      0,
      [&] {
        EXPECT_TRUE(Actions->toolTip().startsWith("За час: Настрой +")) << "the chosen one";
        // Row 16 is action 17. The tips of the rows are separate from the tip of the closed box,
        // which follows the current choice.
        EXPECT_TRUE(Actions->itemData(16, Qt::ToolTipRole).toString().contains("Жрачка +"))
            << "each line of the list";
        Actions->setCurrentIndex(4); // the cinema, at midnight
        EXPECT_TRUE(Actions->toolTip().endsWith("Сейчас начать нельзя: начинают с 16:00 до 21:00."))
            << Actions->toolTip().toStdString();
      },
      false);
}

} // namespace
