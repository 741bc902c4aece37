/*
 * Shows the student's marks in two grids, with a tab for each of five courses. The chosen tab
 * gives an odd and an even semester, and FillCourse rewrites both grids, their titles and what a
 * screen reader is told. Opening the window and changing the tab both end there, and the marks are
 * read afresh from the student each time.
 */
#include "record_book.h"

#include <algorithm>

#include <QPainter>
#include <QShowEvent>
#include <QTabBar>

#include "accessibility.h"
#include "look.h"
#include "results_window.h"
#include "ui_record_book.h"

namespace {

// A tick like the one on the old toolkit's OK buttons.
QIcon OkGlyph() {
  QPixmap pm(16, 16);
  // A new pixmap starts with undefined pixels, so it is cleared before the tick is drawn.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 128, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
  return QIcon(pm);
}

} // namespace

TFZachetka::TFZachetka(TStudent &s, QWidget *parent)
    : QDialog(parent, BoxFlags), S(s), ui(std::make_unique<Ui::TFZachetka>()) {
  ui->setupUi(this);
  setFixedSize(563, 213);

  QTabBar *tabs = ui->TC->Tabs();
  for (int course = 1; course <= 5; ++course)
    tabs->addTab(QString::number(course) + "-й курс");
  ui->TC->SetTabWidth(112);
  SetUpMarkGrid(*ui->SG1, 194);
  SetUpMarkGrid(*ui->SG2, 194);
  // The headers stay empty on screen; a screen reader names the columns.
  for (QTableWidget *grid : {ui->SG1, ui->SG2}) {
    grid->horizontalHeaderItem(0)->setData(Qt::AccessibleTextRole, QStringLiteral("Предмет"));
    grid->horizontalHeaderItem(1)->setData(Qt::AccessibleTextRole, QStringLiteral("Оценка"));
    TellCurrentCellOnFocus(grid);
  }
  UseClassicFrames(*this, {ui->box1, ui->box2});
  ui->BitBtn1->setIcon(OkGlyph());

  // The keyboard goes as the eye does: the two grids, the course tabs under them, the button.
  setTabOrder(ui->SG1, ui->SG2);
  setTabOrder(ui->SG2, tabs);
  setTabOrder(tabs, ui->BitBtn1);

  // Connected after the tabs are added: the first addTab already changes the current index and
  // would start a fill before the grids are set up.
  connect(tabs, &QTabBar::currentChanged, this, &TFZachetka::ShowChosenCourse);
  connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFZachetka::~TFZachetka() = default;

void TFZachetka::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    CentreOnScreen(*this);
    OpenOnCurrentCourse();
  }
}

void TFZachetka::OpenOnCurrentCourse() {
  QTabBar *tabs = ui->TC->Tabs();
  // With the signal held back, the index change does not fill the grids through ShowChosenCourse.
  // The direct call below does it once, even when the index stays the same and no signal would
  // come.
  const QSignalBlocker quiet(tabs);
  // Course 1 opens tab 0 and course 5 tab 4; a Course of 0 gives -1, which is raised to tab 0.
  tabs->setCurrentIndex(std::clamp(S.Course - 1, 0, 4));
  ui->TC->update();
  FillCourse();
}

void TFZachetka::ShowChosenCourse() { FillCourse(); }

void TFZachetka::FillCourse() {
  const int t = ui->TC->Tabs()->currentIndex();
  // Tab 0 holds semesters 1 and 2, tab 4 semesters 9 and 10.
  const int odd = 2 * t + 1, even = 2 * t + 2;
  for (int i = 1; i <= 5; ++i) {
    PutMarkRow(*ui->SG1, i, MarkRow(S, odd, i), true);
    PutMarkRow(*ui->SG2, i, MarkRow(S, even, i), true);
  }
  ui->box1->setTitle(QString::number(odd) + "-й семестр");
  ui->box2->setTitle(QString::number(even) + "-й семестр");
  ui->SG1->setAccessibleName(ui->box1->title());
  ui->SG2->setAccessibleName(ui->box2->title());
  // A semester not yet studied is said to be empty rather than left unspoken.
  for (QTableWidget *grid : {ui->SG1, ui->SG2})
    for (int r = 0; r < grid->rowCount(); ++r) {
      QTableWidgetItem *subject = grid->item(r, 0);
      // The items are reused from course to course, so the role is reset on every fill; a null
      // string lets the reader fall back to the cell's own text.
      subject->setData(Qt::AccessibleTextRole,
                       subject->text().isEmpty() ? QStringLiteral("пусто") : QString());
    }
}
