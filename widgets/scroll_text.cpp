/*
 * Moves a block of centred lines up through the panel by a single number, FOffset. The timer calls
 * Step, which advances it modulo Cycle() and asks for a repaint, and paintEvent derives each
 * line's place from it.
 */
#include "scroll_text.h"

#include <algorithm>

#include <QPainter>

namespace {
constexpr int StepMs = 25;
constexpr int TopGap = 2; // where the first line stands when the panel opens
} // namespace

TScrollText::TScrollText(QWidget *parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  FTimer.setInterval(StepMs);
  connect(&FTimer, &QTimer::timeout, this, &TScrollText::Step);
}

void TScrollText::SetLines(const QStringList &lines) {
  FLines = lines;
  // Shorter text shortens the cycle, so the old offset is wrapped into the new range and the
  // scroll goes on from there.
  FOffset %= Cycle();
  update();
}

int TScrollText::TextHeight() const { return int(FLines.size()) * fontMetrics().lineSpacing(); }

// At least 1, because the offset is taken modulo this value. A panel 100 high with 80 of text
// gives 180.
int TScrollText::Cycle() const { return std::max(1, contentsRect().height() + TextHeight()); }

void TScrollText::Step() {
  FOffset = (FOffset + 1) % Cycle();
  update();
}

void TScrollText::Restart() {
  FOffset = std::clamp(contentsRect().height() - TopGap, 0, Cycle() - 1);
  update();
}

void TScrollText::showEvent(QShowEvent *event) {
  QFrame::showEvent(event);
  FTimer.start();
}

void TScrollText::hideEvent(QHideEvent *event) {
  QFrame::hideEvent(event);
  FTimer.stop();
}

void TScrollText::paintEvent(QPaintEvent *event) {
  QFrame::paintEvent(event);
  const QRect area = contentsRect();
  QPainter p(this);
  p.setClipRect(area);
  p.setPen(palette().color(QPalette::WindowText));
  const int line = fontMetrics().lineSpacing();
  int y = area.bottom() + 1 - FOffset;
  for (const QString &text : FLines) {
    if (y + line > area.top() && y < area.bottom() + 1)
      p.drawText(QRect(area.left(), y, area.width(), line), Qt::AlignHCenter | Qt::AlignTop, text);
    y += line;
  }
}
