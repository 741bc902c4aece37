// What the game's windows share in looks: the style, the palette and the fonts standing in for
// the old layouts' MS Sans Serif, Arial and Times New Roman, set once for the whole program;
// the window frames, centring on the screen, and the read-only string grid.
#pragma once

#include <QFont>
#include <QList>
#include <QPalette>
#include <QPoint>

class QGroupBox;
class QPushButton;
class QStyle;
class QTableWidget;
class QWidget;

// The platform's own style for the whole program, but for the one standard icon a menu bar
// asks for when it is made (its overflow button): that one is read as PNG, since Qt's own way
// of reading it loads every image plugin first, at start-up.
QStyle *ApplicationStyle();
// The colours every window was laid out with, Qt's own light palette, for the whole program
// whatever the desktop's theme: a dark palette would put its light text on the light cyan,
// orange and blue the windows paint themselves. The style and the window frames stay the
// desktop's.
QPalette LaidDownPalette();

// The frames the game's windows open with.
// A box of a fixed size with only a title and a close button.
inline constexpr Qt::WindowFlags BoxFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                            Qt::MSWindowsFixedSizeDialogHint;
// A dialog of a fixed size in the desktop's usual frame, with a title and a close button.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// The same, for a dialog the player may resize.
inline constexpr Qt::WindowFlags DialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// The main window: a title, the system menu, minimise and close; no maximise.
inline constexpr Qt::WindowFlags MainWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QFont SansFont(int pixelSize, bool bold = false);  // MS Sans Serif, Arial
QFont SerifFont(int pixelSize, bool bold = false); // Times New Roman

// The game's face, MS Sans Serif 11 px in the old layouts, as the program's font: every window,
// menu, message box and tooltip is drawn in it unless a control has a face of its own. A
// desktop's theme may give a Qt program fonts of its own: those it gives kinds of controls at
// start-up (KDE's for menus, menu bars and tool bars) are dropped, and a font it sets for the
// whole program later (qt6ct sets its font once the event loop runs) is replaced by the game's
// at once, before anything is drawn in it. Call once, right after the application is made.
void UseGameFont();
// The program's looks: the style, the palette and the font above, for the whole program.
// Right after the application is made, before the platform theme's own settings come (qt6ct's
// arrive queued): they leave a palette the program has set alone.
void UseGameLook();

// Puts a top-level window with its client area at `place`, the same on every opening. (move()
// counts the frame once Qt knows it, and on X11 the window manager then counts it again.)
void PlaceWindow(QWidget &window, QPoint place);
// Centres a top-level window on the screen it is on.
void CentreOnScreen(QWidget &window);

// Group boxes drawn as the game was laid out for: the caption on the frame line, the frame
// round what the box holds. The classic style does that; the controls inside keep theirs.
void UseClassicFrames(QWidget &window, const QList<QGroupBox *> &boxes);

// A plain button of the old layouts: Enter presses it while it has the focus and never from
// elsewhere in its window, where Qt would make a dialog's first button its default.
void MakePlainButton(QPushButton &button);

// A string grid of the old toolkit: fixed columns and rows, a heading row that is the grid's
// own header, whole-row selection, nothing editable, no horizontal scroll bar; every cell has
// an item ready to take its text.
void SetUpGrid(QTableWidget &grid, const QList<int> &columnWidths, int rows, int rowHeight,
               bool verticalScrollBar);
