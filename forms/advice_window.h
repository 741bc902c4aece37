// «Подобрать план»: the adviser's search with its progress and the best plan so far, then the
// proposal day by day as the plan grid shows it, beside the forecasts of the player's own plan
// and of the proposal. The student is only read; the plan window writes an accepted plan.
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>

#include "adviser.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

class TFAdvice : public QDialog {
  Q_OBJECT

public:
  // The search starts from a copy of the student taken here, as soon as the window shows.
  TFAdvice(const TStudent &s, TAdviceRequest request, QWidget *parent);
  ~TFAdvice() override;

  // The proposal once the search has found one that carries him through.
  bool HasProposal() const { return FAdvice.Saved; }
  const TPlan &Proposal() const { return FAdvice.Plan; }
  // The plan the search started from.
  const TPlan &SearchedFrom() const { return Start.Plan; }
  bool Searching() const { return FWorker.joinable() && !FFinished; }

  void AcceptProposal();
  void CancelAdvice();

signals:
  // The search has ended and its answer is on show.
  void Finished();

protected:
  void showEvent(QShowEvent *event) override;
  void reject() override;

private:
  void StartSearch();
  void ShowBest(const TPlan &plan, const TPlanScore &score);
  void ShowAnswer(const TAdvice &advice, const TForecast &own, const TForecast &proposal);
  void ShowPlan(const TPlan &plan);
  void StopSearch();

  TStudent Start;
  TAdviceRequest Request;
  std::unique_ptr<TAdviser> FAdviser;
  std::thread FWorker;
  std::atomic<bool> FCancel{false};
  bool FFinished = false;
  TAdvice FAdvice;

  QProgressBar *FProgress = nullptr;
  QLabel *FStatus = nullptr;
  QTableWidget *FGrid = nullptr;
  QLabel *FOwn = nullptr, *FProposed = nullptr;
  QPushButton *FAccept = nullptr, *FCancelButton = nullptr;
  QTimer *FTick = nullptr;
};
