// palette_probe: prints the lightness (0..255) of the window and text colours the desktop's
// theme gives a Qt program, so that a test can tell that its dark set-up is dark.
#include <QApplication>
#include <QPalette>
#include <cstdio>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QPalette p = QApplication::palette();
  std::printf("window %d text %d\n", p.color(QPalette::Window).lightness(),
              p.color(QPalette::WindowText).lightness());
  // Out before a leak checker's report at exit can end the program.
  std::fflush(stdout);
  return 0;
}
