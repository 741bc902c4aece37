/*
 * Paints a label's text twice, shadow first, and turns pointer events into signals that carry the
 * label itself, so one slot can serve many labels. The shadow's size and colour are read at paint
 * time, and their setters only store the value and request a repaint.
 */
#include "shadow_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "accessibility.h"

TShadowLabel::TShadowLabel(QWidget *parent) : QLabel(parent) {
  InstallAccessibleFactory();
  setCursor(Qt::PointingHandCursor);
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TranslucentBackground);
}

void TShadowLabel::SetShadowSize(int size) {
  // Negative sizes count as 0, which paints no shadow.
  size = std::max(size, 0);
  if (size == FShadowSize)
    return;
  FShadowSize = size;
  update();
}

void TShadowLabel::SetShadowColor(const QColor &color) {
  FShadowColor = color;
  update();
}

void TShadowLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The text keeps its place and the shadow falls to the lower right, so a shadow of size 1
  // reads as the text being pressed in.
  const QRect area = contentsRect().adjusted(0, 0, -FShadowSize, -FShadowSize);
  const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
  p.setFont(font());
  if (FShadowSize > 0) {
    p.setPen(FShadowColor);
    // With size 2 in a 100x20 label both texts get 98x18, and the shadow's area, moved by 2, ends
    // exactly at the label's edge.
    p.drawText(area.translated(FShadowSize, FShadowSize), flags, text());
  }
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  p.drawText(area, flags, text());
}

// Emits the signals directly, with no mouse event involved, so handlers see the same pair as for a
// real click.
void TShadowLabel::Click() {
  emit MouseDown(this, Qt::LeftButton);
  emit MouseUp(this, Qt::LeftButton);
}

void TShadowLabel::enterEvent(QEnterEvent *event) {
  QLabel::enterEvent(event);
  emit MouseEnter(this);
}

void TShadowLabel::leaveEvent(QEvent *event) {
  QLabel::leaveEvent(event);
  emit MouseLeave(this);
}

void TShadowLabel::mousePressEvent(QMouseEvent *event) {
  // Accepted here and not passed to QLabel, so the press doesn't travel on to the parent widget.
  event->accept();
  emit MouseDown(this, event->button());
}

void TShadowLabel::mouseReleaseEvent(QMouseEvent *event) {
  event->accept();
  emit MouseUp(this, event->button());
}
