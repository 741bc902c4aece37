#include "results_window.h"

#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>

#include "ui_results_window.h"

void SetUpMarkGrid(QTableWidget &grid, int subjectWidth) {
  constexpr int RowHeight = 16;
  grid.setColumnCount(2);
  grid.setRowCount(5);
  grid.setHorizontalHeaderLabels({QString(), QString()});

  QHeaderView *head = grid.horizontalHeader();
  head->setMinimumSectionSize(1);
  head->setSectionResizeMode(QHeaderView::Fixed);
  head->setSectionsClickable(false);
  head->setHighlightSections(false);
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  head->setFixedHeight(RowHeight);
  grid.setColumnWidth(0, subjectWidth);
  grid.setColumnWidth(1, 42);

  QHeaderView *side = grid.verticalHeader();
  side->hide();
  side->setMinimumSectionSize(1);
  side->setSectionResizeMode(QHeaderView::Fixed);
  side->setDefaultSectionSize(RowHeight);

  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setWordWrap(false);
  grid.setTabKeyNavigation(false);
  for (int r = 0; r < grid.rowCount(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) {
      auto *item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid.setItem(r, c, item);
    }
  grid.setCurrentCell(0, 0);
}

const TMarkRow &MarkRow(const TStudent &s, int semester, int row) {
  return s.Marks[static_cast<std::size_t>(semester)][static_cast<std::size_t>(row)];
}

void PutMarkRow(QTableWidget &grid, int row, const TMarkRow &mark, bool emptyZero) {
  grid.item(row - 1, 0)->setText(QString::fromStdString(mark.Subject.Utf8()));
  grid.item(row - 1, 1)
      ->setText(emptyZero && mark.Mark == 0 ? QString() : QString::number(mark.Mark));
}

TFResult::TFResult(TStudent &s, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Student(s), ui(new Ui::TFResult) {
  ui->setupUi(this);
  QFont font({"Liberation Sans", "DejaVu Sans"});
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(380, 185);
  SetUpMarkGrid(*ui->SG, 275);
  connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TFResult::~TFResult() { delete ui; }

void TFResult::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    move(394, 180);
    FormShow();
  }
}

void TFResult::FormShow() {
  ui->SG->horizontalHeaderItem(0)->setText("Предмет");
  ui->SG->horizontalHeaderItem(1)->setText("Оценки");
  // Before the first new game there is no semester to list.
  if (Student.Semester < 1 || Student.Semester > 10)
    return;
  for (int i = 1; i <= 5; ++i)
    PutMarkRow(*ui->SG, i, MarkRow(Student, Student.Semester, i), false);
}
