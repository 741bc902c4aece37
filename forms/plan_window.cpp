#include "plan_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUndoStack>
#include <utility>

#include "QoClasses.h"
#include "accessibility.h"
#include "add_action_dialog.h"
#include "advice_window.h"
#include "look.h"
#include "message_boxes.h"
#include "tip_window.h"
#include "ui_plan_window.h"

// ---------------------------------------------------------------------------------------------
// TFPlan

namespace {

// Grid cells with a narrow margin, so that "23:00" fits its 32-pixel column whole.
class TCellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(opt.rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
  }
};

// One change to the plan: the whole plan before and after it, and the tab it was made on.
class TPlanChange : public QUndoCommand {
public:
  TPlanChange(TFPlan &w, const TPlan &before, const TPlan &after, int tab, const QString &what)
      : QUndoCommand(what), W(w), Before(before), After(after), Tab(tab) {}
  void undo() override { W.RestorePlan(Before, Tab); }
  void redo() override {
    // Pushed after the change was made.
    if (!std::exchange(FirstRedo, false))
      W.RestorePlan(After, Tab);
  }
  const TPlan &Expected(bool undoing) const { return undoing ? After : Before; }

private:
  TFPlan &W;
  TPlan Before, After;
  int Tab;
  bool FirstRedo = true;
};

} // namespace

TFPlan::TFPlan(TStudent &s, TFAddAction &add, TFTip &tip, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), S(s), Add(add), Tip(tip),
      ui(std::make_unique<Ui::TFPlan>()) {
  ui->setupUi(this);
  ui->StrGrid->setAccessibleName(QStringLiteral("План на день"));
  setModal(false);
  setFixedSize(439, 278);

  for (const char *day :
       {"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресение"})
    ui->TC->addTab(QString::fromUtf8(day));
  ui->TC->setCurrentIndex(4);

  QTableWidget *g = ui->StrGrid;
  g->verticalHeader()->hide();
  g->verticalHeader()->setMinimumSectionSize(1);
  g->verticalHeader()->setDefaultSectionSize(20);
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView *head = g->horizontalHeader();
  head->setSectionResizeMode(QHeaderView::Fixed);
  head->setMinimumSectionSize(1);
  head->setHighlightSections(false);
  head->setSectionsClickable(false);
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  head->setFixedHeight(20);
  const int widths[] = {32, 32, 218};
  for (int c = 0; c < 3; ++c)
    head->resizeSection(c, widths[c]);
  g->setWordWrap(false);
  // Tab goes on to the buttons; the arrows move from row to row.
  g->setTabKeyNavigation(false);
  g->installEventFilter(this);
  TellCurrentCellOnFocus(g);
  g->setItemDelegate(new TCellDelegate(g));
  // The chosen row stays plain to see while a button has the focus.
  QPalette pal = g->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
  g->setPalette(pal);

  // The header row.
  g->setHorizontalHeaderLabels({"C", "До", "Действие"});
  SetRowCount(2);

  // Each command the player gives is one step of the history, named by its control.
  const auto recorded = [this](void (TFPlan::*command)(), const QString &what) {
    return [this, command, what] { Record([this, command] { (this->*command)(); }, what); };
  };
  connect(ui->TC, &TPlanTabs::currentChanged, this,
          recorded(&TFPlan::ShowChosenDay, QStringLiteral("выбор дня")));
  connect(ui->bOk, &QPushButton::clicked, this, &TFPlan::ClosePlan);
  for (const auto &[button, command] :
       {std::pair{ui->bAdd, &TFPlan::AddEntry}, std::pair{ui->bDel, &TFPlan::DeleteEntry},
        std::pair{ui->bToAllDays, &TFPlan::CopyToAllDays},
        std::pair{ui->bClear, &TFPlan::ClearDay}})
    connect(button, &QPushButton::clicked, this, recorded(command, button->text()));
  connect(ui->cbGo, &QCheckBox::clicked, this, recorded(&TFPlan::ToggleLectures, ui->cbGo->text()));
  connect(ui->cbSleep, &QCheckBox::clicked, this,
          recorded(&TFPlan::ToggleNightSleep, ui->cbSleep->text()));
  FAnnouncer = new TAnnouncer(this);

  FHistory = new QUndoStack(this);
  auto *undo = new QAction(this);
  undo->setObjectName(QStringLiteral("UndoPlanChange"));
  undo->setShortcut(Qt::CTRL | Qt::Key_Z);
  connect(undo, &QAction::triggered, this, &TFPlan::UndoChange);
  auto *redo = new QAction(this);
  redo->setObjectName(QStringLiteral("RedoPlanChange"));
  redo->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  connect(redo, &QAction::triggered, this, &TFPlan::RedoChange);
  addActions({undo, redo});
  connect(ui->bForecast, &QPushButton::clicked, this, &TFPlan::ForecastWanted);
  connect(ui->bAdvise, &QPushButton::clicked, this, &TFPlan::ChoosePlan);
  FSeenPlan = S.Plan;
}

TFPlan::~TFPlan() = default;

