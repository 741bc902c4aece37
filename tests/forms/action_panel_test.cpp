/*
 * Drives the action panel with synthetic mouse and key events and then checks both the widgets and
 * the student object they act on. Fixture tests start from a new game and a window already on
 * screen; a press or key goes to a label, the panel starts the action or refuses it, and the test
 * reads State, ActionLeft and the event count. Hovering and arrow keys are followed through frame
 * colour, status text and tooltip. The placement test stands apart: it passes plain rectangles to
 * PlaceBesideMain and needs neither student nor window.
 */
#include <QApplication>
#include <QFrame>
#include <QKeySequence>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "QoClasses.h"
#include "action_panel.h"
#include "panel_placement.h"
#include "shadow_label.h"

namespace {

// S is declared before Act, so the window is destroyed first and never outlives the student it was
// built on.
struct ActionPanelTest : ::testing::Test {
  TStudent S;
  std::unique_ptr<TFAct> Act;
  int StateEvents = 0;

  void SetUp() override {
    S.CreateActions();
    S.NewGame();
    // Hooked up after NewGame, so StateEvents counts only what happens from here on, not events of
    // the setup.
    S.OnChangeState = [this](TStudent &) { ++StateEvents; };
    Act = std::make_unique<TFAct>(S, nullptr);
    Act->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Act.get()));
  }
  // The helpers below rely on each label sitting directly in its frame: with a non-frame widget in
  // between, the cast would yield null.
  QFrame *Panel(int n) { return qobject_cast<QFrame *>(Act->ActionLabel(n)->parentWidget()); }
  QColor PanelColour(int n) { return Panel(n)->palette().color(QPalette::Window); }
  // Frame and label shadow must agree. A half-changed look, say a sunken frame with shadow size 0,
  // fails both this check and LooksRaised.
  bool LooksPressed(int n) {
    return Panel(n)->frameShadow() == QFrame::Sunken && Act->ActionLabel(n)->ShadowSize() == 1;
  }
  bool LooksRaised(int n) {
    return Panel(n)->frameShadow() == QFrame::Raised && Act->ActionLabel(n)->ShadowSize() == 0;
  }
};

TEST_F(ActionPanelTest, LaysOutTwoColumnsOfElevenWithTheirOwnTexts) {
  EXPECT_EQ(Act->windowTitle(), "Действовать");
  EXPECT_EQ(Act->size(), QSize(328, 385));
  EXPECT_FALSE(Act->isModal());
  for (int n = 1; n <= 22; ++n) {
    SCOPED_TRACE(n);
    TShadowLabel *l = Act->ActionLabel(n);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Tag(), n);
    EXPECT_EQ(l->cursor().shape(), Qt::PointingHandCursor);
    // Numbers run down the left column, then down the right. For 13 the row is 12 % 11 = 1, so its
    // frame is expected at x 166, y 34; the last row, 10, starts at y 331 and ends above the
    // status bar at 366.
    const int row = (n - 1) % 11;
    EXPECT_EQ(Panel(n)->geometry(), QRect(n <= 11 ? 3 : 166, 1 + 33 * row, 160, 32));
    EXPECT_TRUE(LooksRaised(n));
    EXPECT_EQ(PanelColour(n), QColor(0xD7, 0xEA, 0xEA));
  }
  EXPECT_EQ(Act->ActionLabel(2)->text(), "Сходить к девчонкам \nс экономики");
  // Label texts are separate from the catalogue captions: for this same action the hover test
  // expects a spelling that differs by one letter.
  EXPECT_EQ(Act->ActionLabel(20)->text(), "Подзароботать");
  auto *sbar = Act->findChild<QStatusBar *>("sbar");
  ASSERT_NE(sbar, nullptr);
  EXPECT_EQ(sbar->geometry(), QRect(0, 366, 328, 19));
  EXPECT_EQ(Act->findChild<QLabel *>("sbarPanel0")->width(), 50);
  EXPECT_EQ(Act->StatusText(), "");
}

struct TStartCase {
  int Action;
  int Hour;
  bool Starts;
};

