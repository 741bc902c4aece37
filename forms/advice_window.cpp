/*
 * Searches for a better weekly plan on a worker thread while the dialog stays responsive. The
 * first showing starts the search; each better plan, and at the end the answer with forecasts for
 * both plans, comes back to the dialog as a queued call, so only the dialog's own thread touches
 * widgets. A timer reads the progress in between. FCancel is the one way to stop the worker early,
 * and StopSearch must join it before the dialog goes.
 */
#include "advice_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "QoClasses.h"
#include "look.h"
#include "parallel.h"

namespace {

QString Text(const std::string &utf8) { return QString::fromStdString(utf8); }

QString OutlookText(const QString &title, const TForecast &f) {
  const TPlanOutlook o = Outlook(f);
  const QString where = f.SessionHour > 0 ? QStringLiteral("на сессии") : QStringLiteral("в конце");
  // All five texts go in with a single arg call, so a percent sign inside one of them is not taken
  // for a place to fill.
  return QStringLiteral("<b>%1</b>: живы %2 %3 из 100; оценки %4;<br>первая опасность: %5")
      .arg(title, where, QString::number(o.AliveOf100),
           o.Marks.empty() ? QStringLiteral("—") : Text(o.Marks), Text(o.FirstDanger));
}

} // namespace

TFAdvice::TFAdvice(const TStudent &s, TAdviceRequest request, QWidget *parent)
    : QDialog(parent, DialogFlags), Request(request) {
  // The dialog keeps no reference to s: the search, both forecasts and the captions in the grid
  // work from Start.
  Start.AssignGame(s);
  setObjectName(QStringLiteral("TFAdvice"));
  setWindowTitle(QStringLiteral("Подобрать план"));
  setModal(true);

  FProgress = new QProgressBar(this);
  FProgress->setObjectName(QStringLiteral("Progress"));
  FProgress->setRange(0, 100);
  FProgress->setAccessibleName(QStringLiteral("Поиск плана"));
  FStatus = new QLabel(QStringLiteral("Идёт поиск плана…"), this);
  FStatus->setObjectName(QStringLiteral("Status"));
  FStatus->setWordWrap(true);
  FGrid = new QTableWidget(0, 3, this);
  FGrid->setObjectName(QStringLiteral("ProposalGrid"));
  FGrid->setAccessibleName(QStringLiteral("Предложенный план"));
  FGrid->setHorizontalHeaderLabels({"C", "До", "Действие"});
  FGrid->verticalHeader()->hide();
  FGrid->verticalHeader()->setDefaultSectionSize(20);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionMode(QAbstractItemView::NoSelection);
  FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FGrid->setColumnWidth(0, 46);
  FGrid->setColumnWidth(1, 46);
  FGrid->horizontalHeader()->setStretchLastSection(true);
  FOwn = new QLabel(this);
  FOwn->setObjectName(QStringLiteral("OwnOutlook"));
  FOwn->setWordWrap(true);
  FProposed = new QLabel(this);
  FProposed->setObjectName(QStringLiteral("ProposalOutlook"));
  FProposed->setWordWrap(true);
  // Two lines each, from the start, so that nothing moves when the answer comes.
  for (QLabel *outlook : {FOwn, FProposed})
    outlook->setMinimumHeight(2 * outlook->fontMetrics().lineSpacing() + 2);
  FAccept = new QPushButton(QStringLiteral("Принять"), this);
  FAccept->setObjectName(QStringLiteral("bAccept"));
  FAccept->setEnabled(false);
  FCancelButton = new QPushButton(QStringLiteral("Отмена"), this);
  FCancelButton->setObjectName(QStringLiteral("bCancel"));

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FAccept);
  buttons->addWidget(FCancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FProgress);
  layout->addWidget(FStatus);
  layout->addWidget(FGrid, 1);
  layout->addWidget(FOwn);
  layout->addWidget(FProposed);
  layout->addLayout(buttons);
  resize(460, 520);

  FTick = new QTimer(this);
  FTick->setInterval(100);
  // Progress is polled here because the worker reports better plans but not its progress. After
  // the answer the bar stays at the 100 that ShowAnswer sets.
  connect(FTick, &QTimer::timeout, this, [this] {
    if (FAdviser && !FFinished)
      FProgress->setValue(static_cast<int>(FAdviser->Progress() * 100));
  });
  connect(FAccept, &QPushButton::clicked, this, &TFAdvice::AcceptProposal);
  connect(FCancelButton, &QPushButton::clicked, this, &TFAdvice::CancelAdvice);
}

// The worker uses Start and FAdviser, so it has to end before they are destroyed; besides,
// destroying a std::thread that is still joinable terminates the program.
TFAdvice::~TFAdvice() { StopSearch(); }

void TFAdvice::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A thread stays joinable until it is joined, even when its work is done, so showing the dialog
  // again does not start a second search beside the first.
  if (!FWorker.joinable() && !event->spontaneous())
    StartSearch();
}

