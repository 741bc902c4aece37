/*
 * Lists the five marks of the student's current semester, and holds the grid helpers that the
 * record book uses too. ListMarks fills the grid each time the program shows the window. Summary
 * builds its line straight from the student, so it does not depend on the window having been
 * shown.
 */
#include "results_window.h"

#include <QShowEvent>
#include <QTableWidget>

#include "look.h"
#include "ui_results_window.h"

void SetUpMarkGrid(QTableWidget &grid, int subjectWidth) {
  SetUpGrid(grid, {subjectWidth, 42}, 5, 16, false);
  grid.setCurrentCell(0, 0);
}

const TMarkRow &MarkRow(const TStudent &s, int semester, int row) {
  // Both indexes count from 1 and are used unchecked, so callers keep to the ranges first.
  return s.Marks[static_cast<std::size_t>(semester)][static_cast<std::size_t>(row)];
}

void PutMarkRow(QTableWidget &grid, int row, const TMarkRow &mark, bool emptyZero) {
  grid.item(row - 1, 0)->setText(QString::fromStdString(mark.Subject.Utf8()));
  grid.item(row - 1, 1)
      ->setText(emptyZero && mark.Mark == 0 ? QString() : QString::number(mark.Mark));
}

TFResult::TFResult(TStudent &s, QWidget *parent)
    : QDialog(parent, BoxFlags), S(s), ui(std::make_unique<Ui::TFResult>()) {
  ui->setupUi(this);
  ui->SG->setAccessibleName(ui->GroupBox1->title());
  setFixedSize(380, 185);
  SetUpMarkGrid(*ui->SG, 275);
  UseClassicFrames(*this, {ui->GroupBox1});
  connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TFResult::~TFResult() = default;

void TFResult::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    PlaceWindow(*this, QPoint(394, 180));
    ListMarks();
  }
}

void TFResult::ListMarks() {
  ui->SG->horizontalHeaderItem(0)->setText("Предмет");
  ui->SG->horizontalHeaderItem(1)->setText("Оценки");
  // Before the first new game there is no semester to list.
  if (S.Semester < 1 || S.Semester > 10)
    return;
  // A mark of 0 appears as "0" here, while the record book leaves such a cell empty.
  for (int i = 1; i <= 5; ++i)
    PutMarkRow(*ui->SG, i, MarkRow(S, S.Semester, i), false);
}

QString TFResult::Summary() const {
  QStringList marks;
  // Outside semesters 1 to 10 the list stays empty, and the result is the title followed by a
  // colon and a space.
  if (S.Semester >= 1 && S.Semester <= 10)
    for (int i = 1; i <= 5; ++i) {
      const TMarkRow &m = MarkRow(S, S.Semester, i);
      marks << QString::fromStdString(m.Subject.Utf8()) + QLatin1Char(' ') +
                   QString::number(m.Mark);
    }
  return windowTitle() + QStringLiteral(": ") + marks.join(QStringLiteral(", "));
}
