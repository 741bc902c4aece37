// «Подобрать план» in the plan window: the button in a free place, the search with its
// progress, the proposal beside both forecasts, and a proposal accepted as one step of the
// plan's history; «Отмена» and a student nothing saves leave the plan as it was.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include "QoClasses.h"
#include "add_action_dialog.h"
#include "advice_window.h"
#include "message_boxes.h"
#include "plan_window.h"
#include "tip_window.h"

namespace {

// Plan is built on Add and Tip, and all three on S. Members are destroyed in reverse order, so
// this order of declaration takes the plan window down first.
struct AdviceWindowTest : ::testing::Test {
  TStudent S;
  std::unique_ptr<TFTip> Tip;
  std::unique_ptr<TFAddAction> Add;
  std::unique_ptr<TFPlan> Plan;

  void SetUp() override {
    S.CreateActions();
    S.NewGame();
    S.NoTip = 1;
    Tip = std::make_unique<TFTip>(S, nullptr);
    Add = std::make_unique<TFAddAction>(S, nullptr);
    Plan = std::make_unique<TFPlan>(S, *Add, *Tip, nullptr);
    // Set before any test presses the button, since Advise takes no parameters of its own for the
    // search.
    Plan->AdviceRequest.Runs = 24;
    Plan->AdviceRequest.Rounds = 90;
    Plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Plan.get()));
  }
  // Uses EXPECT because the ASSERT macros cannot stand in a function that returns a value. The
  // result may be null, so each caller checks it before use.
  TFAdvice *Advise() {
    QTest::mouseClick(Plan->findChild<QPushButton *>("bAdvise"), Qt::LeftButton);
    auto *w = Plan->findChild<TFAdvice *>();
    EXPECT_NE(w, nullptr);
    if (w) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    return w;
  }
  // Call it right after Advise: the spy counts only signals sent after it was attached. A failed
  // ASSERT leaves this helper alone, and the calling test goes on to its next line.
  void WaitForAnswer(TFAdvice *w) {
    QSignalSpy finished(w, &TFAdvice::Finished);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000)) << "no answer came";
  }
  // The advice window may be the active one, so the plan window is activated first; otherwise the
  // shortcut would not reach its history.
  void Key(QKeySequence keys) {
    Plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Plan.get()));
    QTest::keySequence(Plan->windowHandle(), keys);
  }
  // Returns the text as set, markup included, hence the <b> in the expected strings.
  static QString Text(TFAdvice *w, const char *label) {
    return w->findChild<QLabel *>(label)->text();
  }
};

TEST_F(AdviceWindowTest, TheButtonTakesAFreePlace) {
  auto *b = Plan->findChild<QPushButton *>("bAdvise");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), "Подобрать план");
  // Continues the column of buttons: bForecast ends at 150 + 25 = 175, the usual gap of 5 follows,
  // and the new button ends at 205, well above bOk at 248.
  EXPECT_EQ(b->geometry(), QRect(313, 180, 120, 25));
  // The laid-down controls stay where they were, and none lies under the new one.
  const struct {
    const char *Name;
    QRect At;
  } laid[] = {{"bAdd", {313, 30, 120, 25}},
              {"bDel", {313, 60, 120, 25}},
              {"bToAllDays", {313, 90, 120, 25}},
              {"bClear", {313, 120, 120, 25}},
              {"bForecast", {313, 150, 120, 25}},
              {"bOk", {313, 248, 120, 25}},
              {"cbGo", {8, 251, 130, 20}},
              {"cbSleep", {150, 251, 150, 20}},
              {"TC", {4, 4, 300, 240}}};
  for (const auto &c : laid) {
    auto *w = Plan->findChild<QWidget *>(c.Name);
    ASSERT_NE(w, nullptr) << c.Name;
    EXPECT_EQ(w->geometry(), c.At) << c.Name;
    EXPECT_FALSE(w->geometry().intersects(b->geometry())) << c.Name;
  }
}

