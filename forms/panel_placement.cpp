#include "panel_placement.h"

#include <algorithm>
#include <limits>

namespace {

// How much of the others a window at `r` would cover.
long long Covered(const QRect &r, const QList<QRect> &others) {
  long long area = 0;
  for (const QRect &o : others) {
    const QRect common = r.intersected(o);
    if (!common.isEmpty())
      area += static_cast<long long>(common.width()) * common.height();
  }
  return area;
}

// The same window moved by as little as it takes to lie on the screen (its top left corner
// when it is larger than the screen).
QRect OnScreen(QRect r, const QRect &screen) {
  r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() + 1 - r.width())));
  r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() + 1 - r.height())));
  return r;
}

} // namespace

QPoint PlaceBesideMain(const QRect &main, QSize size, const QList<QRect> &open,
                       const QRect &screen) {
  const int w = size.width(), h = size.height();
  const int screenRight = screen.right() + 1, screenBottom = screen.bottom() + 1;
  // Level with the main window, as far as a taller window allows; below and above, its left
  // edge at the main window's, as far as the screen allows.
  const int level = std::max(screen.top(), std::min(main.top(), screenBottom - h));
  const int aligned = std::max(screen.left(), std::min(main.left(), screenRight - w));
  struct TCandidate {
    QRect Place;
    bool Fits;
  };
  // Beside it, a window reaching the screen's edge exactly counts as not fitting, as the game
  // has always placed its panel.
  const TCandidate candidates[] = {
      {QRect(main.right() + 1, level, w, h), main.right() + 1 + w < screenRight},
      {QRect(main.left() - w, level, w, h), main.left() - w > screen.left()},
      {QRect(aligned, main.bottom() + 1, w, h), main.bottom() + 1 + h <= screenBottom},
      {QRect(aligned, main.top() - h, w, h), main.top() - h >= screen.top()},
  };
  QList<QRect> others = open;
  others.prepend(main);
  for (const TCandidate &c : candidates)
    if (c.Fits && Covered(c.Place, others) == 0)
      return c.Place.topLeft();
  QPoint best;
  long long least = std::numeric_limits<long long>::max();
  for (const TCandidate &c : candidates) {
    const QRect place = c.Fits ? c.Place : OnScreen(c.Place, screen);
    const long long covered = Covered(place, others);
    if (covered < least) {
      least = covered;
      best = place.topLeft();
    }
  }
  return best;
}
