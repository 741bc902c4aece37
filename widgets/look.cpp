/*
 * Gives the program its shared style, palette and font, and sets up single windows, buttons and
 * tables to match. UseGameLook applies the program-wide part through QApplication, so the
 * application object must exist first; UseGameFont then leaves an event filter on it that keeps
 * the font in force. The remaining functions each work on the widget they are handed and keep no
 * state between calls. Helper objects are parented to the application, the button or the window
 * they serve, and go with it.
 */
#include "look.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTableWidget>
#include <QWidget>

#include "pictures.h"

namespace {

QFont PixelFont(const QStringList &families, int pixelSize, bool bold) {
  QFont f;
  f.setFamilies(families);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

// Meant for push buttons only: the cast below relies on it. Enter is swallowed after the click, so
// the dialog around the button doesn't act on it too.
class TEnterPresses : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent *>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        static_cast<QPushButton *>(watched)->click();
        return true;
      }
    }
    return false;
  }
};

class TApplicationStyle : public QProxyStyle {
public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                     const QWidget *widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton &&
        (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) ==
            Qt::LeftToRight) {
      // Filled on the first request and kept; if no image loads it stays null, and the base style
      // answers below.
      if (FExtension.isNull())
        for (const int side : {8, 16, 32}) {
          const QImage image = LoadPng(
              QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
                  .arg(side));
          if (!image.isNull())
            FExtension.addPixmap(QPixmap::fromImage(image));
        }
      if (!FExtension.isNull())
        return FExtension;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
  }

private:
  mutable QIcon FExtension;
};

// Puts the program's font back as soon as anything else sets another.
class TFontKeeper : public QObject {
public:
  TFontKeeper(const QFont &font, QObject *parent) : QObject(parent), Font(font) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    // The filter sits on the application and so sees other objects' events too, hence the check of
    // `watched`. Setting the font raises this event again; the comparison with Font ends the round
    // there.
    if (watched == qApp && event->type() == QEvent::ApplicationFontChange &&
        QApplication::font() != Font)
      QApplication::setFont(Font);
    return false;
  }

private:
  const QFont Font;
};

} // namespace

QStyle *ApplicationStyle() { return new TApplicationStyle; }

// Fusion's light palette, written out: Fusion itself gives a dark one where the platform theme
// says the desktop is dark.
QPalette LaidDownPalette() {
  // The constructor derives the other roles from this button colour. A setColor without a group
  // writes every group, so the Disabled colours must come last: Dark ends as 0x9F, but as 0xBE
  // when disabled.
  QPalette p(QColor(0xEF, 0xEF, 0xEF));
  p.setColor(QPalette::Midlight, QColor(0xCA, 0xCA, 0xCA));
  p.setColor(QPalette::Dark, QColor(0x9F, 0x9F, 0x9F));
  p.setColor(QPalette::Mid, QColor(0xB8, 0xB8, 0xB8));
  p.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
  p.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
  p.setColor(QPalette::PlaceholderText, QColor(0x00, 0x00, 0x00, 0x80));
  const QColor disabledText(0xBE, 0xBE, 0xBE);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Dark})
    p.setColor(QPalette::Disabled, role, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0xB1, 0xB1, 0xB1));
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
  p.setColor(QPalette::Disabled, QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
  return p;
}

QFont SansFont(int pixelSize, bool bold) {
  return PixelFont({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixelSize,
                   bold);
}

QFont SerifFont(int pixelSize, bool bold) {
  return PixelFont({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}, pixelSize,
                   bold);
}

// The font is set before the keeper is made, as the keeper takes the font then in force for the
// one to defend.
void UseGameFont() {
  // The program's font without a kind of control also drops every kind's font a theme gave.
  QApplication::setFont(SansFont(11));
  // As Qt keeps it: the font a theme sets later is told from it.
  qApp->installEventFilter(new TFontKeeper(QApplication::font(), qApp));
}

void UseGameLook() {
  QApplication::setStyle(ApplicationStyle());
  QApplication::setPalette(LaidDownPalette());
  UseGameFont();
}

void PlaceWindow(QWidget &window, QPoint place) { window.setGeometry(QRect(place, window.size())); }

// The window needs its final size by now. On a free area of 1920x1040 at 0,0 a 400x300 window goes
// to (959-199, 519-149) = (760, 370); its frame isn't counted.
void CentreOnScreen(QWidget &window) {
  if (const QScreen *screen = window.screen())
    PlaceWindow(window, screen->availableGeometry().center() - window.rect().center());
}

void UseClassicFrames(QWidget &window, const QList<QGroupBox *> &boxes) {
  QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"));
  if (!classic)
    return;
  // A widget doesn't own the style it is given, so the window does; the boxes share this one and
  // should not outlive the window.
  classic->setParent(&window);
  for (QGroupBox *box : boxes)
    box->setStyle(classic);
}

void MakePlainButton(QPushButton &button) {
  button.setDefault(false);
  button.setAutoDefault(false);
  // With autoDefault off, Qt's button no longer answers Enter itself; the filter does it instead.
  button.installEventFilter(new TEnterPresses(&button));
}

void SetUpGrid(QTableWidget &grid, const QList<int> &columnWidths, int rows, int rowHeight,
               bool verticalScrollBar) {
  const auto columns = static_cast<int>(columnWidths.size());
  grid.setColumnCount(columns);
  grid.setRowCount(rows);
  // Empty labels, one per column, keep Qt from numbering the headings.
  grid.setHorizontalHeaderLabels(QStringList(columns, QString()));

  QHeaderView *head = grid.horizontalHeader();
  head->setMinimumSectionSize(1);
  head->setSectionResizeMode(QHeaderView::Fixed);
  head->setSectionsClickable(false);
  head->setHighlightSections(false);
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // As high as a row: 5 rows of 18 px take 6 * 18 = 108 px with the heading.
  head->setFixedHeight(rowHeight);
  for (int c = 0; c < columns; ++c)
    grid.setColumnWidth(c, columnWidths[c]);

  QHeaderView *side = grid.verticalHeader();
  side->hide();
  side->setMinimumSectionSize(1);
  side->setSectionResizeMode(QHeaderView::Fixed);
  side->setDefaultSectionSize(rowHeight);

  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
  grid.setWordWrap(false);
  // Tab moves on to the next control instead of the next cell.
  grid.setTabKeyNavigation(false);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // The grid owns the items. Rows added after this call have none until someone sets them.
      auto *item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid.setItem(r, c, item);
    }
}
