// Where a window opened beside the main window (the action panel, the forecast) goes: to the
// right of the main window where it fits on the screen there, else to its left, level with it
// both times; else below it, else above it. A place that would cover another window of the game
// that is open is passed over; where every place covers one, or none fits, the window goes
// where it covers the least of the others, the main window included. The main window itself
// never moves. All rectangles are outer (frame) rectangles on the screen's free area.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

QPoint PlaceBesideMain(const QRect &main, QSize size, const QList<QRect> &open,
                       const QRect &screen);
