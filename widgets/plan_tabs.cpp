/*
 * Lays out, paints and drives a row-wrapping tab control. Relayout turns the tab texts, the chosen
 * index, the width and the font into FRows, FRects and the child widgets' geometry; painting, hit
 * testing and tabRect only read those results, so a change to any input has to be followed by
 * Relayout. Mouse and arrow keys both go through setCurrentIndex, which lays out first, then tells
 * the screen reader, then emits currentChanged.
 */
#include "plan_tabs.h"

#include <QChildEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>

namespace {
constexpr int kEdge = 2;    // room beside the tabs and above the top row
constexpr int kPadding = 8; // either side of a tab's text
constexpr int kPageMargin = 2;
} // namespace

TPlanTabs::TPlanTabs(QWidget *parent) : QWidget(parent) {
  InstallAccessible();
  setFocusPolicy(Qt::StrongFocus);
}

int TPlanTabs::addTab(const QString &text) {
  FTabs << text;
  // The first tab becomes the chosen one without currentChanged or an announcement, so an owner
  // has to fill the first page itself.
  if (FCurrent < 0)
    FCurrent = 0;
  Relayout();
  return count() - 1;
}

void TPlanTabs::setCurrentIndex(int index) {
  if (index < 0 || index >= count() || index == FCurrent)
    return;
  FCurrent = index;
  // Before the announcement and the signal, because choosing a tab of another row moves the rows:
  // whoever reacts already finds tabRect in the new arrangement.
  Relayout();
  AnnounceChosenTab();
  emit currentChanged(index);
}

// Gives a null rectangle for an index out of range; paintEvent relies on it while there are no
// tabs and FCurrent is -1.
QRect TPlanTabs::tabRect(int index) const { return FRects.value(index); }

int TPlanTabs::RowHeight() const { return fontMetrics().height() + 8; }

QRect TPlanTabs::pageRect() const {
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  // The page starts a little inside the lowest row so that the chosen tab can cover its edge: two
  // rows of 24 with an overlap of 1 give 2 + 48 - 1 = 49. It depends on FRows, so Relayout calls
  // it only after the rows are settled.
  const int top = kEdge + static_cast<int>(FRows.size()) * RowHeight() - overlap;
  return QRect(0, top, width(), height() - top);
}

void TPlanTabs::Relayout() {
  const QFontMetrics fm = fontMetrics();
  const int avail = width() - 2 * kEdge;
  QList<int> widths;
  for (const QString &t : FTabs)
    widths << fm.horizontalAdvance(t) + 2 * kPadding;

  FRows.clear();
  QList<int> row;
  int used = 0;
  for (int i = 0; i < count(); ++i) {
    // With 200 available, widths 90, 80 and 70 break before the third (170 + 70 > 200). The
    // isEmpty test lets a tab wider than the control have a row to itself instead of leaving an
    // empty row before it.
    if (!row.isEmpty() && used + widths[i] > avail) {
      FRows << row;
      row.clear();
      used = 0;
    }
    row << i;
    used += widths[i];
  }
  if (!row.isEmpty())
    FRows << row;

  // The row holding the chosen tab moves next to the page; the others keep their order.
  int chosenRow = 0;
  for (int r = 0; r < FRows.size(); ++r)
    if (FRows[r].contains(FCurrent))
      chosenRow = r;
  QList<QList<int>> order;
  // A rotation that ends on the chosen row: of rows 0, 1, 2 with row 1 chosen the order is 2, 0,
  // 1. Without tabs the loop doesn't run, so there is no division by zero.
  for (int k = 1; k <= FRows.size(); ++k)
    order << FRows[(chosenRow + k) % FRows.size()];
  FRows = order;

  FRects = QList<QRect>(count());
  const int h = RowHeight();
  for (int r = 0; r < FRows.size(); ++r) {
    int natural = 0;
    for (int i : FRows[r])
      natural += widths[i];
    // Several rows are stretched to the full width, as a multi-row tab control does.
    const int extra = FRows.size() > 1 ? std::max(avail - natural, 0) : 0;
    int x = kEdge;
    for (int k = 0; k < FRows[r].size(); ++k) {
      const int i = FRows[r][k];
      const int n = static_cast<int>(FRows[r].size());
      // The remainder goes pixel by pixel to the first tabs, so the row ends exactly at the right
      // edge: 17 spare pixels over 3 tabs add 6, 6 and 5.
      const int w = widths[i] + extra / n + (k < extra % n ? 1 : 0);
      FRects[i] = QRect(x, kEdge + r * h, w, h);
      x += w;
    }
  }

  const QRect inner = pageRect().adjusted(kPageMargin, kPageMargin, -kPageMargin, -kPageMargin);
  for (QObject *o : children())
    if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
      w->setGeometry(inner);
  update();
}

