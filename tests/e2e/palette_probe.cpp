// palette_probe: prints the lightness (0..255) of the window and text colours the desktop's
// theme gives a Qt program, so that a test can tell that its dark set-up is dark; with the
// argument "font", the family and point size of the program's font instead, once the theme's
// queued settings have come, so that a test can tell that its set-up gives another font.
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QPalette>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  const bool font = argc > 1 && std::strcmp(argv[1], "font") == 0;
  QApplication app(argc, argv);
  if (font) {
    QCoreApplication::processEvents();
    const QFont f = QApplication::font();
    std::printf("font %s %g\n", qPrintable(f.family()), f.pointSizeF());
  } else {
    const QPalette p = QApplication::palette();
    std::printf("window %d text %d\n", p.color(QPalette::Window).lightness(),
                p.color(QPalette::WindowText).lightness());
  }
  // Out before a leak checker's report at exit can end the program.
  std::fflush(stdout);
  return 0;
}
