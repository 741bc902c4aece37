// The record book: the marks of one course, two semesters side by side, one tab per course.
#pragma once

#include <QDialog>
#include <QWidget>

#include "QoClasses.h"

class QTabBar;
namespace Ui {
class TFZachetka;
}

// A panel with a row of tabs along its bottom edge. Its own children stay the same for every
// tab: the owner refills them when the tab changes.
class TTabControl : public QWidget {
  Q_OBJECT

public:
  explicit TTabControl(QWidget *parent = nullptr);

  QTabBar *Tabs() const { return FTabs; }
  void SetTabWidth(int width);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void PlaceTabs();

  QTabBar *FTabs;
};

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
  TStudent &Student;
  Ui::TFZachetka *ui;
};
