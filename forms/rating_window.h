// The table of the ten best students.
#pragma once

#include <QDialog>
#include <memory>

#include "QoClasses.h"

namespace Ui {
class TFRating;
}

class TFRating : public QDialog {
  Q_OBJECT

public:
  TFRating(TRating &r, QWidget *parent);
  ~TFRating() override;

  void FillTable();

protected:
  void showEvent(QShowEvent *event) override;

private:
  // Held by reference: the rating must outlive the window, and must not gain entries beyond the
  // rows made at construction.
  TRating &Rating;
  std::unique_ptr<Ui::TFRating> ui;
};
