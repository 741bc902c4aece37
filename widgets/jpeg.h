// JPEG pictures decoded with libjpeg under an error manager that returns instead of exiting:
// a missing, truncated or broken file gives a null image and nothing else happens. They come in
// the format of the screen's pixmaps (QImage::Format_RGB32), so that a pixmap made of one takes
// it as it is.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <QSize>

// With a size, the decoder scales down by the largest of its own steps (1/2, 1/4, 1/8) that
// still gives at least that size in both directions: a picture shown at half its size is
// decoded at half its size, faster and in a quarter of the memory.
QImage DecodeJpeg(const QByteArray &bytes, QSize atLeast = {});
// Reads a file (or a ":/" resource) and decodes it.
QImage LoadJpeg(const QString &path, QSize atLeast = {});
