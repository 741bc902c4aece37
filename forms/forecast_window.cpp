#include "forecast_window.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QHideEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QScreen>
#include <QShowEvent>
#include <QToolTip>
#include <QValueAxis>

#include "QoClasses.h"
#include "accessibility.h"
#include "alarm.h"
#include "look.h"
#include "ui_forecast_window.h"

namespace {

// The same seed every time: a student who has not changed gets the same picture.
constexpr std::uint64_t kSeed = 1;

// The colours of the five levels, in the main window's order.
const std::array<QColor, VitalCount> kColours{QColor(0xE0, 0x8E, 0x0B), QColor(0x2F, 0x9E, 0x44),
                                              QColor(0x8B, 0x5A, 0x2B), QColor(0xD6, 0x33, 0x6C),
                                              QColor(0x1C, 0x7E, 0xD6)};
const QColor kAlarm(0xC9, 0x2A, 0x2A);
// Money and knowledge, on the chart beneath.
constexpr TSeries kSide[2] = {TSeries::Money, TSeries::Knowledge};
const std::array<QColor, 2> kSideColours{QColor(0x6A, 0x3D, 0x9A), QColor(0x40, 0x50, 0x60)};

// The charts keep plot areas of the same left and right edges, so that their hours line up,
// and nothing moves between updates whatever the labels say.
constexpr int kLeft = 44, kRight = 44;
constexpr int kTop = 34, kBottom = 26;
constexpr int kSideTop = 26, kSideBottom = 6;
constexpr int kDeadTop = 28, kDeadBottom = 10;
// The size the window asks for; a smaller screen gets less, down to what the layout needs.
constexpr int kWidth = 600, kHeight = 660;

QString Text(const std::string &utf8) { return QString::fromStdString(utf8); }

// The forecast's first sentence: what is told when its verdict changes.
QString FirstSentence(const QString &sentences) {
  const qsizetype end = sentences.indexOf(QLatin1String(". "));
  return end < 0 ? sentences : sentences.left(end + 1);
}

// The date of day `day` of the semester the forecast starts in; past the session the next
// semester's calendar goes on. Days are counted in 64 bits: a save may stand at the last day
// a 32-bit count holds, and the game's day stops there.
TCalendarDay DateOf(const TForecast &f, std::int64_t day) {
  return day >= SessionDay ? CalendarFor(Sat32(day - SessionDay), f.Semester % 2 + 1)
                           : CalendarFor(Sat32(day), f.Semester);
}

void Attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *x, QAbstractAxis *y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// A series' middle line over its band from the 10th to the 90th percentile, shaded in its
// colour; only the line is in the legend.
void AddLineAndBand(QChart *chart, QAbstractAxis *x, QAbstractAxis *y, const QColor &colour,
                    const QString &name, QLineSeries *&low, QLineSeries *&median,
                    QLineSeries *&high) {
  low = new QLineSeries(chart);
  high = new QLineSeries(chart);
  auto *band = new QAreaSeries(high, low);
  QColor shade = colour;
  shade.setAlpha(45);
  band->setBrush(shade);
  band->setPen(Qt::NoPen);
  Attach(chart, band, x, y);
  median = new QLineSeries;
  median->setName(name);
  median->setPen(QPen(colour, 2));
  Attach(chart, median, x, y);
  chart->legend()->markers(band).first()->setVisible(false);
}

// Series g of the forecast into its three lines; returns the least and the most of its band.
std::pair<std::int32_t, std::int32_t> ShowSpread(const TForecast &f, std::size_t g,
                                                 QLineSeries *low, QLineSeries *median,
                                                 QLineSeries *high) {
  QList<QPointF> lows, middles, highs;
  const auto points = static_cast<qsizetype>(f.Spread.size());
  lows.reserve(points);
  middles.reserve(points);
  highs.reserve(points);
  std::int32_t least = 0, most = 0;
  for (qsizetype h = 0; h < points; ++h) {
    const TSpread &p = f.Spread[static_cast<std::size_t>(h)][g];
    const auto x = static_cast<qreal>(h);
    lows << QPointF(x, p.P10);
    middles << QPointF(x, p.P50);
    highs << QPointF(x, p.P90);
    least = h == 0 ? p.P10 : std::min(least, p.P10);
    most = h == 0 ? p.P90 : std::max(most, p.P90);
  }
  low->replace(lows);
  median->replace(middles);
  high->replace(highs);
  return {least, most};
}

// A chart view starts with an empty chart of its own, which it gives up for another without
// deleting it.
void SetChart(QChartView *view, QChart *chart) {
  QChart *empty = view->chart();
  view->setChart(chart);
  delete empty;
}

} // namespace

