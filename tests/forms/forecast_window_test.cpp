// The forecast window on its own: the sentences for crafted students, the switch between the
// week and the days to the session, the days on the axis, and that it follows the student.
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>

#include "QoClasses.h"
#include "feeding_plan.h"
#include "forecast_window.h"

namespace {

// Runs a real forecast window over a student the tests set up by hand, and compares its sentences,
// charts and pointer texts with the figures it reports through Shown(). SetUp brings the student
// to the first midnight and builds the window without showing it; Open shows it and waits for the
// first forecast. Forecasts come in later, by the Updated signal, so a spy has to be in place
// before the change that asks for one. The window works on S itself, so changes made after it was
// built still reach it.
struct ForecastWindowTest : ::testing::Test {
  TStudent S;
  TDayChange DayChange;
  std::unique_ptr<TFForecast> W;

  void SetUp() override {
    S.CreateActions();
    S.NewGame();
    S.Day = 0;
    S.Hour = 0;
    DayChange.AutoSaveName.clear();
    DayChange.RatingName.clear();
    DayChange.ChangeDay(S);
    // Some tests call SetUp again for a fresh start. S is then reset in place, while the old
    // window is destroyed once the new one stands, so pointers into its charts are dead after
    // that.
    W = std::make_unique<TFForecast>(S, nullptr);
  }
  // Waits for the forecast that the last change asked for.
  void WaitForUpdate(QSignalSpy &spy) {
    // The count is looked at first because wait() only notices signals that come after it is
    // called. A spy that has already counted one passes at once, so it must be cleared before it
    // is used for a second wait.
    ASSERT_TRUE(spy.count() > 0 || spy.wait(10000)) << "no forecast came in";
  }
  void Open() {
    // The spy is set before show(), so a forecast that comes in while the window is still being
    // exposed is counted too.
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
  // Gives null when the chart has no horizontal axis or its first one is not split into named
  // days, so callers assert on it before reading labels.
  QCategoryAxis *Days() const {
    auto *view = W->findChild<QChartView *>("Chart");
    const auto axes = view->chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis *>(axes.first());
  }
};

TEST_F(ForecastWindowTest, LaysOutTheWindow) {
  EXPECT_EQ(W->windowTitle(), "Прогноз");
  EXPECT_FALSE(W->isModal());
  for (const char *name : {"Chart", "MoneyChart", "DeadChart"})
    EXPECT_NE(W->findChild<QChartView *>(name), nullptr) << name;
  EXPECT_EQ(W->findChild<QRadioButton *>("rbWeek")->text(), "Неделя");
  EXPECT_TRUE(W->findChild<QRadioButton *>("rbWeek")->isChecked());
  EXPECT_EQ(W->findChild<QRadioButton *>("rbSession")->text(), "До сессии");
  EXPECT_EQ(W->findChild<QPushButton *>("bClose")->text(), "Закрыть");
  EXPECT_EQ(W->Shown().Runs, 0) << "nothing is forecast before the window is shown";
}

// Money and knowledge are drawn beneath the levels, each line by its name, from where he stands.
TEST_F(ForecastWindowTest, MoneyAndKnowledgeHaveAChartOfTheirOwn) {
  FeedingPlan(S);
  // Set after the plan and before Open, so 70 and 12 are what the first forecast starts from and
  // what hour 0 must show.
  S.SetMoney(70);
  S.SetKnowledge(12);
  Open();
  QChart *chart = W->findChild<QChartView *>("MoneyChart")->chart();
  std::map<QString, QLineSeries *> lines;
  for (QAbstractSeries *series : chart->series())
    if (auto *line = qobject_cast<QLineSeries *>(series); line && !line->name().isEmpty())
      lines[line->name()] = line;
  ASSERT_EQ(lines.size(), 2u);
  const struct {
    const char *name;
    TSeries series;
    std::int32_t now;
    Qt::Alignment side;
  } cases[] = {{"Деньги (слева)", TSeries::Money, 70, Qt::AlignLeft},
               {"Знания (справа)", TSeries::Knowledge, 12, Qt::AlignRight}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A name missing from the map would be added here with a null line, which the next assertion
    // catches.
    QLineSeries *line = lines[QString::fromUtf8(c.name)];
    ASSERT_NE(line, nullptr);
    // One point more than there are hours: point 0 is the present moment and point WeekHours the
    // end of the week.
    ASSERT_EQ(line->count(), WeekHours + 1);
    EXPECT_EQ(line->at(0).y(), c.now);
    // The series' enum value doubles as its column in each hour's row of Spread.
    const auto g = static_cast<std::size_t>(c.series);
    EXPECT_EQ(line->at(WeekHours).y(), W->Shown().Spread[WeekHours][g].P50);
    const auto axes = line->attachedAxes();
    // A line hangs on a horizontal and a vertical axis, in no order the test relies on. Only the
    // vertical one tells which side its scale is drawn on.
    const auto vertical = std::find_if(axes.begin(), axes.end(), [](QAbstractAxis *a) {
      return a->orientation() == Qt::Vertical;
    });
    ASSERT_NE(vertical, axes.end());
    EXPECT_EQ((*vertical)->alignment(), c.side);
    auto *range = qobject_cast<QValueAxis *>(*vertical);
    // The whole band has to fit the scale, not just the middle line: an axis fitted to P50 alone
    // would cut off the shading at some hours.
    for (int h = 0; h <= WeekHours; ++h) {
      const TSpread &p = W->Shown().Spread[static_cast<std::size_t>(h)][g];
      ASSERT_GE(p.P10, range->min()) << h;
      ASSERT_LE(p.P90, range->max()) << h;
    }
  }
  // The levels of a fed student stay above the alarm: the room beneath goes to his lines.
  const auto levels = qobject_cast<QValueAxis *>(
      W->findChild<QChartView *>("Chart")->chart()->axes(Qt::Vertical).first());
  EXPECT_EQ(levels->min(), 30);
  // Starts over with a student who is not on the feeding plan. The levels axis above belongs to
  // the window destroyed here and must not be touched any more.
  SetUp();
  Open();
  const auto hungry = qobject_cast<QValueAxis *>(
      W->findChild<QChartView *>("Chart")->chart()->axes(Qt::Vertical).first());
  // A student who can starve drops below 30, so the axis has to reach down to zero for him.
  EXPECT_EQ(hungry->min(), 0);
}

// Each line's band, shaded in the line's colour, spans its series' 10th to 90th percentile at
// every hour, on the levels' chart and on money and knowledge's.
TEST_F(ForecastWindowTest, EachBandSpansTheTenthToTheNinetiethPercentile) {
  FeedingPlan(S);
  Open();
  int bands = 0;
  for (const char *view : {"Chart", "MoneyChart"}) {
    SCOPED_TRACE(view);
    const auto series = W->findChild<QChartView *>(view)->chart()->series();
    for (QAbstractSeries *s : series) {
      auto *line = qobject_cast<QLineSeries *>(s);
      // Lines without a name or with another number of points are not forecasts and have no band
      // to compare.
      if (!line || line->name().isEmpty() || line->count() != WeekHours + 1)
        continue;
      int g = 0;
      // Matched by the beginning only, since a legend name may carry an addition: «Деньги (слева)»
      // still belongs to the series «Деньги». If nothing matches, g ends at SeriesCount and the
      // assertion below stops the test.
      while (g < SeriesCount &&
             !line->name().startsWith(QString::fromStdString(SeriesName(static_cast<TSeries>(g)))))
        ++g;
      ASSERT_LT(g, SeriesCount) << line->name().toStdString();
      SCOPED_TRACE(line->name().toStdString());
      // Nothing links a band to its line but the colour. rgb() leaves out the transparency, so a
      // see-through shade of the line's colour still compares equal.
      const auto band = std::find_if(series.begin(), series.end(), [&](QAbstractSeries *a) {
        auto *area = qobject_cast<QAreaSeries *>(a);
        return area && area->brush().color().rgb() == line->pen().color().rgb();
      });
      ASSERT_NE(band, series.end());
      auto *area = qobject_cast<QAreaSeries *>(*band);
      ASSERT_EQ(area->upperSeries()->count(), WeekHours + 1);
      ASSERT_EQ(area->lowerSeries()->count(), WeekHours + 1);
      for (int h = 0; h <= WeekHours; ++h) {
        const TSpread &p =
            W->Shown().Spread[static_cast<std::size_t>(h)][static_cast<std::size_t>(g)];
        ASSERT_EQ(area->lowerSeries()->at(h).y(), p.P10) << "hour " << h;
        ASSERT_EQ(line->at(h).y(), p.P50) << "hour " << h;
        ASSERT_EQ(area->upperSeries()->at(h).y(), p.P90) << "hour " << h;
      }
      // Counted because the loop skips what it does not recognise: without the total at the end, a
      // chart with no lines would pass unchecked.
      ++bands;
    }
  }
  EXPECT_EQ(bands, VitalCount + 2) << "five levels, money and knowledge";
}

// Under the pointer, on any of the charts: the hour and each line's middle value and band.
TEST_F(ForecastWindowTest, ThePointerShowsTheValuesOfItsHour) {
  S.SetMoney(50);
  // From 13:00 the eleventh hour ahead is 13 + 11 = 24, which is midnight of the next day. That
  // checks the change of date along with the hour.
  S.Hour = 13;
  Open();
  const std::string now = W->ValuesAt(0).toStdString();
  // rfind with position 0 can match only at the very start, so this asks whether the text begins
  // so.
  EXPECT_EQ(now.rfind("Сейчас: Пт 1.09, 13:00\nНастрой: ", 0), 0u) << now;
  // At hour 0 the runs have not parted yet, so the middle value and both ends of the band are the
  // same 50.
  EXPECT_NE(now.find("\nДеньги: 50 (50…50)\n"), std::string::npos) << now;
  EXPECT_NE(now.find("\nУмерло: 0 из 256 прогонов"), std::string::npos) << now;
  const std::string later = W->ValuesAt(11).toStdString();
  EXPECT_EQ(later.rfind("Через 11 часов: Сб 2.09, 0:00\n", 0), 0u) << later;
  // Later values come out of the simulated runs, so the expected text is put together from Spread
  // instead of being written out.
  const TSpread &food = W->Shown().Spread[11][static_cast<std::size_t>(TSeries::Food)];
  EXPECT_NE(later.find(QStringLiteral("Жрачка: %1 (%2…%3)")
                           .arg(food.P50)
                           .arg(food.P10)
                           .arg(food.P90)
                           .toStdString()),
            std::string::npos)
      << later;
  // WeekHours itself is the last hour with a text; one past it gives an empty string, not the last
  // hour again.
  EXPECT_EQ(W->ValuesAt(WeekHours + 1), QString());

  for (const char *name : {"Chart", "MoneyChart", "DeadChart"}) {
    SCOPED_TRACE(name);
    auto *view = W->findChild<QChartView *>(name);
    const QRectF plot = view->chart()->plotArea();
    // The plot area is in the scene's coordinates and the event needs the viewport's, hence the
    // mapping. The middle of the plot stands for half the week.
    const QPoint middle = view->mapFromScene(plot.center());
    QHelpEvent rest(QEvent::ToolTip, middle, view->viewport()->mapToGlobal(middle));
    // Sent straight to the viewport, which is where a chart view receives its mouse events, so the
    // test need not wait for the pointer to rest.
    QCoreApplication::sendEvent(view->viewport(), &rest);
    EXPECT_EQ(QToolTip::text(), W->ValuesAt(WeekHours / 2));
    // While shown it follows the pointer, to the last hour at the plot's right edge.
    const QPoint end = view->mapFromScene(QPointF(plot.right() - 0.5, plot.center().y()));
    QMouseEvent move(QEvent::MouseMove, QPointF(end), view->viewport()->mapToGlobal(end),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(QToolTip::text(), W->ValuesAt(WeekHours));
    // The program has one tooltip for all its widgets, so it is put away before the next chart is
    // tried.
    QToolTip::hideText();
  }
}

// The window fits whatever room the screen leaves it: its sentences and «Закрыть» stay whole.
TEST_F(ForecastWindowTest, FitsTheScreenAndKeepsItsSentencesAndCloseInView) {
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(W->width(), free.width());
  EXPECT_LE(W->height(), free.height());
  const QSize least = W->minimumSizeHint();
  // What a 1280 × 800 screen at scale 2 leaves, less a title bar.
  EXPECT_LE(least.width(), 640);
  // 800 / 2 = 400, less 36 for the title bar, is 364: the same height as in the second of the
  // sizes tried below.
  EXPECT_LE(least.height(), 400 - 36);
  Open();
  const QSize sizes[] = {{600, 660}, {640, 364}, {least.width(), least.height()}, {900, 900}};
  for (const QSize &size : sizes) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    W->resize(size);
    // The layout places the widgets anew only when its events are handled; measured earlier, they
    // could still have the positions of the previous size.
    QCoreApplication::processEvents();
    const QRect inside = W->rect();
    auto *sentences = W->findChild<QLabel *>("Sentences");
    auto *close = W->findChild<QPushButton *>("bClose");
    // The button's corner is translated into the window's coordinates first, because its own
    // position counts from its parent.
    EXPECT_TRUE(inside.contains(QRect(close->mapTo(W.get(), QPoint()), close->size())));
    EXPECT_TRUE(inside.contains(QRect(sentences->mapTo(W.get(), QPoint()), sentences->size())));
    // The text wraps, so a narrower label needs more height. Less than heightForWidth would cut
    // off the last line.
    EXPECT_GE(sentences->height(), sentences->heightForWidth(sentences->width()));
    for (const char *name : {"Chart", "MoneyChart", "DeadChart"}) {
      auto *view = W->findChild<QChartView *>(name);
      EXPECT_GT(view->chart()->plotArea().height(), 10) << name;
      EXPECT_LE(view->chart()->plotArea().right(), view->width()) << name;
    }
  }
}

TEST_F(ForecastWindowTest, SentencesForCraftedStudents) {
  struct {
    const char *Name;
    std::function<void(TStudent &)> Craft;
    const char *Horizon;
    const char *Begins, *Contains;
  } cases[] = {
      {"a new student on the default plan", [](TStudent &) {}, "rbWeek",
       "Студент может умереть: чаще всего — через ", "; самое раннее — через 2 дня"},
      {"a student fed by the plan", FeedingPlan, "rbWeek",
       "Студент живёт всю неделю во всех прогонах.", ""},
      {"a dead student", [](TStudent &s) { s.SetBeer(0); }, "rbWeek",
       "Студент умер: игра окончена.", ""},
      {"an expelled student", [](TStudent &s) { s.GameOver(); }, "rbWeek",
       "Студент отчислен: игра окончена.", ""},
      {"a learned student the evening before the session",
       [](TStudent &s) {
         FeedingPlan(s);
         // The day is assigned directly, so the weekday is set by hand to agree with it: 119 is 17
         // whole weeks after day 0. From 18:00 six hours of that day are left before the session.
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
    // Done before Open, so the very first forecast is of the crafted student and no StudentChanged
    // is needed.
    c.Craft(S);
    Open();
    // The window opens on the week, and clicking a radio button that is already checked does not
    // toggle it, so only another horizon is chosen.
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
  EXPECT_EQ(Days()->categoriesLabels(), (QStringList{"Пт 1.09", "Сб 2.09", "Вс 3.09", "Пн 4.09",
                                                     "Вт 5.09", "Ср 6.09", "Чт 7.09"}));

  Choose("rbSession");
  EXPECT_EQ(W->Shown().Hours, SessionDay * 24);
  EXPECT_EQ(W->Horizon(), SessionDay * 24);
  EXPECT_EQ(Days()->max(), SessionDay * 24);
  // Fortnights from Monday, named by their first day; the first piece runs from Friday.
  const QStringList weeks = Days()->categoriesLabels();
  ASSERT_GE(weeks.size(), 3);
  // The first piece runs from Friday 1.09 to Sunday 10.09; from Monday 11.09 on they are 14 days
  // long, so the next begins on 11 + 14 = 25.09.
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
  // The earlier signal has to go, or the count below would not be zero and the later wait would
  // pass without a new forecast.
  updated.clear();
  S.SetFood(3);
  W->StudentChanged();
  // Lets the event loop run for a while, so a forecast wrongly asked for has time to show itself.
  QTest::qWait(50);
  EXPECT_EQ(updated.count(), 0) << "a hidden window forecasts nothing";
  // Showing is enough to bring the forecast up to date: StudentChanged is not called again for the
  // food set while hidden.
  W->show();
  WaitForUpdate(updated);
  EXPECT_NE(W->SentenceText().indexOf("от голода"), -1) << W->SentenceText().toStdString();
  EXPECT_EQ(W->Announcement(), "Прогноз: Студент живёт всю неделю во всех прогонах.")
      << "the reopened window's first forecast is read with the window";
  // Other numbers, the same verdict: nothing is told.
  updated.clear();
  // The last announcement still says he lives, while the window already shows hunger. That nothing
  // is told now means the new verdict is compared with the one shown before, not with the one last
  // announced.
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
  // Three requests are out by now and the first signal ends the wait, so an outdated forecast
  // getting through would be caught by the checks that follow.
  WaitForUpdate(updated);
  EXPECT_EQ(W->Shown().Hours, WeekHours);
  EXPECT_EQ(W->SentenceText(), "Студент живёт всю неделю во всех прогонах.");
}

// A forecast that was done and on its way to the window when the student changed again is
// dropped: the window shows only the forecast of the student as he stands now.
TEST_F(ForecastWindowTest, AResultThatComesInAfterANewerRequestIsDropped) {
  Open();
  // Holds the first result back until a newer request has gone out.
  struct TNewerFirst : QObject {
    std::function<void()> Change;
    bool eventFilter(QObject *, QEvent *e) override {
      // A result handed over from another thread reaches the window as a MetaCall event, and a
      // filter sees it before the window does.
      if (e->type() == QEvent::MetaCall && Change)
        std::exchange(Change, nullptr)();
      return false;
    }
  } newerFirst;
  newerFirst.Change = [this] {
    // Undoes the hunger of the first request, so the two forecasts give different sentences and
    // can be told apart.
    S.SetFood(90);
    FeedingPlan(S);
    W->StudentChanged();
  };
  QStringList shown;
  QObject::connect(W.get(), &TFForecast::Updated, &newerFirst, [&] { shown << W->SentenceText(); });
  S.SetFood(3);
  W->installEventFilter(&newerFirst);
  W->StudentChanged();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000)) << "no forecast came in";
  W->removeEventFilter(&newerFirst);
  EXPECT_EQ(newerFirst.Change, nullptr) << "the newer request went out";
  // Exactly one entry: had the older result been accepted, its sentence about hunger would have
  // come first.
  EXPECT_EQ(shown, QStringList{"Студент живёт всю неделю во всех прогонах."});
}

TEST_F(ForecastWindowTest, ASaveAtTheLastDayACountHolds) {
  // The game's day stops at the largest 32-bit count; the window's days go on past it.
  S.Day = INT32_MAX;
  S.Hour = 21;
  // The day is assigned directly, so the weekday is worked out to match; otherwise the names on
  // the axis would not fit the day.
  S.WeekDay = WeekDayFor(S.Day, S.Semester);
  Open();
  EXPECT_FALSE(W->findChild<QRadioButton *>("rbSession")->isEnabled());
  EXPECT_EQ(W->Shown().Hours, WeekHours);
  ASSERT_NE(Days(), nullptr);
  EXPECT_EQ(Days()->max(), WeekHours);
  // At 21:00 the first day has 3 hours left; six whole days make 144 more, and the last 21 fall on
  // an eighth date: 3 + 144 + 21 = 168.
  EXPECT_EQ(Days()->categoriesLabels().size(), 8) << "3 hours of the first day, 7 days, 21 hours";
  EXPECT_FALSE(W->SentenceText().isEmpty());
}

} // namespace
