// The forecast window: the week ahead (or the days up to the session) as the game's own rules
// play it forward from the student as he stands: each level's middle line and its band, the
// alarm line, the share of runs dead beneath, and a few plain sentences.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "forecast.h"
#include "forecast_module.h"
#include "forecast_runner.h"
#include "taskbar.h"

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QLineSeries;
class QValueAxis;
class TAnnouncer;
class TStudent;
namespace Ui {
class TFForecast;
}

class TFForecast : public QDialog, public TForecastPane {
  Q_OBJECT

public:
  static constexpr int Runs = 256;

  TFForecast(TStudent &s, QWidget *parent);
  ~TFForecast() override;

  QDialog *Dialog() override { return this; }
  // The student changed (an hour passed, the plan, an action, a load or a new game): a shown
  // window forecasts him afresh, a hidden one when it is next shown.
  void StudentChanged() override;

  // The hours the chosen switch looks ahead from the student as he stands now.
  int Horizon() const;
  // The forecast on show; empty (no runs) until the first one has come in.
  const TForecast &Shown() const { return FShown; }
  QString SentenceText() const;
  // What the charts show at hour h ahead of the forecast on show: the time, and each line's
  // middle value with its band; empty outside the forecast.
  QString ValuesAt(int h) const;
  // What a screen reader was last told: a verdict that changed while the window was open.
  QString Announcement() const;

  void ChooseWeek();
  void ChooseSession();
  void CloseForecast();

signals:
  // A new forecast is on show.
  void Updated();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  // The charts' plot areas follow their views' sizes; the pointer over a chart shows the
  // values at its hour.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildCharts();
  void BuildMoneyChart();
  // Within the screen's free area, whatever its size and scale.
  void FitToScreen();
  void FitPlotAreas();
  void Request();
  void Present(const TForecast &f);
  void LabelDays(const TForecast &f);

  TStudent &S;
  std::unique_ptr<Ui::TFForecast> ui;
  TForecastRunner FRunner;
  TForecast FShown;
  unsigned FSerial = 0; // of the latest request; older results are dropped
  bool FStale = true;   // the student changed while the window was hidden
  TTrayReturn FTrayReturn;
  TAnnouncer *FAnnouncer = nullptr;
  QString FVerdict; // of the forecast on show, while the window is open

  QChart *FChart = nullptr;
  QChart *FDeadChart = nullptr;
  QChart *FMoneyChart = nullptr;
  QCategoryAxis *FDays = nullptr;
  QCategoryAxis *FDeadDays = nullptr;
  QCategoryAxis *FMoneyDays = nullptr;
  QValueAxis *FLevels = nullptr;
  QValueAxis *FMoneyAxis = nullptr;
  QValueAxis *FKnowledgeAxis = nullptr;
  QValueAxis *FShare = nullptr;
  QLineSeries *FAlarm = nullptr;
  std::array<QLineSeries *, VitalCount> FMedian{};
  std::array<QLineSeries *, VitalCount> FLow{}, FHigh{};
  std::array<QLineSeries *, VitalCount> FDeadLow{}, FDeadHigh{};
  // The lower chart's lines: money on its left axis, knowledge on its right one.
  std::array<QLineSeries *, 2> FSideMedian{}, FSideLow{}, FSideHigh{};
};
