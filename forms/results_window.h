// The marks of the semester just examined, shown by the exam session before the student moves on.
#pragma once

#include <QDialog>
#include <memory>

#include "QoClasses.h"

class QTableWidget;
namespace Ui {
class TFResult;
}

// The marks grids of this window and of the record book: a heading row (the grid's header, so
// it stays fixed and is never selected), five rows of 16 pixels, subject and mark columns,
// whole-row selection, read-only, without scroll bars.
void SetUpMarkGrid(QTableWidget &grid, int subjectWidth);
// Row 1..5 of semester 1..10 of the record book.
const TMarkRow &MarkRow(const TStudent &s, int semester, int row);
// Puts one mark row into grid row `row` (1..5); a mark of 0 is written as "0" unless
// `emptyZero`, which leaves the cell empty.
void PutMarkRow(QTableWidget &grid, int row, const TMarkRow &mark, bool emptyZero);

class TFResult : public QDialog {
  Q_OBJECT

public:
  TFResult(TStudent &s, QWidget *parent);
  ~TFResult() override;

  void ListMarks();
  // The marks of the semester just examined as one line, for a screen reader to speak.
  QString Summary() const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  TStudent &S;
  std::unique_ptr<Ui::TFResult> ui;
};