TEST_F(ActionPanelTest, StartsOnlyInsideTheStartWindowByEitherButton) {
  // Both ends of a window are inclusive, and a window may run over midnight. Action 3 starts from
  // 22 through 2, so 23 and 1 pass while 21 and 3 are refused; a plain from <= hour <= to
  // comparison would refuse all of them.
  const TStartCase cases[] = {
      {3, 21, false}, {3, 22, true},  {3, 23, true},  {3, 1, true},    {3, 2, true},
      {3, 3, false},  {4, 21, false}, {4, 22, true},  {4, 3, true},    {4, 5, true},
      {4, 6, false},  {5, 15, false}, {5, 16, true},  {5, 21, true},   {5, 22, false},
      {11, 9, false}, {11, 10, true}, {11, 19, true}, {11, 20, false}, {1, 14, true},
      {22, 0, true},  {9, 23, true},
  };
  for (const auto button : {Qt::LeftButton, Qt::RightButton}) {
    for (const TStartCase &c : cases) {
      SCOPED_TRACE(testing::Message() << "action " << c.Action << " at " << c.Hour << ":00, "
                                      << (button == Qt::LeftButton ? "left" : "right"));
      S.Hour = c.Hour;
      // A known state before each press. No case uses action 17, so a start always shows as a
      // changed State, and a refusal must leave all three values exactly as set here.
      S.State = 17;
      S.ActionLeft = 0;
      S.CurrentEffect = &TStudent::DoIdle;
      StateEvents = 0;
      TShadowLabel *l = Act->ActionLabel(c.Action);
      // Press and release are sent separately because the action starts on the press already, and
      // the sunken look exists only between the two. A refused press sinks the label as well.
      QTest::mousePress(l, button);
      EXPECT_TRUE(LooksPressed(c.Action));
      const TAction &a = *S.Actions[static_cast<std::size_t>(c.Action)];
      if (c.Starts) {
        EXPECT_EQ(S.State, c.Action);
        EXPECT_EQ(S.ActionLeft, a.DefHours);
        EXPECT_TRUE(S.CurrentEffect == a.Effect);
        EXPECT_EQ(StateEvents, 1);
      } else {
        EXPECT_EQ(S.State, 17);
        EXPECT_EQ(S.ActionLeft, 0);
        EXPECT_TRUE(S.CurrentEffect == &TStudent::DoIdle);
        EXPECT_EQ(StateEvents, 0);
      }
      QTest::mouseRelease(l, button);
      EXPECT_TRUE(LooksRaised(c.Action));
    }
  }
}

TEST_F(ActionPanelTest, PressingAgainRestartsTheAction) {
  S.Hour = 14;
  QTest::mouseClick(Act->ActionLabel(1), Qt::LeftButton);
  // Lowered by hand to make the restart visible: the second click must bring the full 4 hours back
  // and raise a second event, although State is 1 before and after it.
  S.ActionLeft = 1;
  QTest::mouseClick(Act->ActionLabel(1), Qt::LeftButton);
  EXPECT_EQ(S.ActionLeft, 4);
  EXPECT_EQ(StateEvents, 2);
}

TEST_F(ActionPanelTest, HoverShowsTheCatalogueCaptionAndMovesWithThePointer) {
  const QColor rest(0xD7, 0xEA, 0xEA), hover(0x46, 0x82, 0xB4);
  QTest::mouseMove(Act->ActionLabel(20));
  EXPECT_EQ(Act->StatusText(), "Подзаработать");
  EXPECT_EQ(PanelColour(20), hover);

  // One move both leaves 20 and enters 21, so clearing the old label must not wipe the caption
  // that the new one has just put in the status bar.
  QTest::mouseMove(Act->ActionLabel(21));
  EXPECT_EQ(Act->StatusText(), "Оддолжить денег у друзей");
  EXPECT_EQ(PanelColour(20), rest);
  EXPECT_EQ(PanelColour(21), hover);

  QTest::mouseMove(Act.get(), QPoint(5, 370)); // onto the status bar, off every label
  EXPECT_EQ(Act->StatusText(), "");
  EXPECT_EQ(PanelColour(21), rest);
}

