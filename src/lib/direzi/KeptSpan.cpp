#include "direzi/KeptSpan.h"

#include <cstring>

namespace direzi {

bool KeptSpan::put_back(AlphaRGB* buf_ptr, int buf_w, const Rect& span, const AlphaRGB* before_ptr,
                        const AlphaRGB* after_ptr) {
  const std::size_t w = std::size_t(span.get_w());
  const std::size_t row_bytes = w * sizeof(AlphaRGB);
  const AlphaRGB* in_ptr = before_ptr;
  for (int y = span._y1; y < span._y2; ++y, in_ptr += w) {
    if (std::memcmp(buf_ptr + std::int64_t(y) * buf_w + span._x1, in_ptr, row_bytes) != 0) {
      return false;
    }
  }
  in_ptr = after_ptr;
  for (int y = span._y1; y < span._y2; ++y, in_ptr += w) {
    std::memcpy(buf_ptr + std::int64_t(y) * buf_w + span._x1, in_ptr, row_bytes);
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
