#include "direzi/KeptSpan.h"

#include <cstring>

namespace direzi {

bool KeptSpan::put_back(AlphaRGB* buf_ptr, int buf_w, const Rect& span, const AlphaRGB* before_ptr,
                        const AlphaRGB* after_ptr) {
  // Row by row, each put back while it is at hand; at the first row that differs, the rows put
  // back already take their pixels of before again, which were those of the buffer.
  const std::size_t w = std::size_t(span.get_w());
  const std::size_t row_bytes = w * sizeof(AlphaRGB);
  AlphaRGB* row_ptr = buf_ptr + std::int64_t(span._y1) * buf_w + span._x1;
  for (int y = span._y1; y < span._y2; ++y, row_ptr += buf_w) {
    const std::size_t ofs = std::size_t(y - span._y1) * w;
    if (std::memcmp(row_ptr, before_ptr + ofs, row_bytes) != 0) {
      AlphaRGB* back_ptr = buf_ptr + std::int64_t(span._y1) * buf_w + span._x1;
      for (int b = span._y1; b < y; ++b, back_ptr += buf_w) {
        std::memcpy(back_ptr, before_ptr + std::size_t(b - span._y1) * w, row_bytes);
      }
      return false;
    }
    std::memcpy(row_ptr, after_ptr + ofs, row_bytes);
  }
  return true;
}

void KeptSpan::read(const AlphaRGB* buf_ptr, int buf_w, const Rect& span, AlphaRGB* out_ptr) {
  const std::size_t w = std::size_t(span.get_w());
  for (int y = span._y1; y < span._y2; ++y, out_ptr += w) {
    std::memcpy(out_ptr, buf_ptr + std::int64_t(y) * buf_w + span._x1, w * sizeof(AlphaRGB));
  }
}

}  // namespace direzi