int TFPlan::ShownDay() const { return (ui->TC->currentIndex() + 1) % 7; }

int TFPlan::RowCount() const { return ui->StrGrid->rowCount() + 1; }

void TFPlan::SetRowCount(int rows) {
  QTableWidget *g = ui->StrGrid;
  g->setRowCount(std::max(rows - 1, 0));
  if (g->currentRow() < 0 && g->rowCount() > 0)
    g->setCurrentCell(0, 0);
}

QString TFPlan::Cell(int col, int row) const {
  if (row == 0) {
    const QTableWidgetItem *h = ui->StrGrid->horizontalHeaderItem(col);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem *it = ui->StrGrid->item(row - 1, col);
  return it ? it->text() : QString();
}

void TFPlan::SetCell(int col, int row, const QString &text) {
  QTableWidgetItem *it = ui->StrGrid->item(row - 1, col);
  if (!it) {
    it = new QTableWidgetItem;
    ui->StrGrid->setItem(row - 1, col, it);
  }
  it->setText(text);
}

int TFPlan::SelectedRow() const { return ui->StrGrid->currentRow() + 1; }

void TFPlan::SelectRow(int row) { ui->StrGrid->setCurrentCell(row - 1, 0); }

QString TFPlan::Caption(int action) const {
  if (action < 1 || action > Act::Count || !S.Actions[static_cast<std::size_t>(action)])
    return {};
  return QString::fromStdString(S.Actions[static_cast<std::size_t>(action)]->Caption.Utf8());
}

int TFPlan::StrToHour(const QString &text) { return text.section(':', 0, 0).trimmed().toInt(); }

void TFPlan::ShowTable() {
  const int d = ShownDay();

  for (int row = 1; row < RowCount(); ++row)
    for (int col = 0; col < 3; ++col)
      SetCell(col, row, QString());

  FRows = S.DayRows(d);
  int r = 1;
  for (const TDayRow &row : FRows) {
    SetRowCount(row.StartDay == d ? r + 2 : 3);
    SetCell(0, r, QString::number(row.From) + ":00");
    SetCell(1, r, QString::number(row.To) + ":00");
    SetCell(2, r, Caption(row.Action));
    ++r;
  }

  // A screen reader reads a whole row, cell by cell: "с 8:00 до 15:00 Сходить на пары".
  for (int row = 1; row < RowCount(); ++row) {
    const bool entry = !Cell(0, row).isEmpty();
    const QString spoken[] = {entry ? QStringLiteral("с ") + Cell(0, row) : QString(),
                              entry ? QStringLiteral("до ") + Cell(1, row) : QString(),
                              Cell(2, row)};
    for (int col = 0; col < 3; ++col)
      if (QTableWidgetItem *it = ui->StrGrid->item(row - 1, col))
        it->setData(Qt::AccessibleTextRole, spoken[col]);
  }

  SetBox(true, S.PlansNightSleep(d));
  SetBox(false, S.PlansLectures(d));
  ui->cbGo->setEnabled(ui->TC->currentIndex() != 6);
  // Every change made in this window ends in a display; the forecast follows the plan from here.
  if (!(S.Plan == FSeenPlan)) {
    FSeenPlan = S.Plan;
    emit PlanChanged();
  }
}

void TFPlan::SetBox(bool sleep, bool ticked) {
  QCheckBox *box = sleep ? ui->cbSleep : ui->cbGo;
  if (box->isChecked() == ticked)
    return;
  {
    const QSignalBlocker quiet(box);
    box->setChecked(ticked);
  }
  // A plan put back from the history is shown as it was, not planned anew.
  if (FRestoring)
    return;
  // A box set from the plan acts as if clicked: ticking it plans the entry anew with the
  // action's usual length.
  if (sleep)
    ToggleNightSleep();
  else
    ToggleLectures();
}

void TFPlan::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!FTrayReturn.Opening(*event))
    return;
  CentreOnScreen(*this);
  ShowPlanAndTip();
}

// The main window takes its open windows into the tray when it is minimised and brings them back
// with it. Coming back is no new opening: no tip, no refill, the same place.
void TFPlan::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  FTrayReturn.Hidden(*this, *event);
}

void TFPlan::ShowPlanAndTip() {
  // Each opening has a history of its own: the plan may have changed since (a new game, a
  // loaded student).
  FHistory->clear();
  ShowTable();
  if (S.NoTip == 0)
    // Once the plan is on screen, so that the tip opens over it.
    QTimer::singleShot(0, this, [this] {
      if (isVisible())
        Tip.exec();
    });
}

void TFPlan::ShowChosenDay() { ShowTable(); }

void TFPlan::ClosePlan() { hide(); }

void TFPlan::AddEntry() {
  Add.ExecFor(ShownDay());
  ShowTable();
}

