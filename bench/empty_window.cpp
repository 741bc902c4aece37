// The yardstick for the game's start-up: an empty Qt window of the main window's size, shown
// and painted the same way, on the same platform.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QStringLiteral("Квилло"));
  w.setFixedSize(290, 362);
  w.show();
  return QApplication::exec();
}
