// Where the windows open on a real X11 desktop with a window manager: every opening puts a
// window at the same place, its frame where the game lays it down. The offscreen platform
// cannot show this: the fault lay between Qt and the window manager.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtPlugin>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "about_window.h"
#include "action_panel.h"
#include "add_action_dialog.h"
#include "forecast_module.h"
#include "help_window.h"
#include "look.h"
#include "main_window.h"
#include "message_boxes.h"
#include "options_window.h"
#include "plan_window.h"
#include "rating_window.h"
#include "record_book.h"
#include "results_window.h"
#include "start_dialog.h"
#include "tip_window.h"

// The forecast window, a module beside the program in the game, is built into the test.
Q_IMPORT_PLUGIN(TForecastPlugin)

void PrintTo(const QPoint &p, std::ostream *os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
void PrintTo(const QRect &r, std::ostream *os) {
  *os << r.width() << "x" << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}

namespace {

// Lets the window manager frame and place a window, until its frame stops moving.
void Settle(QWidget &w) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << w.windowTitle().toStdString();
  QRect last;
  QElapsedTimer quiet;
  quiet.start();
  QElapsedTimer total;
  total.start();
  while (quiet.elapsed() < 300 && total.elapsed() < 5000) {
    QTest::qWait(20);
    if (w.frameGeometry() != last) {
      last = w.frameGeometry();
      quiet.restart();
    }
  }
}

// Opens the window, notes where it lands (frame and client area), and hides it again.
std::pair<QRect, QRect> Open(QWidget &w) {
  w.show();
  Settle(w);
  const std::pair<QRect, QRect> place{w.frameGeometry(), w.geometry()};
  w.hide();
  QTest::qWait(100);
  return place;
}
QPoint ClientPlace(QWidget &w) { return Open(w).second.topLeft(); }

// Presses OK in whatever modal window opens next (the start dialog of a new game).
void AcceptNextModal() {
  QTimer::singleShot(200, [] {
    if (QWidget *modal = QApplication::activeModalWidget())
      if (auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("bOk")))
        ok->click();
  });
}

struct PlacingTest : ::testing::Test {
  std::unique_ptr<TFMain> W;

  void SetUp() override {
    SetBoxHook([](const TBoxRequest &) { return QMessageBox::Ok; });
    W = std::make_unique<TFMain>();
    W->Sounds() = {};
    W->CreateWindows();
    W->Student().NoTip = 1; // the tip is opened on its own below
    AcceptNextModal();
    W->Present();
    Settle(*W);
  }
  void TearDown() override {
    W.reset();
    SetBoxHook({});
  }
};

TEST_F(PlacingTest, EveryOpeningPutsAWindowWhereTheFirstDid) {
  const std::vector<QWidget *> windows = {
      W->Windows().Start,     W->Windows().Options, W->Windows().About,  W->Windows().Plan,
      W->Windows().AddAction, W->Windows().Tip,     W->Windows().Result, W->Windows().Rating,
      W->Windows().Zachetka,  W->Windows().Help};
  for (QWidget *w : windows) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    const auto first = Open(*w);
    EXPECT_EQ(Open(*w), first);
    EXPECT_EQ(Open(*w), first);
  }
}

TEST_F(PlacingTest, TheTipAndTheResultsOpenAtTheirFixedPlaces) {
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    EXPECT_EQ(ClientPlace(*W->Windows().Tip), QPoint(330, 250));
    EXPECT_EQ(ClientPlace(*W->Windows().Result), QPoint(394, 180));
  }
}

TEST_F(PlacingTest, CentredWindowsAreCentredOnTheScreen) {
  const QPoint centre = W->screen()->availableGeometry().center();
  for (QWidget *w : std::vector<QWidget *>{W->Windows().Start, W->Windows().Options,
                                           W->Windows().Plan, W->Windows().Rating}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    for (int opening = 1; opening <= 2; ++opening) {
      const QPoint off = Open(*w).second.center() - centre;
      EXPECT_LE(std::abs(off.x()), 1) << opening;
      EXPECT_LE(std::abs(off.y()), 1) << opening;
    }
  }
}

TEST_F(PlacingTest, TheMainWindowKeepsItsPlaceThroughANewGame) {
  const QPoint before = W->frameGeometry().topLeft();
  for (int game = 1; game <= 2; ++game) {
    SCOPED_TRACE(game);
    AcceptNextModal();
    W->NewGame();
    Settle(*W);
    EXPECT_EQ(W->frameGeometry().topLeft(), before);
  }
}

TEST_F(PlacingTest, TheActionPanelOpensBesideTheMainWindowEachTime) {
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    W->ToggleActionPanel();
    Settle(*W->Windows().Act);
    const QRect main = W->frameGeometry();
    const QRect panel = W->Windows().Act->frameGeometry();
    EXPECT_EQ(panel.top(), main.top());
    EXPECT_EQ(panel.left(), main.right() + 1);
    W->ToggleActionPanel();
    QTest::qWait(100);
  }
}

// On this 1024-pixel screen the forecast has no free place beside the main window with the
// action panel open: it goes where it covers the least, which leaves the panel whole, and the
// main window stays where it was.
TEST_F(PlacingTest, TheForecastLeavesThePanelAndTheMainWindowWhereTheyAre) {
  W->ToggleActionPanel();
  Settle(*W->Windows().Act);
  const QRect main = W->frameGeometry(), panel = W->Windows().Act->frameGeometry();
  W->ShowForecast();
  ASSERT_NE(W->Windows().Forecast, nullptr);
  QWidget &forecast = *W->Windows().Forecast->Dialog();
  Settle(forecast);
  EXPECT_EQ(W->frameGeometry(), main);
  EXPECT_EQ(W->Windows().Act->frameGeometry(), panel);
  EXPECT_FALSE(forecast.frameGeometry().intersects(panel)) << forecast.frameGeometry().x();
  EXPECT_TRUE(W->screen()->geometry().contains(forecast.frameGeometry()));
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  UseGameFont();
  QApplication::setApplicationName("Quillo");
  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path()))
    return 2;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
