// What the game's windows share in looks: the fonts standing in for the old layouts' MS Sans
// Serif, Arial and Times New Roman, centring on the screen, and the read-only string grid.
#pragma once

#include <QFont>
#include <QList>

class QTableWidget;
class QWidget;

QFont SansFont(int pixelSize, bool bold = false);  // MS Sans Serif, Arial
QFont SerifFont(int pixelSize, bool bold = false); // Times New Roman

// Centres a top-level window on the screen it is on.
void CentreOnScreen(QWidget &window);

// A string grid of the old toolkit: fixed columns and rows, a heading row that is the grid's
// own header, whole-row selection, nothing editable, no horizontal scroll bar; every cell has
// an item ready to take its text.
void SetUpGrid(QTableWidget &grid, const QList<int> &columnWidths, int rows, int rowHeight,
               bool verticalScrollBar);