void TPlanTabs::paintEvent(QPaintEvent *) {
  QStylePainter p(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.shape = QTabBar::RoundedNorth;
  frame.rect = pageRect();
  frame.selectedTabRect = tabRect(FCurrent);
  p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);

  auto drawTab = [&](const QList<int> &row, int k) {
    const int i = row[k];
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.rect = FRects[i];
    opt.text = FTabs[i];
    const int n = static_cast<int>(row.size());
    opt.position = n == 1       ? QStyleOptionTab::OnlyOneTab
                   : k == 0     ? QStyleOptionTab::Beginning
                   : k == n - 1 ? QStyleOptionTab::End
                                : QStyleOptionTab::Middle;
    const int chosenAt = static_cast<int>(row.indexOf(FCurrent));
    // The test for a negative chosenAt has to come first: in a row without the chosen tab it is
    // -1, which equals k - 1 for the first tab and would mark that one as next to the selection.
    opt.selectedPosition = chosenAt < 0        ? QStyleOptionTab::NotAdjacent
                           : chosenAt == k - 1 ? QStyleOptionTab::PreviousIsSelected
                           : chosenAt == k + 1 ? QStyleOptionTab::NextIsSelected
                                               : QStyleOptionTab::NotAdjacent;
    // initFrom copied the focus state of the whole control, so it is taken off every tab but the
    // chosen one.
    if (i == FCurrent)
      opt.state |= QStyle::State_Selected;
    else
      opt.state &= ~QStyle::State_HasFocus;
    p.drawControl(QStyle::CE_TabBarTab, opt);
  };
  // The chosen tab last, so that it overlaps its neighbours and the page's edge.
  for (const QList<int> &row : FRows)
    for (int k = 0; k < row.size(); ++k)
      if (row[k] != FCurrent)
        drawTab(row, k);
  for (const QList<int> &row : FRows)
    if (const int k = static_cast<int>(row.indexOf(FCurrent)); k >= 0)
      drawTab(row, k);
}

void TPlanTabs::mousePressEvent(QMouseEvent *event) {
  for (int i = 0; i < count(); ++i)
    if (FRects[i].contains(event->position().toPoint())) {
      setCurrentIndex(i);
      return;
    }
  QWidget::mousePressEvent(event);
}

void TPlanTabs::keyPressEvent(QKeyEvent *event) {
  // At either end the arrow goes to the base class, which leaves it unaccepted for the parent
  // widget.
  if (event->key() == Qt::Key_Left && FCurrent > 0)
    setCurrentIndex(FCurrent - 1);
  else if (event->key() == Qt::Key_Right && FCurrent < count() - 1)
    setCurrentIndex(FCurrent + 1);
  else
    QWidget::keyPressEvent(event);
}

void TPlanTabs::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TPlanTabs::childEvent(QChildEvent *event) {
  QWidget::childEvent(event);
  // Not ChildAdded, which can arrive while the child is still being constructed and not yet
  // recognisable as a widget.
  if (event->type() == QEvent::ChildPolished)
    Relayout();
}

void TPlanTabs::focusInEvent(QFocusEvent *event) {
  QWidget::focusInEvent(event);
  // After the focus event of the whole list that follows this one: the chosen tab is the last
  // word, as when the arrows choose it.
  QTimer::singleShot(0, this, &TPlanTabs::AnnounceChosenTab);
}

void TPlanTabs::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // Text widths and row height follow the font, and the overlap follows the style; neither change
  // has to bring a resize event with it.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    Relayout();
}
