#include "rating_window.h"

#include <algorithm>

#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>

#include "ui_rating_window.h"

namespace {

void CentreOnScreen(QWidget &w) {
  if (const QScreen *screen = w.screen())
    w.move(screen->availableGeometry().center() - w.rect().center());
}

} // namespace

TFRating::TFRating(TRating &r, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Rating(r), ui(new Ui::TFRating) {
  ui->setupUi(this);
  QFont font({"Liberation Sans", "DejaVu Sans"});
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(299, 285);

  // The heading row is the grid's header: it stays in place and is never selected.
  QTableWidget &grid = *ui->Table1;
  constexpr int RowHeight = 20;
  grid.setColumnCount(3);
  grid.setRowCount(int(Rating.Entries.size()));
  grid.setHorizontalHeaderLabels({QString(), QString(), QString()});
  QHeaderView *head = grid.horizontalHeader();
  head->setMinimumSectionSize(1);
  head->setSectionResizeMode(QHeaderView::Fixed);
  head->setSectionsClickable(false);
  head->setHighlightSections(false);
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  head->setFixedHeight(RowHeight);
  const int widths[] = {32, 185, 58};
  for (int c = 0; c < 3; ++c)
    grid.setColumnWidth(c, widths[c]);
  QHeaderView *side = grid.verticalHeader();
  side->hide();
  side->setMinimumSectionSize(1);
  side->setSectionResizeMode(QHeaderView::Fixed);
  side->setDefaultSectionSize(RowHeight);
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid.setWordWrap(false);
  grid.setTabKeyNavigation(false);
  for (int row = 0; row < grid.rowCount(); ++row)
    for (int c = 0; c < 3; ++c) {
      auto *item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid.setItem(row, c, item);
    }

  connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TFRating::~TFRating() { delete ui; }

void TFRating::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    CentreOnScreen(*this);
    FormShow();
  }
}

void TFRating::FormShow() {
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
  const int row = std::clamp(Rating.SelectRow, 1, int(Rating.Entries.size()));
  grid.setCurrentCell(row - 1, 0);
  grid.scrollToItem(grid.item(row - 1, 0));
  grid.setFocus();
}
