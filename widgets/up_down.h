// The old toolkit's up-down control.
#pragma once

#include <QWidget>

class QLineEdit;
class QResizeEvent;
class QToolButton;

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