TFForecast::TFForecast(TStudent &s, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), S(s), ui(std::make_unique<Ui::TFForecast>()) {
  ui->setupUi(this);
  setModal(false);
  FAnnouncer = new TAnnouncer(this);
  ui->Sentences->setFont(SansFont(12));
  BuildCharts();
  BuildMoneyChart();
  ui->Chart->setAccessibleName(QStringLiteral("Уровни по часам вперёд"));
  ui->MoneyChart->setAccessibleName(QStringLiteral("Деньги и знания по часам вперёд"));
  ui->DeadChart->setAccessibleName(QStringLiteral("Умерло, % прогонов"));
  for (QChartView *view : {ui->Chart, ui->MoneyChart, ui->DeadChart}) {
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    view->viewport()->setMouseTracking(true);
  }
  FitToScreen();

  connect(ui->rbWeek, &QRadioButton::clicked, this, &TFForecast::ChooseWeek);
  connect(ui->rbSession, &QRadioButton::clicked, this, &TFForecast::ChooseSession);
  connect(ui->bClose, &QPushButton::clicked, this, &TFForecast::CloseForecast);
}

TFForecast::~TFForecast() { FRunner.Cancel(); }

void TFForecast::BuildCharts() {
  const QFont small = SansFont(10);

  FChart = new QChart;
  FChart->setBackgroundRoundness(0);
  FChart->setMargins(QMargins(0, 4, 0, 0));
  FChart->layout()->setContentsMargins(0, 0, 0, 0);
  FChart->legend()->setFont(small);
  FDays = new QCategoryAxis(FChart);
  FDays->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
  FDays->setLabelsFont(small);
  FDays->setStartValue(0);
  FLevels = new QValueAxis(FChart);
  FLevels->setRange(0, 100);
  FLevels->setTickCount(6);
  FLevels->setLabelFormat(QStringLiteral("%d"));
  FLevels->setLabelsFont(small);
  FChart->addAxis(FDays, Qt::AlignBottom);
  FChart->addAxis(FLevels, Qt::AlignLeft);

  for (std::size_t i = 0; i < VitalCount; ++i)
    AddLineAndBand(FChart, FDays, FLevels, kColours[i], Text(SeriesName(static_cast<TSeries>(i))),
                   FLow[i], FMedian[i], FHigh[i]);
  FAlarm = new QLineSeries;
  FAlarm->setName(QStringLiteral("30%: тревога"));
  FAlarm->setPen(QPen(kAlarm, 1, Qt::DashLine));
  Attach(FChart, FAlarm, FDays, FLevels);
  SetChart(ui->Chart, FChart);
  ui->Chart->setRenderHint(QPainter::Antialiasing);
  // Above the plot and out of the chart's layout, which would drop the top label for it.
  FChart->legend()->detachFromChart();
  FChart->legend()->setBackgroundVisible(false);

  FDeadChart = new QChart;
  FDeadChart->setBackgroundRoundness(0);
  FDeadChart->setMargins(QMargins(0, 2, 0, 0));
  FDeadChart->layout()->setContentsMargins(0, 0, 0, 0);
  FDeadChart->legend()->hide();
  FDeadChart->setTitle(QStringLiteral("Умерло, % прогонов (цвет — от чего)"));
  FDeadChart->setTitleFont(small);
  FDeadDays = new QCategoryAxis(FDeadChart);
  FDeadDays->setLabelsVisible(false);
  FDeadDays->setStartValue(0);
  FShare = new QValueAxis(FDeadChart);
  FShare->setRange(0, 100);
  FShare->setTickCount(3);
  FShare->setLabelFormat(QStringLiteral("%d%%"));
  FShare->setLabelsFont(small);
  FDeadChart->addAxis(FDeadDays, Qt::AlignBottom);
  FDeadChart->addAxis(FShare, Qt::AlignLeft);
  // One layer per cause, stacked in the order of the levels.
  for (std::size_t i = 0; i < VitalCount; ++i) {
    FDeadLow[i] = new QLineSeries(FDeadChart);
    FDeadHigh[i] = new QLineSeries(FDeadChart);
    auto *layer = new QAreaSeries(FDeadHigh[i], FDeadLow[i]);
    QColor c = kColours[i];
    c.setAlpha(190);
    layer->setBrush(c);
    layer->setPen(Qt::NoPen);
    layer->setName(Text(SeriesName(static_cast<TSeries>(i))));
    Attach(FDeadChart, layer, FDeadDays, FShare);
  }
  SetChart(ui->DeadChart, FDeadChart);
  ui->DeadChart->setRenderHint(QPainter::Antialiasing);
}