// The row carried over from the day before reads "0:00", but its entry starts on that day, at
// its own hour. "Удалить" and "На все дни недели" act on that entry as a whole: deleting removes
// it from its start cell, and copying gives every day the same entry from the same hour. Acting
// on the 0:00 continuation cell instead would leave a start cell whose hours are gone.
void TFPlan::DeleteEntry() {
  const int row = SelectedRow();
  if (row < 1 || row > static_cast<int>(FRows.size()))
    return;
  const TDayRow &e = FRows[static_cast<std::size_t>(row - 1)];
  // The carried entry is removed only while its start cell still starts one.
  const bool carried = e.StartDay != ShownDay();
  const auto day = static_cast<std::size_t>(e.StartDay);
  if (!carried || S.Plan[day][static_cast<std::size_t>(e.StartHour)].Action != 0)
    S.UnplanAction(e.StartDay, e.StartHour);
  ShowTable();
}

void TFPlan::CopyToAllDays() {
  const int row = SelectedRow();
  if (row < 1 || row > static_cast<int>(FRows.size()))
    return;
  const int from = FRows[static_cast<std::size_t>(row - 1)].StartDay;
  const int h = FRows[static_cast<std::size_t>(row - 1)].StartHour;
  for (int i = 0; i <= 6; ++i) {
    const TPlanCell c = S.Plan[static_cast<std::size_t>(from)][static_cast<std::size_t>(h)];
    // Only an entry is copied; a cell that no longer starts one (the plan changed since the
    // display) would spread broken cells over the week.
    if (c.Action != 0)
      S.PlanAction(i, h, c.Action, c.Hours);
  }
  ShowTable();
}

void TFPlan::ClearDay() {
  const int d = ShownDay();
  for (int h = 0; h <= 23; ++h)
    S.UnplanAction(d, h);
  ShowTable();
}

void TFPlan::ToggleLectures() {
  S.PlanLectures(ShownDay(), ui->cbGo->isChecked());
  ShowTable();
}

void TFPlan::ToggleNightSleep() {
  S.PlanNightSleep(ShownDay(), ui->cbSleep->isChecked());
  ShowTable();
}

void TFPlan::Record(const std::function<void()> &command, const QString &what) {
  if (FRecording > 0 || FRestoring) {
    command();
    return;
  }
  const TPlan before = S.Plan;
  ++FRecording;
  command();
  --FRecording;
  if (S.Plan != before)
    FHistory->push(new TPlanChange(*this, before, S.Plan, ui->TC->currentIndex(), what));
}

void TFPlan::ChoosePlan() {
  if (FAdvice)
    return;
  FAdvice = new TFAdvice(S, AdviceRequest, this);
  FAdvice->setAttribute(Qt::WA_DeleteOnClose);
  connect(FAdvice, &QDialog::accepted, this, &TFPlan::TakeProposal);
  FAdvice->open();
}

void TFPlan::TakeProposal() {
  if (!FAdvice || !FAdvice->HasProposal())
    return;
  // A plan changed meanwhile (another save opened, a new game) is not the one searched for.
  if (S.Plan != FAdvice->SearchedFrom()) {
    ShowInfo(this, QStringLiteral("План изменился, пока шёл поиск: предложение не записано."));
    return;
  }
  const TPlan proposal = FAdvice->Proposal();
  // Through the plan operations, as every change this window makes: the old entries out, the
  // proposal's in.
  Record(
      [this, &proposal] {
        for (int d = 0; d < 7; ++d)
          for (int h = 0; h < 24; ++h)
            if (S.Plan[static_cast<std::size_t>(d)][static_cast<std::size_t>(h)].Hours != 0)
              S.UnplanAction(d, h);
        for (const TPlanEntry &e : PlanEntries(proposal))
          S.PlanAction(e.Day, e.Hour, e.Action, e.Hours);
        ShowTable();
      },
      QStringLiteral("Подобрать план"));
}

void TFPlan::RestorePlan(const TPlan &plan, int tab) {
  FRestoring = true;
  S.Plan = plan;
  ui->TC->setCurrentIndex(tab);
  ShowTable();
  FRestoring = false;
}

// A step is taken back only onto the plan it left behind; a plan changed elsewhere meanwhile
// ends the history instead of being overwritten with an old one.
void TFPlan::UndoChange() {
  if (!FHistory->canUndo())
    return;
  const auto *last = static_cast<const TPlanChange *>(FHistory->command(FHistory->index() - 1));
  if (S.Plan != last->Expected(true)) {
    FHistory->clear();
    return;
  }
  const QString what = last->text();
  FHistory->undo();
  FAnnouncer->Announce(QStringLiteral("Отменено: ") + what);
}

void TFPlan::RedoChange() {
  if (!FHistory->canRedo())
    return;
  const auto *next = static_cast<const TPlanChange *>(FHistory->command(FHistory->index()));
  if (S.Plan != next->Expected(false)) {
    FHistory->clear();
    return;
  }
  const QString what = next->text();
  FHistory->redo();
  FAnnouncer->Announce(QStringLiteral("Повторено: ") + what);
}

QString TFPlan::Announcement() const { return FAnnouncer->Text(); }

// Enter on a row stays in the grid: it is the grid's key, not the window's "Ok".
bool TFPlan::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ui->StrGrid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      return true;
  }
  return QDialog::eventFilter(watched, event);
}
