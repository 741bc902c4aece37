// The picture loader on arbitrary bytes: it must return a whole image or a null one, and never
// crash, hang or exit the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QImage image =
      DecodeJpeg(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
  if (!image.isNull() && (image.width() <= 0 || image.height() <= 0))
    std::abort();
  return 0;
}
