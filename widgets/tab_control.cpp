/*
 * Draws a panel frame above a tab bar that is kept along the bottom edge. PlaceTabs positions the
 * bar after a resize or a change of tab width, and paintEvent derives the frame from the bar's
 * geometry, so the bar has to be in place before painting. Changing the tab only repaints the
 * frame.
 */
#include "tab_control.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

// Gives every tab the same width whatever its text; the height still comes from the style. The
// minimum equals the hint, so tabs aren't squeezed.
class TFixedTabBar : public QTabBar {
public:
  using QTabBar::QTabBar;
  int TabWidth = 112;

protected:
  QSize tabSizeHint(int index) const override {
    return {TabWidth, QTabBar::tabSizeHint(index).height()};
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

} // namespace

TTabControl::TTabControl(QWidget *parent) : QWidget(parent), FTabs(new TFixedTabBar(this)) {
  FTabs->setObjectName("Tabs");
  FTabs->setShape(QTabBar::RoundedSouth);
  FTabs->setDrawBase(false);
  FTabs->setExpanding(false);
  FTabs->setUsesScrollButtons(false);
  connect(FTabs, &QTabBar::currentChanged, this, [this] { update(); });
}

void TTabControl::SetTabWidth(int width) {
  // The cast holds because the constructor creates the bar as a TFixedTabBar.
  static_cast<TFixedTabBar *>(FTabs)->TabWidth = width;
  FTabs->adjustSize();
  PlaceTabs();
}

void TTabControl::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  PlaceTabs();
}

void TTabControl::PlaceTabs() {
  const int h = FTabs->sizeHint().height();
  FTabs->setGeometry(2, height() - h, width() - 4, h);
  update();
}

void TTabControl::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QStyleOptionTabWidgetFrame opt;
  opt.initFrom(this);
  opt.shape = QTabBar::RoundedSouth;
  opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  opt.tabBarSize = FTabs->size();
  opt.tabBarRect = FTabs->geometry();
  const int current = FTabs->currentIndex();
  if (current >= 0)
    opt.selectedTabRect = FTabs->tabRect(current).translated(FTabs->pos());
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  // The frame reaches into the bar by the overlap: a bar at y 176 with an overlap of 1 gives a
  // frame 177 high.
  opt.rect = QRect(0, 0, width(), FTabs->y() + overlap);
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}
