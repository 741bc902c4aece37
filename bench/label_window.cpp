// The floor of any window with text: the empty window of empty_window.cpp with one label in
// the game's face, set up the way the game sets up its fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "look.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  UseGameFont();
  QWidget w;
  w.setWindowTitle(QStringLiteral("Квилло"));
  w.setFixedSize(290, 362);
  QLabel label(QStringLiteral("Время:"), &w);
  label.move(33, 8);
  w.show();
  return QApplication::exec();
}