// Money decides whether he can buy food, knowledge the marks: drawn under the levels, on axes
// of their own, so that a death from hunger shows whether the money ran out.
void TFForecast::BuildMoneyChart() {
  const QFont small = SansFont(10);
  FMoneyChart = new QChart;
  FMoneyChart->setBackgroundRoundness(0);
  FMoneyChart->setMargins(QMargins(0, 2, 0, 0));
  FMoneyChart->layout()->setContentsMargins(0, 0, 0, 0);
  FMoneyChart->legend()->setFont(small);
  FMoneyDays = new QCategoryAxis(FMoneyChart);
  FMoneyDays->setLabelsVisible(false);
  FMoneyDays->setStartValue(0);
  FMoneyChart->addAxis(FMoneyDays, Qt::AlignBottom);
  FMoneyAxis = new QValueAxis(FMoneyChart);
  FKnowledgeAxis = new QValueAxis(FMoneyChart);
  const std::array<QValueAxis *, 2> axes{FMoneyAxis, FKnowledgeAxis};
  for (std::size_t i = 0; i < 2; ++i) {
    axes[i]->setTickCount(3);
    axes[i]->setLabelFormat(QStringLiteral("%d"));
    axes[i]->setLabelsFont(small);
    axes[i]->setLabelsColor(kSideColours[i]);
    FMoneyChart->addAxis(axes[i], i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    AddLineAndBand(FMoneyChart, FMoneyDays, axes[i], kSideColours[i],
                   Text(SeriesName(kSide[i])) +
                       (i == 0 ? QStringLiteral(" (слева)") : QStringLiteral(" (справа)")),
                   FSideLow[i], FSideMedian[i], FSideHigh[i]);
  }
  FMoneyChart->axes(Qt::Horizontal).first()->setGridLineVisible(false);
  SetChart(ui->MoneyChart, FMoneyChart);
  ui->MoneyChart->setRenderHint(QPainter::Antialiasing);
  FMoneyChart->legend()->detachFromChart();
  FMoneyChart->legend()->setBackgroundVisible(false);
}

void TFForecast::FitPlotAreas() {
  const auto fit = [](QChartView *view, QChart *chart, int top, int bottom) {
    const qreal w = std::max(10, view->width() - kLeft - kRight);
    const qreal h = std::max(10, view->height() - top - bottom);
    // A chart with a plot area of its own is not resized by its view.
    chart->resize(view->size());
    chart->setPlotArea(QRectF(kLeft, top, w, h));
    if (chart->legend()->isAttachedToChart() || !chart->legend()->isVisible())
      return;
    chart->legend()->setGeometry(QRectF(kLeft, 2, w, top - 4));
    chart->legend()->update();
  };
  fit(ui->Chart, FChart, kTop, kBottom);
  fit(ui->MoneyChart, FMoneyChart, kSideTop, kSideBottom);
  fit(ui->DeadChart, FDeadChart, kDeadTop, kDeadBottom);
  // A low chart has room for the labels of its ends only; the axis would elide all three.
  FShare->setTickCount(
      FDeadChart->plotArea().height() < 3 * QFontMetrics(FShare->labelsFont()).height() ? 2 : 3);
}

void TFForecast::FitToScreen() {
  const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen *screen =
      main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  QSize room(kWidth, kHeight);
  if (screen) {
    // The frame is not known before the window is first shown: room for a title bar.
    const QSize frame = frameGeometry().size() - size();
    const QSize decoration = frame.height() > 0 ? frame : QSize(8, 36);
    room = room.boundedTo(screen->availableGeometry().size() - decoration);
  }
  resize(room.expandedTo(minimumSizeHint()));
}

int TFForecast::Horizon() const {
  const int toSession = HoursToSession(S);
  return ui->rbSession->isChecked() && toSession > 0 ? toSession : WeekHours;
}

QString TFForecast::Announcement() const { return FAnnouncer->Text(); }

QString TFForecast::SentenceText() const { return ui->Sentences->text(); }

void TFForecast::StudentChanged() {
  FStale = true;
  if (isVisible())
    Request();
}

void TFForecast::Request() {
  FStale = false;
  // Past day 120 (a crafted save) no session lies ahead.
  ui->rbSession->setEnabled(HoursToSession(S) > 0);
  const unsigned serial = ++FSerial;
  FRunner.Start(S, {Horizon(), Runs, kSeed}, [this, serial](TForecast f) {
    QMetaObject::invokeMethod(
        this,
        [this, serial, f = std::move(f)] {
          if (serial == FSerial)
            Present(f);
        },
        Qt::QueuedConnection);
  });
}

void TFForecast::Present(const TForecast &f) {
  FShown = f;
  const auto points = static_cast<qsizetype>(f.Spread.size());
  for (std::size_t i = 0; i < VitalCount; ++i)
    ShowSpread(f, i, FLow[i], FMedian[i], FHigh[i]);
  FAlarm->replace({QPointF(0, Alarm::Threshold), QPointF(f.Hours, Alarm::Threshold)});
  // A student whose levels all stay above the alarm gets the room beneath it for his lines, so
  // that they can be told apart; the alarm line is then the chart's floor.
  bool aboveAlarm = true;
  for (const auto &hour : f.Spread)
    for (std::size_t i = 0; i < VitalCount; ++i)
      aboveAlarm = aboveAlarm && hour[i].P10 >= Alarm::Threshold;
  FLevels->setRange(aboveAlarm ? Alarm::Threshold : 0, 100);
  FLevels->setTickCount(aboveAlarm ? 8 : 6);

  std::array<QList<QPointF>, VitalCount + 1> layers;
  for (qsizetype h = 0; h < points; ++h) {
    const auto x = static_cast<qreal>(h);
    qreal sum = 0;
    layers[0] << QPointF(x, 0);
    for (std::size_t i = 0; i < VitalCount; ++i) {
      sum += 100.0 * f.Dead[static_cast<std::size_t>(h)][i] / std::max(1, f.Runs);
      layers[i + 1] << QPointF(x, sum);
    }
  }
  for (std::size_t i = 0; i < VitalCount; ++i) {
    FDeadLow[i]->replace(layers[i]);
    FDeadHigh[i]->replace(layers[i + 1]);
  }

  const std::array<QValueAxis *, 2> sideAxes{FMoneyAxis, FKnowledgeAxis};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto [least, most] = ShowSpread(f, static_cast<std::size_t>(kSide[i]), FSideLow[i],
                                          FSideMedian[i], FSideHigh[i]);
    // From 0 when the values allow, so that an empty purse reads as the floor of the chart.
    sideAxes[i]->setRange(std::min<qreal>(0, least), std::max<qreal>(most, least + 10));
    sideAxes[i]->applyNiceNumbers();
    sideAxes[i]->setTickCount(3);
  }

  LabelDays(f);
  // An expelled student keeps his levels, and his copies would live on: the game is over all
  // the same.
  const bool expelled = S.Expelled();
  const QString sentences =
      expelled ? QStringLiteral("Студент отчислен: игра окончена.") : Text(ForecastSentences(f));
  ui->Sentences->setText(sentences);
  // What the charts show, for a screen reader, in words.
  ui->Chart->setAccessibleDescription(sentences);
  // The window's first forecast is read with the window; a new verdict after it is told.
  const QString verdict = expelled ? sentences : Text(ForecastVerdict(f));
  if (!FVerdict.isEmpty() && !verdict.isEmpty() && verdict != FVerdict)
    FAnnouncer->Announce(QStringLiteral("Прогноз: ") + FirstSentence(sentences));
  FVerdict = verdict;
  emit Updated();
}

