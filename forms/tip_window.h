// The tip shown with the weekly plan until the player switches it off.
#pragma once

#include <QDialog>
#include <memory>

#include "QoClasses.h"

namespace Ui {
class TFTip;
}

class TFTip : public QDialog {
  Q_OBJECT

public:
  static const QString TipText;

  TFTip(TStudent &s, QWidget *parent);
  ~TFTip() override;

  void SetNoTip();

protected:
  void showEvent(QShowEvent *event) override;

private:
  TStudent &S;
  std::unique_ptr<Ui::TFTip> ui;
};
