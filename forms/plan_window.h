// The weekly plan, one day at a time: the entries that start on the day, the one carried over
// from the night before, and the commands that change them through the plan operations.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "adviser.h"
#include "plan_tabs.h"
#include "student.h"
#include "taskbar.h"

class QUndoStack;
class TFAddAction;
class TFAdvice;
class TFTip;
class TAnnouncer;
namespace Ui {
class TFPlan;
}

class TFPlan : public QDialog {
  Q_OBJECT

public:
  // `tip` is shown modally on every opening while the student's NoTip is 0.
  TFPlan(TStudent &s, TFAddAction &add, TFTip &tip, QWidget *parent);
  ~TFPlan() override;

  void ShowTable();
  static int StrToHour(const QString &text);

  // The grid as rows of three cells, row 0 being the header.
  int RowCount() const;
  QString Cell(int col, int row) const;
  int SelectedRow() const;
  void SelectRow(int row);

  void ShowPlanAndTip();
  void ShowChosenDay();
  void ClosePlan();
  void AddEntry();
  void DeleteEntry();
  void CopyToAllDays();
  void ClearDay();
  void ToggleLectures();
  void ToggleNightSleep();
  // «Подобрать план»: the adviser's window; a proposal it accepts becomes the plan in one step
  // of the history.
  void ChoosePlan();
  void TakeProposal();
  // How the adviser searches from this window.
  TAdviceRequest AdviceRequest;

  // Ctrl+Z and Ctrl+Shift+Z: the changes made to the plan since the window was opened.
  void UndoChange();
  void RedoChange();
  QUndoStack &History() { return *FHistory; }
  // What a screen reader was last told: the step undone or redone.
  QString Announcement() const;
  // Puts back a plan of the history and shows it on the tab where it changed.
  void RestorePlan(const TPlan &plan, int tab);

signals:
  // The plan differs from the one last shown: an entry added, deleted, copied or cleared, a box.
  void PlanChanged();
  // "Прогноз": the player asks for the forecast window.
  void ForecastWanted();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  int ShownDay() const;
  void SetRowCount(int rows);
  void SetCell(int col, int row, const QString &text);
  QString Caption(int action) const;
  // Sets a box from the plan; a change counts as a click on it.
  void SetBox(bool sleep, bool ticked);
  // Runs one command of the window and keeps the change it made to the plan, if any, as one
  // step of the history; commands run from inside it belong to the same step.
  void Record(const std::function<void()> &command, const QString &what);

  TStudent &S;
  TFAddAction &Add;
  TFTip &Tip;
  std::unique_ptr<Ui::TFPlan> ui;
  TPlan FSeenPlan{};
  std::vector<TDayRow> FRows; // the rows shown, as the model gave them
  TTrayReturn FTrayReturn;
  QUndoStack *FHistory = nullptr;
  QPointer<TFAdvice> FAdvice; // while open
  TAnnouncer *FAnnouncer = nullptr;
  int FRecording = 0;      // depth of Record
  bool FRestoring = false; // a plan of the history is being put back: the boxes only follow it
};