// Days on the week's axis, fortnights from Monday on the semester's; a line at every boundary.
void TFForecast::LabelDays(const TForecast &f) {
  const bool byWeek = f.Hours > WeekHours;
  for (QCategoryAxis *axis : {FDays, FDeadDays, FMoneyDays}) {
    for (const QString &label : axis->categoriesLabels())
      axis->remove(label);
    axis->setRange(0, std::max(1, f.Hours));
  }
  int pieces = 0;
  const auto add = [&](const QString &label, int from, int to) {
    // Labels name the categories and must differ; a piece too short to read gets a blank.
    ++pieces;
    const bool room = to - from >= (byWeek ? 5 * 24 : 10);
    FDays->append(room ? label : QString(pieces, QLatin1Char(' ')), to);
    FDeadDays->append(QString::number(pieces), to);
    FMoneyDays->append(QString::number(pieces), to);
  };
  int start = 0;
  std::int64_t day = f.Day;
  while (start < f.Hours) {
    // The next boundary: midnight, or on the semester's axis the Monday after next, so that
    // two weeks make room for their date.
    std::int64_t next = day + 1;
    if (byWeek) {
      while (DateOf(f, next).WeekDay != 1)
        ++next;
      next += 7;
    }
    const auto end = static_cast<int>(
        std::clamp<std::int64_t>((next - f.Day) * 24 - f.Hour, start + 1, f.Hours));
    // The semester's pieces have room for the date only: "11.09".
    const QString date = Text(ShortDateText(DateOf(f, day)));
    add(byWeek ? date.section(QLatin1Char(' '), 1) : date, start, end);
    start = end;
    day = next;
  }
}

