// The dialog that adds one entry to the weekly plan: an action, its start hour from the
// action's allowed window and a length within the action's limits.
#pragma once

#include <QDialog>
#include <memory>

class TStudent;
namespace Ui {
class TFAddAction;
}

class TFAddAction : public QDialog {
  Q_OBJECT

public:
  TFAddAction(TStudent &s, QWidget *parent);
  ~TFAddAction() override;

  // Shows the dialog modally for plan day `day` (0 = Sunday); "Ok" plans the entry there.
  int ExecFor(int day);

  void FillStartHours();
  void ProposeDuration();
  void ChooseAction();
  void ChooseStartHour();
  void AddEntry();

protected:
  void showEvent(QShowEvent *event) override;

private:
  // The chosen action's hour, as its tooltip.
  void DescribeAction();

  TStudent &S;
  std::unique_ptr<Ui::TFAddAction> ui;
  int FDay = 0;
};
