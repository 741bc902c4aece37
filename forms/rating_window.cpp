/*
 * Fills a three-column grid from the rating and puts the cursor on one place in it. The
 * constructor makes as many rows as the rating has entries at that moment, and FillTable then
 * writes into those existing cells. It runs again on each opening, so names and points changed in
 * between are picked up.
 */
#include "rating_window.h"

#include <algorithm>

#include <QShowEvent>
#include <QTableWidget>

#include "accessibility.h"
#include "look.h"
#include "ui_rating_window.h"

TFRating::TFRating(TRating &r, QWidget *parent)
    : QDialog(parent, BoxFlags), Rating(r), ui(std::make_unique<Ui::TFRating>()) {
  ui->setupUi(this);
  ui->Table1->setAccessibleName(windowTitle());
  // Opened on the student's place, which is read out first.
  TellCurrentCellOnFocus(ui->Table1);
  setFixedSize(299, 285);

  // The heading row is the grid's header: it stays in place and is never selected.
  SetUpGrid(*ui->Table1, {32, 185, 58}, int(Rating.Entries.size()), 20, true);

  connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TFRating::~TFRating() = default;

void TFRating::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as after minimising; skipping it keeps the
  // window's position and the row the player selected.
  if (!event->spontaneous()) {
    CentreOnScreen(*this);
    FillTable();
  }
}

void TFRating::FillTable() {
  QTableWidget &grid = *ui->Table1;
  for (int k = 1; k <= int(Rating.Entries.size()); ++k) {
    const TRatingEntry &e = Rating.Entries[std::size_t(k - 1)];
    grid.item(k - 1, 0)->setText(QString::number(k));
    grid.item(k - 1, 1)->setText(QString::fromStdString(e.Name.Utf8()));
    grid.item(k - 1, 2)->setText(QString::number(e.Points));
  }
  grid.horizontalHeaderItem(0)->setText("N");
  grid.horizontalHeaderItem(1)->setText("Студент");
  grid.horizontalHeaderItem(2)->setText("Очков");
  // SelectRow counts from 1: with ten entries, 0 becomes 1 and 12 becomes 10. At least one entry
  // is needed for the bounds to hold.
  const int row = std::clamp(Rating.SelectRow, 1, int(Rating.Entries.size()));
  grid.setCurrentCell(row - 1, 0);
  grid.scrollToItem(grid.item(row - 1, 0));
  grid.setFocus();
}
