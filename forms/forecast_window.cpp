#include "forecast_window.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHideEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QShowEvent>
#include <QValueAxis>

#include "QoClasses.h"
#include "accessibility.h"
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

// Both charts keep one plot area, so that their hours line up and nothing moves between
// updates whatever the labels say.
constexpr int kLeft = 44, kRight = 16;
constexpr int kTop = 34, kBottom = 26;
constexpr int kDeadTop = 28, kDeadBottom = 10;

QString Text(const std::string &utf8) { return QString::fromStdString(utf8); }

// The forecast's first sentence, and what it comes to without its numbers: whether the student
// lives, or of what he may die. Only a change of the latter is worth telling.
QString FirstSentence(const QString &sentences) {
  const qsizetype end = sentences.indexOf(QLatin1String(". "));
  return end < 0 ? sentences : sentences.left(end + 1);
}
QString Verdict(const QString &sentences) {
  const QString first = FirstSentence(sentences);
  const QString dies = QStringLiteral("может умереть");
  const qsizetype at = first.indexOf(dies);
  return at < 0 ? first : first.mid(at).section(QLatin1Char(':'), 0, 0);
}

// The date of day `day` of the semester the forecast starts in; past the session the next
// semester's calendar goes on.
TCalendarDay DateOf(const TForecast &f, std::int32_t day) {
  return day >= SessionDay ? CalendarFor(day - SessionDay, f.Semester + 1)
                           : CalendarFor(day, f.Semester);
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
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      S(s), ui(std::make_unique<Ui::TFForecast>()) {
  ui->setupUi(this);
  setModal(false);
  setFont(SansFont(11));
  FAnnouncer = new TAnnouncer(this);
  setFixedSize(600, 520);
  ui->Sentences->setFont(SansFont(12));
  BuildCharts();
  ui->Chart->setAccessibleName(QStringLiteral("Уровни по часам вперёд"));
  ui->DeadChart->setAccessibleName(QStringLiteral("Умерло, % прогонов"));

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

  const auto attach = [](QChart *chart, QAbstractSeries *series, QAbstractAxis *x,
                         QAbstractAxis *y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  };
  for (std::size_t i = 0; i < VitalCount; ++i) {
    const QString name = Text(SeriesName(static_cast<TSeries>(i)));
    FLow[i] = new QLineSeries(FChart);
    FHigh[i] = new QLineSeries(FChart);
    auto *band = new QAreaSeries(FHigh[i], FLow[i]);
    QColor shade = kColours[i];
    shade.setAlpha(45);
    band->setBrush(shade);
    band->setPen(Qt::NoPen);
    attach(FChart, band, FDays, FLevels);
    FMedian[i] = new QLineSeries;
    FMedian[i]->setName(name);
    FMedian[i]->setPen(QPen(kColours[i], 2));
    attach(FChart, FMedian[i], FDays, FLevels);
    FChart->legend()->markers(band).first()->setVisible(false);
  }
  FAlarm = new QLineSeries;
  FAlarm->setName(QStringLiteral("30%: тревога"));
  FAlarm->setPen(QPen(kAlarm, 1, Qt::DashLine));
  attach(FChart, FAlarm, FDays, FLevels);
  SetChart(ui->Chart, FChart);
  ui->Chart->setRenderHint(QPainter::Antialiasing);
  FChart->setPlotArea(QRectF(kLeft, kTop, ui->Chart->width() - kLeft - kRight,
                             ui->Chart->height() - kTop - kBottom));
  // Above the plot and out of the chart's layout, which would drop the top label for it.
  QLegend *legend = FChart->legend();
  legend->detachFromChart();
  legend->setBackgroundVisible(false);
  legend->setGeometry(QRectF(kLeft, 4, ui->Chart->width() - kLeft - kRight, kTop - 8));
  legend->update();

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
    attach(FDeadChart, layer, FDeadDays, FShare);
  }
  SetChart(ui->DeadChart, FDeadChart);
  ui->DeadChart->setRenderHint(QPainter::Antialiasing);
  FDeadChart->setPlotArea(QRectF(kLeft, kDeadTop, ui->DeadChart->width() - kLeft - kRight,
                                 ui->DeadChart->height() - kDeadTop - kDeadBottom));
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
  for (std::size_t i = 0; i < VitalCount; ++i) {
    QList<QPointF> low, mid, high;
    low.reserve(points);
    mid.reserve(points);
    high.reserve(points);
    for (qsizetype h = 0; h < points; ++h) {
      const TSpread &p = f.Spread[static_cast<std::size_t>(h)][i];
      const auto x = static_cast<qreal>(h);
      low << QPointF(x, p.P10);
      mid << QPointF(x, p.P50);
      high << QPointF(x, p.P90);
    }
    FLow[i]->replace(low);
    FMedian[i]->replace(mid);
    FHigh[i]->replace(high);
  }
  FAlarm->replace({QPointF(0, 30), QPointF(f.Hours, 30)});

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

  LabelDays(f);
  const QString sentences = Text(ForecastSentences(f));
  ui->Sentences->setText(sentences);
  // What the charts show, for a screen reader, in words.
  ui->Chart->setAccessibleDescription(sentences);
  // The window's first forecast is read with the window; a new verdict after it is told.
  const QString verdict = Verdict(sentences);
  if (!FVerdict.isEmpty() && !verdict.isEmpty() && verdict != FVerdict)
    FAnnouncer->Announce(QStringLiteral("Прогноз: ") + FirstSentence(sentences));
  FVerdict = verdict;
  emit Updated();
}

// Days on the week's axis, fortnights from Monday on the semester's; a line at every boundary.
void TFForecast::LabelDays(const TForecast &f) {
  const bool byWeek = f.Hours > WeekHours;
  for (QCategoryAxis *axis : {FDays, FDeadDays}) {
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
  };
  int start = 0;
  std::int32_t day = f.Day;
  while (start < f.Hours) {
    // The next boundary: midnight, or on the semester's axis the Monday after next, so that
    // two weeks make room for their date.
    std::int32_t next = day + 1;
    if (byWeek) {
      while (DateOf(f, next).WeekDay != 1)
        ++next;
      next += 7;
    }
    const int end = std::min(f.Hours, (next - f.Day) * 24 - f.Hour);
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

void TFForecast::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous() || std::exchange(FPutAway, false))
    return;
  if (FStale)
    Request();
}

void TFForecast::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  FVerdict.clear();
  if (!event->spontaneous())
    FPutAway = parentWidget() && parentWidget()->window()->isMinimized();
}
