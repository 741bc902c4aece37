/*
 * Lets the player put one action into the weekly plan. The chosen action drives the other two
 * fields: its allowed hours fill the start list, and its limits and default set the length.
 * ExecFor fixes the day before the dialog runs, and AddEntry writes the entry for that day and
 * closes it. Tooltips are worked out from the student's state at each showing.
 */
#include "add_action_dialog.h"

#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolTip>

#include "QoClasses.h"
#include "accessibility.h"
#include "look.h"
#include "ui_add_action_dialog.h"

TFAddAction::TFAddAction(TStudent &s, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), S(s), ui(std::make_unique<Ui::TFAddAction>()) {
  ui->setupUi(this);
  ui->Actions->setAccessibleName(QStringLiteral("Действие"));
  ui->BeginTime->setAccessibleName(QStringLiteral("С, часов"));
  ui->Label1->setBuddy(ui->BeginTime);
  SpeakComboChoice(ui->Actions);
  SpeakComboChoice(ui->BeginTime);
  ui->Label3->setBuddy(ui->Duration);
  ui->Duration->setAccessibleName(QStringLiteral("В течении, часов"));
  setFixedSize(289, 98);
  setModal(true);

  // The length is chosen with the arrows only, so it can never leave the action's limits.
  if (auto *edit = ui->Duration->findChild<QLineEdit *>())
    edit->setReadOnly(true);
  ui->Duration->setSingleStep(1);

  // Line i of the list is action i + 1, so the lines must stay in this order: the other methods
  // find the action from the current index alone.
  for (int n = 1; n <= Act::Chosen; ++n)
    ui->Actions->addItem(
        QString::fromStdString(S.Actions[static_cast<std::size_t>(n)]->Caption.Utf8()));
  ui->Actions->setCurrentIndex(0);
  FillStartHours();
  ProposeDuration();

  // Connected after the first filling, so the set-up above does not set off these handlers.
  connect(ui->Actions, &QComboBox::currentIndexChanged, this, &TFAddAction::ChooseAction);
  connect(ui->BeginTime, &QComboBox::currentIndexChanged, this, &TFAddAction::ChooseStartHour);
  MakePlainButton(*ui->bOk);
  connect(ui->bOk, &QPushButton::clicked, this, &TFAddAction::AddEntry);
}

TFAddAction::~TFAddAction() = default;

// Returns QDialog::Accepted only when AddEntry has planned the entry; closing the dialog plans
// nothing.
int TFAddAction::ExecFor(int day) {
  FDay = day;
  return exec();
}

void TFAddAction::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous())
    return;
  CentreOnScreen(*this);
  // What each action does depends on the student as he is now: every line of the list and the
  // chosen action tell it in their tooltips.
  for (int n = 1; n <= Act::Chosen; ++n)
    ui->Actions->setItemData(n - 1, QString::fromStdString(ActionHourText(S, n)), Qt::ToolTipRole);
  DescribeAction();
}

void TFAddAction::FillStartHours() {
  const TAction &a = *S.Actions[static_cast<std::size_t>(ui->Actions->currentIndex() + 1)];
  // Clearing and refilling changes the current index. Without the blocker each change would call
  // ChooseStartHour and propose a length while the list is half built.
  const QSignalBlocker quiet(ui->BeginTime);
  ui->BeginTime->clear();
  for (int i = 0; i < a.PlanStartCount(); ++i)
    ui->BeginTime->addItem(QString::number(a.PlanStartHour(i)));
  ui->BeginTime->setCurrentIndex(0);
}

void TFAddAction::ProposeDuration() {
  const TAction &a = *S.Actions[static_cast<std::size_t>(ui->Actions->currentIndex() + 1)];
  // The range goes first because setValue clamps to it: with the last action's limits of 1 to 2
  // still in force, a default of 8 would become 2.
  ui->Duration->setRange(a.MinHours, a.MaxHours);
  ui->Duration->setValue(a.DefHours);
}

void TFAddAction::ChooseAction() {
  FillStartHours();
  ProposeDuration();
  DescribeAction();
  if (isVisible())
    QToolTip::showText(ui->Actions->mapToGlobal(QPoint(0, ui->Actions->height())),
                       ui->Actions->toolTip(), ui->Actions);
}

void TFAddAction::DescribeAction() {
  const int n = ui->Actions->currentIndex() + 1;
  ui->Actions->setToolTip(QString::fromStdString(ActionHourText(S, n)));
}

// A new start hour puts the length back to the action's default, even if the player had already
// changed it.
void TFAddAction::ChooseStartHour() { ProposeDuration(); }

void TFAddAction::AddEntry() {
  const int action = ui->Actions->currentIndex() + 1;
  const int hours = ui->Duration->value();
  // Read from the text, as the index counts from the start of the allowed hours: in a list that
  // begins at 8, index 0 means hour 8.
  const int hour = ui->BeginTime->currentText().toInt();
  S.PlanAction(FDay, hour, action, static_cast<std::uint8_t>(hours));
  accept();
}
