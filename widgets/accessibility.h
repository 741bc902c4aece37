// What a screen reader gets of our own controls: the painted gauge reads as a progress bar
// with its level as value, a label marked as a readout as a name and a number, an action label
// as a button that can be pressed, and the announcer speaks a change that matters. Qt's
// accessibility bridge carries all of it to the desktop (AT-SPI on Linux).
#pragma once

#include <QString>
#include <QWidget>

class QAbstractItemView;
class QComboBox;
class QLabel;

// Puts our accessible interfaces in front of Qt's; safe to call any number of times.
void InstallAccessibleFactory();

// The label shows a number: it is read as "name: number", with that number as value.
void MarkAsReadout(QLabel *label, const QString &name);
// The label is the caption of a readout or a gauge beside it, which speaks it with its number:
// a screen reader passes over the caption itself.
void MarkAsSpokenCaption(QLabel *label);
// A frame or a picture that only dresses the window: a frame reads as a plain pane holding its
// controls, a picture as nothing.
void MarkAsDecoration(QWidget *w);
// Shows the number in a readout and tells the screen reader.
void ShowReadout(QLabel *label, qint64 value);

// Coming into the grid or list, a screen reader is told the cell it stands on, as when the
// arrows reach it, not only that it is a table.
void TellCurrentCellOnFocus(QAbstractItemView *view);

// A screen reader speaks a drop-down list's choice when the arrows change it, and when the focus
// comes to a list that a caption names (it would say only the caption): the toolkit's list
// tells it neither.
void SpeakComboChoice(QComboBox *combo);

// An invisible status line for announcements: a screen reader speaks each text as it comes,
// the way it speaks a desktop notification. It has no size and paints nothing.
class TAnnouncer : public QWidget {
  Q_OBJECT

public:
  explicit TAnnouncer(QWidget *parent);

  void Announce(const QString &text);
  // Forgets the last text: nothing said before a new game is said again.
  void Clear();
  QString Text() const { return FText; }

private:
  QString FText;
};
