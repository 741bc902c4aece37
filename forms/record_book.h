// The record book: the marks of one course, two semesters side by side, one tab per course.
#pragma once

#include <QDialog>
#include <QWidget>
#include <memory>

#include "QoClasses.h"
#include "tab_control.h"

namespace Ui {
class TFZachetka;
}

class TFZachetka : public QDialog {
  Q_OBJECT

public:
  TFZachetka(TStudent &s, QWidget *parent);
  ~TFZachetka() override;

  void OpenOnCurrentCourse();
  void ShowChosenCourse();
  void FillCourse();

protected:
  void showEvent(QShowEvent *event) override;

private:
  TStudent &S;
  std::unique_ptr<Ui::TFZachetka> ui;
};
