/*
 * Fills a rendering buffer with one colour, row by row, and leaves an empty buffer alone.
 */
#include "direzi/direzi_fnc.h"

#include "direzi/RenderingBufferInterface.h"

#include <cstdint>

namespace direzi {

void direzi_fnc_fill_buffer(RenderingBufferInterface& rend_buf, AlphaRGB color) {
  const Coord2D& size = rend_buf.get_size();
  if (size._x <= 0 || size._y <= 0) {
    return;
  }
  const int w = size._x;
  const int h = size._y;
  // Counted in pixels, as it steps an AlphaRGB pointer; only the first w of each row are written.
  const std::int64_t stride = rend_buf.get_stride();
  AlphaRGB* row_ptr = rend_buf.get_data_ptr();
  for (int y = 0; y < h; ++y, row_ptr += stride) {
    for (int x = 0; x < w; ++x) {
      row_ptr[x] = color;
    }
  }
}

}  // namespace direzi
