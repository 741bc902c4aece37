// The forecast window on its own: the sentences for crafted students, the switch between the
// week and the days to the session, the days on the axis, and that it follows the student.
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "QoClasses.h"
#include "feeding_plan.h"
#include "forecast_window.h"

namespace {

struct ForecastWindowTest : ::testing::Test {
  TStudent S;
  TDayKeeper Keeper;
  std::unique_ptr<TFForecast> W;

  void SetUp() override {
    S.CreateActions();
    S.NewGame();
    S.Day = 0;
    S.Hour = 0;
    Keeper.AutoSaveName.clear();
    Keeper.RatingName.clear();
    Keeper.ChangeDay(S);
    W = std::make_unique<TFForecast>(S, nullptr);
  }
  // Waits for the forecast that the last change asked for.
  void WaitForUpdate(QSignalSpy &spy) {
    ASSERT_TRUE(spy.count() > 0 || spy.wait(10000)) << "no forecast came in";
  }
  void Open() {
    QSignalSpy updated(W.get(), &TFForecast::Updated);
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    WaitForUpdate(updated);
  }
  void Choose(const char *button) {
    QSignalSpy updated(W.get(), &TFForecast::Updated);
    W->findChild<QRadioButton *>(button)->click();
    WaitForUpdate(updated);
  }
  QCategoryAxis *Days() const {
    auto *view = W->findChild<QChartView *>("Chart");
    const auto axes = view->chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis *>(axes.first());
  }
};

TEST_F(ForecastWindowTest, LaysOutTheWindow) {
  EXPECT_EQ(W->windowTitle(), "Прогноз");
  EXPECT_FALSE(W->isModal());
  for (const char *name : {"Chart", "DeadChart"})
    EXPECT_NE(W->findChild<QChartView *>(name), nullptr) << name;
  EXPECT_EQ(W->findChild<QRadioButton *>("rbWeek")->text(), "Неделя");
  EXPECT_TRUE(W->findChild<QRadioButton *>("rbWeek")->isChecked());
  EXPECT_EQ(W->findChild<QRadioButton *>("rbSession")->text(), "До сессии");
  EXPECT_EQ(W->findChild<QPushButton *>("bClose")->text(), "Закрыть");
  EXPECT_EQ(W->Shown().Runs, 0) << "nothing is forecast before the window is shown";
}

TEST_F(ForecastWindowTest, SentencesForCraftedStudents) {
  struct {
    const char *Name;
    std::function<void(TStudent &)> Craft;
    const char *Horizon;
    const char *Begins, *Contains;
  } cases[] = {
      {"a new student on the default plan", [](TStudent &) {}, "rbWeek", "Через 2 дня",
       "Не выживает ни один прогон."},
      {"a student fed by the plan", FeedingPlan, "rbWeek",
       "Студент живёт всю неделю во всех прогонах.", ""},
      {"a dead student", [](TStudent &s) { s.SetBeer(0); }, "rbWeek",
       "Студент умер: игра окончена.", ""},
      {"a learned student the evening before the session",
       [](TStudent &s) {
         FeedingPlan(s);
         s.Day = 119;
         s.Hour = 18;
         s.WeekDay = 5;
         s.SetKnowledge(150);
       },
       "rbSession", "До сессии студент доживает во всех прогонах.",
       "Ожидаемые оценки на сессии: 5, 5, 5, 5, 5; отчислят с вероятностью 0%."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    c.Craft(S);
    Open();
    if (std::string(c.Horizon) != "rbWeek")
      Choose(c.Horizon);
    const std::string text = W->SentenceText().toStdString();
    EXPECT_EQ(text.rfind(c.Begins, 0), 0u) << text;
    EXPECT_NE(text.find(c.Contains), std::string::npos) << text;
    EXPECT_EQ(W->findChild<QChartView *>("Chart")->accessibleDescription(), W->SentenceText())
        << "a screen reader reads the chart in words";
  }
}

TEST_F(ForecastWindowTest, TheSwitchChangesTheHorizonAndTheDaysOnTheAxis) {
  Open();
  EXPECT_EQ(W->Shown().Hours, WeekHours);
  ASSERT_NE(Days(), nullptr);
  EXPECT_EQ(Days()->max(), WeekHours);
  EXPECT_EQ(Days()->categoriesLabels(),
            (QStringList{"Пт 1.09", "Сб 2.09", "Вс 3.09", "Пн 4.09", "Вт 5.09", "Ср 6.09",
                         "Чт 7.09"}));

  Choose("rbSession");
  EXPECT_EQ(W->Shown().Hours, SessionDay * 24);
  EXPECT_EQ(W->Horizon(), SessionDay * 24);
  EXPECT_EQ(Days()->max(), SessionDay * 24);
  // Fortnights from Monday, named by their first day; the first piece runs from Friday.
  const QStringList weeks = Days()->categoriesLabels();
  ASSERT_GE(weeks.size(), 3);
  EXPECT_EQ(weeks.mid(0, 3), (QStringList{"1.09", "11.09", "25.09"}));

  Choose("rbWeek");
  EXPECT_EQ(W->Shown().Hours, WeekHours);
  EXPECT_EQ(Days()->max(), WeekHours);
}

TEST_F(ForecastWindowTest, FollowsTheStudentWhileShownAndCatchesUpWhenShownAgain) {
  Open();
  const std::string before = W->SentenceText().toStdString();
  QSignalSpy updated(W.get(), &TFForecast::Updated);
  FeedingPlan(S);
  W->StudentChanged();
  WaitForUpdate(updated);
  EXPECT_EQ(W->SentenceText(), "Студент живёт всю неделю во всех прогонах.");
  EXPECT_NE(W->SentenceText().toStdString(), before);
  // A screen reader is told the new verdict, not the window's first one.
  EXPECT_EQ(W->Announcement(), "Прогноз: Студент живёт всю неделю во всех прогонах.");

  W->hide();
  updated.clear();
  S.SetFood(3);
  W->StudentChanged();
  QTest::qWait(50);
  EXPECT_EQ(updated.count(), 0) << "a hidden window forecasts nothing";
  W->show();
  WaitForUpdate(updated);
  EXPECT_NE(W->SentenceText().indexOf("от голода"), -1) << W->SentenceText().toStdString();
  EXPECT_EQ(W->Announcement(), "Прогноз: Студент живёт всю неделю во всех прогонах.")
      << "the reopened window's first forecast is read with the window";
  // Other numbers, the same verdict: nothing is told.
  updated.clear();
  S.SetFood(2);
  W->StudentChanged();
  WaitForUpdate(updated);
  EXPECT_EQ(W->Announcement(), "Прогноз: Студент живёт всю неделю во всех прогонах.");
}

TEST_F(ForecastWindowTest, ANewerRequestReplacesAnOlderOne) {
  Open();
  QSignalSpy updated(W.get(), &TFForecast::Updated);
  // One after the other, before the semester's forecast can have come in.
  W->findChild<QRadioButton *>("rbSession")->click();
  W->findChild<QRadioButton *>("rbWeek")->click();
  FeedingPlan(S);
  W->StudentChanged();
  QTest::qWait(300);
  ASSERT_GT(updated.count(), 0);
  EXPECT_EQ(W->Shown().Hours, WeekHours);
  EXPECT_EQ(W->SentenceText(), "Студент живёт всю неделю во всех прогонах.");
}

} // namespace
