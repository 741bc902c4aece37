// Window tests run real windows on the offscreen platform, in a folder of their own so that
// the automatic save and the rating file never touch the checkout.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillo");
  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path()))
    return 2;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
