#include "gauge.h"

#include <QAccessible>
#include <QPainter>

#include "accessibility.h"

TGauge::TGauge(QWidget *parent) : QWidget(parent) {
  InstallAccessibleFactory();
  // Qt then skips erasing the background, so paintEvent must cover the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::SetProgress(int value) {
  value = value < 0 ? 0 : value > 100 ? 100 : value;
  if (value == FProgress)
    return;
  FProgress = value;
  update();
  // A screen reader speaks every change of a progress bar, wherever it stands: five gauges
  // changing each game hour would be a stream. As a level bar's, a change is told only while
  // the gauge has the focus; otherwise it is read when the player reviews the window.
  if (hasFocus()) {
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
  }
}

void TGauge::SetForeColor(const QColor &color) {
  if (color == FForeColor)
    return;
  FForeColor = color;
  update();
}

QSize TGauge::sizeHint() const { return {57, 14}; }

void TGauge::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRect outer = rect();
  p.fillRect(outer, palette().button());
  p.setPen(palette().color(QPalette::Shadow));
  p.drawRect(outer.adjusted(0, 0, -1, -1));

  const QRect inner = outer.adjusted(1, 1, -1, -1);
  // At the hinted width of 57 the inside is 55 pixels, so 50% fills 55 * 50 / 100 = 27.
  const int filled = inner.width() * FProgress / 100;
  const QRect bar(inner.left(), inner.top(), filled, inner.height());
  p.fillRect(bar, FForeColor);

  // The text is drawn twice, clipped: dark over the empty part, light over the bar, so it
  // stays readable whatever the bar colour and length.
  const QString text = QString::number(FProgress) + QLatin1Char('%');
  p.setFont(font());
  p.save();
  p.setClipRect(inner.adjusted(filled, 0, 0, 0));
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(inner, Qt::AlignCenter, text);
  p.restore();
  if (filled > 0) {
    p.setClipRect(bar);
    // The default colour has lightness (180 + 70) / 2 = 125 and gets white text.
    p.setPen(FForeColor.lightness() > 160 ? Qt::black : Qt::white);
    p.drawText(inner, Qt::AlignCenter, text);
  }
}