TEST_F(ActionPanelTest, TheArrowKeysWalkTheColumnsAndEnterStartsTheAction) {
  const QColor rest(0xD7, 0xEA, 0xEA), hover(0x46, 0x82, 0xB4);
  // QApplication::focusWidget() is null while no window of the application is active, so the keys
  // below need the activation first.
  Act->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Act.get()));
  Act->ActionLabel(1)->setFocus();
  // Focus alone does not light a label. The first step of the walk, Up on label 1, moves nowhere
  // and still has to light it.
  EXPECT_EQ(PanelColour(1), rest) << "the panel opens at rest";
  // Steps are cumulative: each starts where the previous one ended. Right adds 11 and Left takes
  // 11 away, so 2 goes to 13 and back, and a second Right or Left stays put.
  const struct {
    Qt::Key key;
    int to;
  } walk[] = {{Qt::Key_Up, 1},     {Qt::Key_Down, 2},   {Qt::Key_Right, 13},
              {Qt::Key_Right, 13}, {Qt::Key_Left, 2},   {Qt::Key_Left, 2},
              {Qt::Key_Up, 1},     {Qt::Key_Right, 12}, {Qt::Key_Down, 13}};
  for (const auto &w : walk) {
    QTest::keyClick(QApplication::focusWidget(), w.key);
    // Fatal on purpose: once the focus is wrong, every later step would start from the wrong
    // label.
    ASSERT_EQ(QApplication::focusWidget(), Act->ActionLabel(w.to)) << w.to;
    EXPECT_EQ(PanelColour(w.to), hover);
    EXPECT_EQ(Act->StatusText(),
              QString::fromStdString(S.Actions[std::size_t(w.to)]->Caption.Utf8()));
  }
  // Thirteen is where the walk ended, so no label passed on the way may have kept the hover
  // colour.
  for (int n = 1; n <= 22; ++n) {
    if (n != 13) {
      EXPECT_EQ(PanelColour(n), rest) << n;
    }
  }
  // Down to the foot of the column, then Enter: paying back, at any hour.
  for (int i = 0; i < 12; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  // Nine presses lead from 13 to 22; the other three push against the foot of the column and must
  // change nothing.
  ASSERT_EQ(QApplication::focusWidget(), Act->ActionLabel(22));
  QTest::keyPress(Act->ActionLabel(22), Qt::Key_Enter);
  EXPECT_TRUE(LooksPressed(22));
  QTest::keyRelease(Act->ActionLabel(22), Qt::Key_Enter);
  EXPECT_TRUE(LooksRaised(22));
  EXPECT_EQ(S.State, 22);
  // One event in all: walking over the labels with the arrows starts no action.
  EXPECT_EQ(StateEvents, 1);
}

// Two columns, 1-11 and 12-22: an arrow pointing off the panel, or off a column's end, keeps
// the focus where it is, and never carries it into the other column.
TEST_F(ActionPanelTest, TheArrowKeysStopAtTheEdgesOfEachColumn) {
  Act->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Act.get()));
  // Unlike the walk above, each row sets its own starting focus. Down on 11 must not run on to 12,
  // though the numbers are adjacent, while Right on 11 reaches 22, the label in the same row.
  const struct {
    int from;
    Qt::Key key;
    int to;
  } edges[] = {
      {1, Qt::Key_Up, 1},      {11, Qt::Key_Down, 11},  {12, Qt::Key_Up, 12},
      {22, Qt::Key_Down, 22},  {1, Qt::Key_Left, 1},    {11, Qt::Key_Left, 11},
      {12, Qt::Key_Right, 12}, {22, Qt::Key_Right, 22}, {11, Qt::Key_Right, 22},
      {12, Qt::Key_Left, 1},   {10, Qt::Key_Down, 11},  {13, Qt::Key_Up, 12},
  };
  for (const auto &e : edges) {
    SCOPED_TRACE(std::to_string(e.from) + " " + QKeySequence(e.key).toString().toStdString());
    Act->ActionLabel(e.from)->setFocus();
    QTest::keyClick(Act->ActionLabel(e.from), e.key);
    EXPECT_EQ(QApplication::focusWidget(), Act->ActionLabel(e.to)) << e.to;
  }
}

