// The help text of the game.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFHelp;
}

class TFHelp : public QDialog {
  Q_OBJECT

public:
  static const QString HelpText;

  explicit TFHelp(QWidget *parent);
  // Defined out of line, because the unique_ptr can delete Ui::TFHelp only where that type is
  // complete.
  ~TFHelp() override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  std::unique_ptr<Ui::TFHelp> ui;
};
