// The plan window's day tabs: a tab control whose tabs wrap onto several rows.
#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

// A tab control whose tabs wrap onto several rows, the row of the chosen tab next to the page,
// as the plan's seven day names need in this width. Its child widget fills the page.
class TPlanTabs : public QWidget {
  Q_OBJECT

public:
  explicit TPlanTabs(QWidget *parent = nullptr);

  int addTab(const QString &text);
  int count() const { return static_cast<int>(FTabs.size()); }
  QString tabText(int index) const { return FTabs.value(index); }
  int currentIndex() const { return FCurrent; }
  void setCurrentIndex(int index);
  QRect tabRect(int index) const;
  QRect pageRect() const;
  int rowCount() const { return static_cast<int>(FRows.size()); }

signals:
  void currentChanged(int index);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void childEvent(QChildEvent *event) override;
  void changeEvent(QEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;

private:
  // A screen reader reads the tabs as page tabs (plan_tabs_accessible.cpp).
  static void InstallAccessible();
  void AnnounceChosenTab();
  void Relayout();
  int RowHeight() const;

  QStringList FTabs;
  int FCurrent = -1;
  QList<QList<int>> FRows; // tab indices, row by row as the tabs wrap
  QList<QRect> FRects;     // per tab, in the current arrangement
};
