/*
 * Draws the border as two horizontal and two vertical runs, each cut to the buffer before it is
 * written. A corner can be written twice, which does no harm because the colour replaces the
 * pixel.
 */
#include "direzi/OutlineRect.h"

#include "direzi/RenderingBufferInterface.h"

#include <algorithm>
#include <cstdint>

namespace direzi {

void OutlineRect::draw(RenderingBufferInterface& rend_buf, const Rect& r) const {
  const int w = rend_buf.get_size()._x;
  const int h = rend_buf.get_size()._y;
  const std::int64_t stride = rend_buf.get_stride();
  AlphaRGB* pix_ptr = rend_buf.get_data_ptr();
  auto hline = [&](int y) {
    if (0 <= y && y < h) {
      // _x2 is exclusive: with _x1 = 2 and _x2 = 5 in a buffer 4 wide, columns 2 and 3 are
      // written.
      const int x_end = std::min(r._x2 - 1, w - 1);
      for (int x = std::max(r._x1, 0); x <= x_end; ++x) {
        pix_ptr[y * stride + x] = _color;
      }
    }
  };
  auto vline = [&](int x) {
    if (0 <= x && x < w) {
      const int y_end = std::min(r._y2 - 1, h - 1);
      for (int y = std::max(r._y1, 0); y <= y_end; ++y) {
        pix_ptr[y * stride + x] = _color;
      }
    }
  };
  hline(r._y1);
  hline(r._y2 - 1);
  vline(r._x1);
  vline(r._x2 - 1);
}

}  // namespace direzi