TEST(PanelPlacement, BesideTheMainWindowWhereNothingIsCovered) {
  const QRect desk(0, 0, 1024, 768);
  // Open holds panels already on screen that should stay uncovered, and Want is the top left
  // corner of the new one. In "edge on the right" the main window ends at 688, and 688 + 336 =
  // 1024 touches the screen's edge, so the panel goes left to 388 - 336 = 52.
  struct {
    const char *Why;
    QRect Main;
    QSize Size;
    QList<QRect> Open;
    QRect Screen;
    QPoint Want;
  } cases[] = {
      {"to the right", {100, 50, 300, 400}, {336, 400}, {}, desk, {400, 50}},
      {"to the left", {700, 50, 300, 400}, {336, 400}, {}, desk, {364, 50}},
      // Reaching the screen's edge exactly counts as not fitting there.
      {"edge on the right", {388, 50, 300, 400}, {336, 400}, {}, desk, {52, 50}},
      {"edge on the left", {336, 0, 300, 400}, {336, 400}, {}, {0, 0, 960, 1000}, {336, 400}},
      {"below on a narrow screen",
       {10, 10, 300, 400},
       {336, 400},
       {},
       {0, 0, 640, 1000},
       {10, 410}},
      {"above", {10, 560, 300, 400}, {336, 400}, {}, {0, 0, 640, 1000}, {10, 160}},
      {"past the panel on the right",
       {1100, 500, 300, 400},
       {500, 350},
       {{1400, 500, 336, 400}},
       {0, 0, 2560, 1600},
       {600, 500}},
      {"below both",
       {100, 100, 300, 400},
       {500, 300},
       {{400, 100, 336, 400}},
       {0, 0, 1024, 900},
       {100, 500}},
      // No free place: the least covered, the main window never moved.
      {"too narrow and too low", {200, 0, 300, 400}, {336, 400}, {}, {0, 0, 800, 768}, {200, 368}},
      {"taller than the room below the main window's top",
       {100, 500, 300, 400},
       {336, 420},
       {},
       desk,
       {400, 348}},
      {"on a second screen", {1124, 0, 300, 400}, {336, 400}, {}, {1024, 0, 1024, 768}, {1424, 0}},
  };
  // Where nothing fits, the panel is pushed back inside the screen. In "too narrow and too low" it
  // would begin at 400 below the main window and end at 800 of 768, so it moves up to 768 - 400 =
  // 368 and covers 32 pixels of the main window.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(PlaceBesideMain(c.Main, c.Size, c.Open, c.Screen), c.Want);
  }
}

TEST_F(ActionPanelTest, HoveringTellsWhatAnHourOfTheActionDoes) {
  S.Hour = 12;
  struct {
    int Action;
    const char *Contains;
  } cases[] = {
      {1, "За час: Настрой +2, Пиво +1…+2, Хм... +2…+3, Здоровье −1…0, Деньги −1\nМожно начать "
          "сейчас."},
      {17, "Жрачка +"},
      {5, "\nСейчас начать нельзя: начинают с 16:00 до 21:00."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Action);
    TShadowLabel *l = Act->ActionLabel(c.Action);
    Act->HighlightAction(l);
    EXPECT_NE(l->toolTip().toStdString().find(c.Contains), std::string::npos)
        << l->toolTip().toStdString();
    Act->UnhighlightAction(l);
  }
  // The hour changes without the panel being told, so the tooltip can be right only if
  // highlighting builds it anew.
  S.Hour = 17;
  Act->HighlightAction(Act->ActionLabel(5));
  EXPECT_TRUE(Act->ActionLabel(5)->toolTip().endsWith("Можно начать сейчас."))
      << "worked out afresh for the hour";
}

// Once the game is over the panel starts nothing, and says why instead of the hour's window.
TEST_F(ActionPanelTest, AfterTheGameIsOverNothingStarts) {
  // Action 1 may start at 14:00, as the start window test shows, so the hour cannot be the reason
  // for the refusal here.
  S.Hour = 14;
  S.GameOver();
  // GameOver runs with the counter already hooked up, so anything it reported is dropped before
  // the press.
  StateEvents = 0;
  Act->HighlightAction(Act->ActionLabel(1));
  EXPECT_TRUE(Act->ActionLabel(1)->toolTip().endsWith(
      "Игра окончена: начните новую или откройте сохранённую."))
      << Act->ActionLabel(1)->toolTip().toStdString();
  QTest::mousePress(Act->ActionLabel(1), Qt::LeftButton);
  EXPECT_EQ(S.State, 9);
  EXPECT_EQ(StateEvents, 0);
  EXPECT_TRUE(LooksPressed(1)) << "the click itself is still acknowledged";
  QTest::mouseRelease(Act->ActionLabel(1), Qt::LeftButton);
}

} // namespace
