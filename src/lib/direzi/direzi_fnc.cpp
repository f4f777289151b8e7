#include "direzi/direzi_fnc.h"

#include "direzi/RenderingBufferInterface.h"

#include <cstdint>

namespace direzi {

void direzi_fnc_fill_buffer(RenderingBufferInterface& rend_buf, AlphaRGB color) {
  const Coord2D& size = rend_buf.get_size();
  if (size._x <= 0 || size._y <= 0) {
    return;
  }
  AlphaRGB* pix_ptr = rend_buf.get_data_ptr();
  const std::int64_t len = std::int64_t(size._x) * size._y;
  for (std::int64_t i = 0; i < len; ++i) {
    pix_ptr[i] = color;
  }
}

}  // namespace direzi
