#include "direzi/KeptSpan.h"

#include <cstring>

namespace direzi {

bool KeptSpan::put_back(AlphaRGB* buf_ptr, int buf_w, const Rect& span, const AlphaRGB* before_ptr,
                        const AlphaRGB* after_ptr) {
  // Row by row, each put back while it is at hand; at the first row that differs, the rows put
  // back already take their pixels of before again, which were those of the buffer. The span's
  // sizes and steps are held here once: the calls could otherwise change the span for all the
  // compiler knows, and it would read them again for every row.
  const int h = span.get_h();
  const std::size_t w = std::size_t(span.get_w());
  const std::size_t row_bytes = w * sizeof(AlphaRGB);
  const std::ptrdiff_t stride = buf_w;
  AlphaRGB* const top_ptr = buf_ptr + std::int64_t(span._y1) * buf_w + span._x1;
  AlphaRGB* row_ptr = top_ptr;
  for (int y = 0; y < h; ++y, row_ptr += stride) {
    const std::size_t ofs = std::size_t(y) * w;
    if (std::memcmp(row_ptr, before_ptr + ofs, row_bytes) != 0) {
      AlphaRGB* back_ptr = top_ptr;
      for (int b = 0; b < y; ++b, back_ptr += stride) {
        std::memcpy(back_ptr, before_ptr + std::size_t(b) * w, row_bytes);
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