void TFForecast::ChooseWeek() { Request(); }
void TFForecast::ChooseSession() { Request(); }
void TFForecast::CloseForecast() { hide(); }

QString TFForecast::ValuesAt(int h) const {
  if (FShown.Runs <= 0 || h < 0 || h >= static_cast<int>(FShown.Spread.size()))
    return {};
  const std::int64_t at = std::int64_t{FShown.Hour} + h;
  const auto day = static_cast<std::int32_t>(FShown.Day + at / 24);
  QStringList lines;
  lines << (h == 0 ? QStringLiteral("Сейчас") : QStringLiteral("Через ") + Text(DurationText(h))) +
               QStringLiteral(": ") + Text(ShortDateText(DateOf(FShown, day))) +
               QStringLiteral(", %1:00").arg(at % 24);
  const auto &spread = FShown.Spread[static_cast<std::size_t>(h)];
  for (int g = 0; g < SeriesCount; ++g) {
    const TSpread &p = spread[static_cast<std::size_t>(g)];
    lines << Text(SeriesName(static_cast<TSeries>(g))) +
                 QStringLiteral(": %1 (%2…%3)").arg(p.P50).arg(p.P10).arg(p.P90);
  }
  lines << QStringLiteral("Умерло: %1 из %2 прогонов").arg(FShown.DeadBy(h)).arg(FShown.Runs);
  return lines.join(QLatin1Char('\n'));
}

bool TFForecast::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize &&
      (watched == ui->Chart || watched == ui->MoneyChart || watched == ui->DeadChart))
    FitPlotAreas();
  // The tip comes as every tip does, once the pointer rests, and follows it while shown.
  const bool rest = event->type() == QEvent::ToolTip;
  if (rest || (event->type() == QEvent::MouseMove && QToolTip::isVisible())) {
    for (QChartView *view : {ui->Chart, ui->MoneyChart, ui->DeadChart}) {
      if (watched != view->viewport())
        continue;
      const QPoint pos = rest ? static_cast<QHelpEvent *>(event)->pos()
                              : static_cast<QMouseEvent *>(event)->position().toPoint();
      const QRectF plot = view->chart()->plotArea();
      const QPointF at = view->mapToScene(pos);
      const QString text = plot.contains(at) && FShown.Hours > 0
                               ? ValuesAt(static_cast<int>(std::lround(
                                     (at.x() - plot.left()) / plot.width() * FShown.Hours)))
                               : QString();
      if (text.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(view->viewport()->mapToGlobal(pos), text, view->viewport());
      return rest;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFForecast::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!FTrayReturn.Opening(*event))
    return;
  if (FStale)
    Request();
}

void TFForecast::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  FVerdict.clear();
  FTrayReturn.Hidden(*this, *event);
}
