// A label that paints its text with a drop shadow of settable size and colour, shows the
// hand-point cursor and carries a number (Tag) for handlers shared by many labels. It reports
// the pointer entering and leaving and any mouse button going down or up.
#pragma once

#include <QColor>
#include <QLabel>

class TShadowLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(int ShadowSize READ ShadowSize WRITE SetShadowSize)
  Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE SetShadowColor)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
  explicit TShadowLabel(QWidget *parent = nullptr);

  int ShadowSize() const { return FShadowSize; }
  void SetShadowSize(int size);
  QColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(const QColor &color);
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }

  // uic sets properties through set<Name>.
  void setShadowSize(int size) { SetShadowSize(size); }
  void setShadowColor(const QColor &color) { SetShadowColor(color); }
  void setTag(int tag) { SetTag(tag); }

  // A press and release of the left button, for a screen reader's "press".
  void Click();

signals:
  void MouseEnter(TShadowLabel *sender);
  void MouseLeave(TShadowLabel *sender);
  void MouseDown(TShadowLabel *sender, Qt::MouseButton button);
  void MouseUp(TShadowLabel *sender, Qt::MouseButton button);

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  int FShadowSize = 0;
  QColor FShadowColor = Qt::blue;
  int FTag = 0;
};
