// The picture loader: whole pictures decode, anything else gives a null image and no harm.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <utility>

#include "jpeg.h"

namespace {

// Makes a whole JPEG in memory, filled with one colour, so that a test can check any pixel without
// a file.
QByteArray Jpeg(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0x46, 0x82, 0xB4));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "JPG"));
  return bytes;
}

TEST(Jpeg, WholePictureDecodesWithItsSize) {
  const QImage image = DecodeJpeg(Jpeg(290, 434));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(290, 434));
  const QColor c = image.pixelColor(100, 100);
  // JPEG loses a little colour, so each channel may be off by up to 4.
  EXPECT_NEAR(c.red(), 0x46, 4);
  EXPECT_NEAR(c.blue(), 0xB4, 4);
}

// Asked for a size, the decoder halves as often as the picture stays at least that large.
TEST(Jpeg, DecodesAtTheSizeItIsShownAt) {
  const QByteArray bytes = Jpeg(290, 434);
  const struct {
    // Halving 290 x 434 and rounding up gives 145 x 217, 73 x 109 and 37 x 55. For 145 x 218 the
    // first half is one row short, so the full size stays; for 70 x 100 the second still fits and
    // the third does not. An unset size asks for the whole picture.
    QSize asked, decoded;
  } cases[] = {{{}, {290, 434}},         {{290, 434}, {290, 434}}, {{200, 300}, {290, 434}},
               {{145, 217}, {145, 217}}, {{145, 218}, {290, 434}}, {{70, 100}, {73, 109}},
               {{1, 1}, {37, 55}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked.width() << " x " << c.asked.height());
    const QImage image = DecodeJpeg(bytes, c.asked);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.decoded);
    EXPECT_NEAR(image.pixelColor(image.width() / 2, image.height() / 2).blue(), 0xB4, 4);
  }
}

// Decoded in the format of the screen's pixmaps, with the opaque fourth byte that format
// wants, a picture becomes a pixmap without a second copy.
TEST(Jpeg, PixmapTakesTheDecodedPictureAsItIs) {
  QImage image = DecodeJpeg(Jpeg(290, 434), {145, 217});
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    // An RGB32 pixel is a 32-bit number with the unused byte on top, so that byte is the last of
    // four in memory on little-endian machines and the first on others.
    const uchar *line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(line[4 * x + (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 3 : 0)], 0xFF)
          << x << ", " << y;
  }
  // constBits() does not detach as bits() could, so the address can be compared after the move:
  // the same address means that nothing was copied.
  const uchar *bits = image.constBits();
  const QPixmap pixmap = QPixmap::fromImage(std::move(image));
  EXPECT_EQ(pixmap.toImage().constBits(), bits);
}

TEST(Jpeg, DamagedInputGivesNoPicture) {
  const QByteArray whole = Jpeg(290, 434);
  QByteArray flipped = whole;
  // Overwrites from a third of the way on but leaves the last two bytes, JPEG's end marker, so the
  // beginning and the end still look right.
  for (qsizetype i = whole.size() / 3; i < whole.size() - 2; ++i)
    flipped[i] = static_cast<char>(0xFF);
  // A picture that is valid in itself, only of another format.
  QImage png(8, 8, QImage::Format_RGB32);
  QByteArray pngBytes;
  QBuffer buffer(&pngBytes);
  buffer.open(QIODevice::WriteOnly);
  png.save(&buffer, "PNG");
  const struct {
    const char *What;
    QByteArray Bytes;
  } cases[] = {{"empty", {}},
               {"truncated", whole.left(whole.size() / 2)},
               {"header only", whole.left(200)},
               {"damaged data", flipped},
               {"not a JPEG", pngBytes},
               {"text", QByteArray("big/love.jpg")}};
  for (const auto &c : cases)
    EXPECT_TRUE(DecodeJpeg(c.Bytes).isNull()) << c.What;
}

TEST(Jpeg, MissingFileGivesNoPicture) {
  EXPECT_TRUE(LoadJpeg(QStringLiteral("no/such/picture.jpg")).isNull());
  QFile f(QStringLiteral("picture.jpg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Jpeg(33, 41));
  // Closing writes out what QFile still buffers; before that the loader could find a shorter file.
  f.close();
  EXPECT_EQ(LoadJpeg(QStringLiteral("picture.jpg")).size(), QSize(33, 41));
}

} // namespace