void TFAdvice::StartSearch() {
  // Made before the timer and the thread start, since both use it.
  FAdviser = std::make_unique<TAdviser>(Start, Request);
  FTick->start();
  FWorker = std::thread([this] {
    // The callback only posts. Plan and score are captured by value because the references may be
    // gone by the time the dialog handles the call.
    TAdvice advice = FAdviser->Run(&FCancel, [this](const TPlan &plan, const TPlanScore &score) {
      QMetaObject::invokeMethod(
          this, [this, plan, score] { ShowBest(plan, score); }, Qt::QueuedConnection);
    });
    // Skips the forecasts after a cancel. PlanForecast is not given the flag, so a cancel that
    // comes during them takes effect at the next test, after both are done.
    if (FCancel)
      return;
    // Both forecasts with the forecast window's runs and seed.
    const TForecast own = PlanForecast(Start, Start.Plan, Cores());
    const TForecast mine = PlanForecast(Start, advice.Plan, Cores());
    if (FCancel)
      return;
    // The dialog is the receiver, and Qt drops calls still queued for a destroyed receiver; with
    // the worker joined in the destructor, none can arrive later.
    QMetaObject::invokeMethod(
        this, [this, advice, own, mine] { ShowAnswer(advice, own, mine); }, Qt::QueuedConnection);
  });
}

void TFAdvice::ShowBest(const TPlan &plan, const TPlanScore &score) {
  // A better plan reported late must not replace the answer already on show.
  if (FFinished)
    return;
  FStatus->setText(QStringLiteral("Идёт поиск плана… Лучший пока: живы %1 из %2 прогонов.")
                       .arg(score.Through)
                       .arg(score.Runs));
  ShowPlan(plan);
}

void TFAdvice::ShowAnswer(const TAdvice &advice, const TForecast &own, const TForecast &proposal) {
  FFinished = true;
  FAdvice = advice;
  FTick->stop();
  FProgress->setValue(100);
  FOwn->setText(OutlookText(QStringLiteral("Свой план"), own));
  if (advice.Saved) {
    FStatus->setText(QStringLiteral("План найден. «Принять» запишет его в план на неделю."));
    FProposed->setText(OutlookText(QStringLiteral("Предложенный план"), proposal));
    ShowPlan(advice.Plan);
    FAccept->setEnabled(true);
    FAccept->setDefault(true);
    FAccept->setFocus();
  } else {
    FStatus->setText(Text(advice.Why));
    FProposed->clear();
    // Takes away the best plan so far, which ShowBest may have left in the grid and which is not
    // on offer.
    FGrid->setRowCount(0);
  }
  emit Finished();
}

// Day by day from Monday, each day as the plan grid shows it: the entry carried over from the
// night before, then the day's own entries by their first hour.
void TFAdvice::ShowPlan(const TPlan &plan) {
  FGrid->setRowCount(0);
  // With day set, the text is a bold heading across all three columns; otherwise the row is one
  // entry with its hours.
  const auto row = [this](const QString &from, const QString &to, const QString &what, bool day) {
    const int r = FGrid->rowCount();
    FGrid->insertRow(r);
    const QString cells[3] = {from, to, what};
    for (int c = 0; c < 3; ++c) {
      auto *item = new QTableWidgetItem(cells[c]);
      if (day) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      FGrid->setItem(r, c, item);
    }
    if (day)
      FGrid->setSpan(r, 0, 1, 3);
  };
  const auto caption = [this](int a) {
    return Text(Start.Actions[static_cast<std::size_t>(a)]->Caption.Utf8());
  };
  for (int tab = 0; tab < 7; ++tab) {
    // Plan days count from Sunday as 0, so tab 0 gives day 1, Monday, and tab 6 wraps round to 0,
    // Sunday.
    const int day = (tab + 1) % 7;
    row(Text(WeekDayName(day)), {}, {}, true);
    for (const TDayRow &r : DayRows(plan, day))
      row(QString::number(r.From) + ":00", QString::number(r.To) + ":00", caption(r.Action), false);
  }
}

void TFAdvice::StopSearch() {
  // The flag goes up before the join, or the join would wait for the whole search. The join blocks
  // the dialog's thread, which cannot deadlock because the worker queues its calls and never waits
  // for them.
  FCancel = true;
  if (FWorker.joinable())
    FWorker.join();
}

// Accepting only closes the dialog with its result; the plan is not written here.
void TFAdvice::AcceptProposal() {
  if (!FAdvice.Saved)
    return;
  accept();
}

void TFAdvice::CancelAdvice() { reject(); }

// QDialog sends Escape and the window's close button here too, so each of these ways out stops the
// worker, as the cancel button does.
void TFAdvice::reject() {
  StopSearch();
  QDialog::reject();
}
