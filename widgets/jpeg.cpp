#include "jpeg.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct TErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

void OnError(j_common_ptr info) {
  auto *mgr = reinterpret_cast<TErrorManager *>(info->err);
  std::longjmp(mgr->Jump, 1);
}

// Counts warnings (a truncated file is one: libjpeg pads it with grey) and prints nothing.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0)
    ++info->err->num_warnings;
}

// Pictures of the game are a few hundred pixels; anything far larger is not ours.
constexpr JDIMENSION kMaxSide = 8192;

// The bytes of QImage::Format_RGB32, the format of the screen's pixmaps, with the fourth byte
// 0xFF as that format wants it: the pixmap takes the decoded picture as it is, with no copy.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kScreenOrder = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kScreenOrder = JCS_EXT_ARGB;
#endif

} // namespace

namespace {

// The image lives in the caller's frame, so nothing setjmp comes back to is a local that
// changed after it.
bool Decode(const QByteArray &bytes, QSize atLeast, QImage *out) {
  jpeg_decompress_struct info{};
  TErrorManager err{};
  info.err = jpeg_std_error(&err.Base);
  err.Base.error_exit = OnError;
  err.Base.emit_message = OnMessage;
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width > kMaxSide ||
      info.image_height > kMaxSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = kScreenOrder;
  info.scale_num = 1;
  info.scale_denom = 1;
  while (info.scale_denom < 8 && atLeast.isValid() &&
         info.image_width / (info.scale_denom * 2) >= static_cast<JDIMENSION>(atLeast.width()) &&
         info.image_height / (info.scale_denom * 2) >= static_cast<JDIMENSION>(atLeast.height()))
    info.scale_denom *= 2;
  jpeg_start_decompress(&info);
  *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                QImage::Format_RGB32);
  if (out->isNull() || info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
    if (err.Base.num_warnings != 0) { // truncated or damaged: no use reading on
      jpeg_destroy_decompress(&info);
      return false;
    }
  }
  jpeg_finish_decompress(&info);
  const bool whole = err.Base.num_warnings == 0;
  jpeg_destroy_decompress(&info);
  return whole;
}

} // namespace

QImage DecodeJpeg(const QByteArray &bytes, QSize atLeast) {
  QImage image;
  if (bytes.isEmpty() || !Decode(bytes, atLeast, &image))
    return {};
  return image;
}

QImage LoadJpeg(const QString &path, QSize atLeast) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return DecodeJpeg(f.readAll(), atLeast);
}
