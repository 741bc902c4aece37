// The old toolkit's tab control with its tabs along the bottom.
#pragma once

#include <QWidget>

class QPaintEvent;
class QResizeEvent;
class QTabBar;

// A panel with a row of tabs along its bottom edge. Its own children stay the same for every
// tab: the owner refills them when the tab changes.
class TTabControl : public QWidget {
  Q_OBJECT

public:
  explicit TTabControl(QWidget *parent = nullptr);

  QTabBar *Tabs() const { return FTabs; }
  void SetTabWidth(int width);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void PlaceTabs();

  QTabBar *FTabs;
};