TEST_F(AdviceWindowTest, AnAcceptedProposalIsOneStepOfThePlansHistory) {
  const TPlan own = S.Plan;
  TStudent before;
  // Keeps a second student with the game as it stood before the search, to compare the fields with
  // after the proposal is accepted.
  before.AssignGame(S);
  // Attached before the search begins, so the single signal expected later also proves that
  // searching and showing a proposal announce no change.
  QSignalSpy changed(Plan.get(), &TFPlan::PlanChanged);
  TFAdvice *w = Advise();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Подобрать план");
  EXPECT_TRUE(w->findChild<QProgressBar *>("Progress")->isVisible());
  EXPECT_FALSE(w->findChild<QPushButton *>("bAccept")->isEnabled()) << "nothing to accept yet";
  WaitForAnswer(w);
  EXPECT_EQ(S.Plan, own) << "the student is untouched until «Принять»";
  EXPECT_EQ(w->findChild<QProgressBar *>("Progress")->value(), 100);
  ASSERT_TRUE(w->HasProposal()) << Text(w, "Status").toStdString();
  EXPECT_TRUE(Text(w, "OwnOutlook").startsWith("<b>Свой план</b>: живы на сессии 0 из 100"))
      << Text(w, "OwnOutlook").toStdString();
  EXPECT_TRUE(Text(w, "ProposalOutlook").startsWith("<b>Предложенный план</b>: живы на сессии"));
  // Day by day as the plan grid shows it: Monday first, its night sleep carried over.
  auto *grid = w->findChild<QTableWidget *>("ProposalGrid");
  ASSERT_GT(grid->rowCount(), 14);
  EXPECT_EQ(grid->item(0, 0)->text(), "Понедельник");
  // Copied while the advice window is open; after «Принять» is pressed the test does not touch
  // that window again.
  const TPlan proposal = w->Proposal();
  EXPECT_EQ(HandMadeFault(proposal, S), "");

  QTest::mouseClick(w->findChild<QPushButton *>("bAccept"), Qt::LeftButton);
  EXPECT_EQ(S.Plan, proposal);
  EXPECT_EQ(changed.count(), 1) << "the forecast window follows";
  // However many cells the proposal changes, it must be one entry, or a single Ctrl+Z would bring
  // back only part of the old plan.
  EXPECT_EQ(Plan->History().count(), 1);
  // Nothing else of the student changed.
  before.Plan = proposal;
  for (auto field :
       {&TStudent::Happy, &TStudent::Food, &TStudent::Beer, &TStudent::Hmm, &TStudent::Health,
        &TStudent::Money, &TStudent::Knowledge, &TStudent::Day, &TStudent::Hour})
    EXPECT_EQ(S.*field, before.*field);
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(S.Plan, own) << "Ctrl+Z takes the whole proposal back";
  Key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(S.Plan, proposal);
}

TEST_F(AdviceWindowTest, CancelLeavesThePlanAsItWas) {
  const TPlan own = S.Plan;
  TFAdvice *w = Advise();
  ASSERT_NE(w, nullptr);
  // Turns null by itself when the window is deleted, which a plain pointer could not show.
  QPointer<TFAdvice> alive(w);
  // Pressed without waiting for an answer, so cancelling has to work while the search may still be
  // running.
  QTest::mouseClick(w->findChild<QPushButton *>("bCancel"), Qt::LeftButton);
  // The deletion need not happen within the click, so events are processed for up to five seconds
  // until it does.
  QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
  EXPECT_EQ(S.Plan, own);
  EXPECT_EQ(Plan->History().count(), 0);
}

TEST_F(AdviceWindowTest, AStudentNothingSavesGetsAnHonestAnswer) {
  // Leaves the student dead before the search begins. Finished must be sent in this case too, or
  // WaitForAnswer would run into its limit of 60 seconds.
  S.SetHmm(0);
  const TPlan own = S.Plan;
  TFAdvice *w = Advise();
  ASSERT_NE(w, nullptr);
  WaitForAnswer(w);
  EXPECT_FALSE(w->HasProposal());
  EXPECT_EQ(Text(w, "Status"), "Спасти студента не удаётся: он уже умер.");
  EXPECT_FALSE(w->findChild<QPushButton *>("bAccept")->isEnabled());
  EXPECT_EQ(w->findChild<QTableWidget *>("ProposalGrid")->rowCount(), 0);
  QTest::mouseClick(w->findChild<QPushButton *>("bCancel"), Qt::LeftButton);
  EXPECT_EQ(S.Plan, own);
}

TEST_F(AdviceWindowTest, APlanChangedDuringTheSearchIsNotOverwritten) {
  TFAdvice *w = Advise();
  ASSERT_NE(w, nullptr);
  WaitForAnswer(w);
  ASSERT_TRUE(w->HasProposal());
  // Meanwhile another save was opened, say: its plan differs from the one searched from.
  S.PlanAction(3, 12, 17, 2);
  const TPlan changed = S.Plan;
  QStringList told;
  // Answers the message in place of the player and notes its text. It has to be set before the
  // click, because the message comes up while the click is being handled.
  SetBoxHook([&](const TBoxRequest &r) {
    told << r.Text;
    return QMessageBox::Ok;
  });
  QTest::mouseClick(w->findChild<QPushButton *>("bAccept"), Qt::LeftButton);
  // Taken off again at once: the hook refers to the local list, which is gone when the test ends.
  SetBoxHook({});
  EXPECT_EQ(S.Plan, changed);
  EXPECT_EQ(Plan->History().count(), 0);
  EXPECT_EQ(told, QStringList{"План изменился, пока шёл поиск: предложение не записано."});
}

} // namespace
