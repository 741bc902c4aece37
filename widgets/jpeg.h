// JPEG pictures decoded with libjpeg under an error manager that returns instead of exiting:
// a missing, truncated or broken file gives a null image and nothing else happens.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

QImage DecodeJpeg(const QByteArray &bytes);
// Reads a file (or a ":/" resource) and decodes it.
QImage LoadJpeg(const QString &path);
