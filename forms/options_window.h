// The three options of the game: sound, the automatic save each new day and the length of a
// game hour in real seconds; and the program's own setting of desktop notifications. Modeless:
// the game runs on while it is open.
#pragma once

#include <QWidget>

#include "QoClasses.h"
#include "program_settings.h"
#include "taskbar.h"

class QLineEdit;
class QToolButton;
namespace Ui {
class TFOptions;
}

// Up and down arrows attached to a one-line edit. Each step starts from the number in the edit
// (or from the last position when the edit holds none), stays within the range without
// wrapping and writes the result back. What is typed into the edit is not held to the range.
class TUpDown : public QWidget {
  Q_OBJECT

public:
  explicit TUpDown(QWidget *parent = nullptr);

  void SetAssociate(QLineEdit *edit) { FAssociate = edit; }
  void SetRange(int min, int max);
  int Position() const { return FPosition; }
  void SetPosition(int position);
  void Step(int delta);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QLineEdit *FAssociate = nullptr;
  int FMin = 0, FMax = 100, FPosition = 0;
  QToolButton *FUp, *FDown;
};

class TFOptions : public QWidget {
  Q_OBJECT

public:
  TFOptions(TStudent &s, TProgramSettings &settings, QWidget *parent);
  ~TFOptions() override;

  void ShowStudentsOptions();
  void ApplyAndClose();
  void CloseWithoutApplying();
  void ApplyOptions();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TStudent &Student;
  TProgramSettings &Settings;
  Ui::TFOptions *ui;
  TTrayReturn FTrayReturn;
};
