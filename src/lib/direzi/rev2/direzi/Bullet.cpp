/*
 * Builds coverage patterns and drags a small work buffer across the target with the pen. _buf_x
 * and _buf_y give the target pixel under the buffer's top left cell, and the blits and shifts rely
 * on them. A stamp first moves the buffer, which blends the cells that drop out, and then merges
 * one pattern into it. Whatever is still in the buffer reaches the target only through draw_end.
 */
#include "direzi/Bullet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace direzi {

void Bullet::set_max_size(int w, int h) {
  _max_w = std::max(w, 0);
  _max_h = std::max(h, 0);
  _buf_w = _max_w + 1;
  _buf_h = _max_h + 1;
  _buf.resize(std::size_t(_buf_w * _buf_h), 0);
  // Patterns have the size of the buffer they were made for, and draw reads them cell by cell over
  // the whole buffer, so a new size needs a new pattern.
  _pattern_arr.clear();
  _nbr_steps = -1;
}

void Bullet::set_pattern_square() {
  if (_buf_w < 0) {
    return;
  }
  std::vector<std::uint8_t> p(_buf.size(), 0);
  // The extra last row and column stay 0, since a square has no sub-pixel variants.
  for (int i = 0; i < _max_h; ++i) {
    for (int j = 0; j < _max_w; ++j) {
      p[std::size_t(i * _buf_w + j)] = 255;
    }
  }
  _pattern_arr.assign(1, p);
  _nbr_steps = 1;
}

void Bullet::set_pattern_gaussian(float size) {
  if (_buf_w < 0) {
    return;
  }
  std::vector<std::uint8_t> p(_buf.size(), 0);
  const float cx = float(_max_w) / 2;
  const float cy = float(_max_h) / 2;
  for (int i = 0; i < _max_h; ++i) {
    for (int j = 0; j < _max_w; ++j) {
      const float dx = cx - float(j);
      const float dy = cy - float(i);
      // The factor 3 sets the fall-off: at a distance of size pixels from the centre the coverage
      // is 255 * exp(-3), stored as 12.
      p[std::size_t(i * _buf_w + j)] = std::uint8_t(std::floor(255 * std::exp(-(dx * dx + dy * dy) * 3 / (size * size))));
    }
  }
  _pattern_arr.assign(1, p);
  _nbr_steps = 1;
}

void Bullet::set_pattern_round(float radius, int nbr_steps) {
  if (_buf_w < 0 || nbr_steps < 1) {
    return;
  }
  // One pattern for each pair of sub-pixel offsets: 4 steps make 16 patterns, with the x offset
  // varying fastest.
  _pattern_arr.assign(std::size_t(nbr_steps * nbr_steps), std::vector<std::uint8_t>(_buf.size(), 0));
  const float r4 = 4 * radius;
  for (int sy = 0; sy < nbr_steps; ++sy) {
    for (int sx = 0; sx < nbr_steps; ++sx) {
      std::vector<std::uint8_t>& p = _pattern_arr[std::size_t(sy * nbr_steps + sx)];
      // Distances are measured in quarter pixels. The centre moves by sx / nbr_steps of a pixel,
      // always less than one, which the extra column and row make room for.
      const float cx4 = 4 * (float(_max_w) / 2 + float(sx) / float(nbr_steps));
      const float cy4 = 4 * (float(_max_h) / 2 + float(sy) / float(nbr_steps));
      for (int row = 0; row < _buf_h; ++row) {
        for (int col = 0; col < _buf_w; ++col) {
          int inside = 0;
          for (int v = 0; v < 4; ++v) {
            for (int u = 0; u < 4; ++u) {
              const float dx = cx4 - float(4 * col) - float(u);
              const float dy = cy4 - float(4 * row) - float(v);
              inside += (dx * dx + dy * dy < r4 * r4) ? 1 : 0;
            }
          }
          // Of 16 sample points in the pixel, 16 inside give 255 and 8 give 127.
          p[std::size_t(row * _buf_w + col)] = std::uint8_t((inside * 255) >> 4);
        }
      }
    }
  }
  _nbr_steps = nbr_steps;
}

void Bullet::begin_pass(int w, int h) {
  _target_w = w;
  _target_h = h;
  _buf_x = 0;
  _buf_y = 0;
  // With the buffer emptied at 0, 0, a first stamp that lands far away blends only zero coverage,
  // which leaves the target unchanged.
  clear_buf();
}

void Bullet::draw_start(AlphaRGB* target_ptr, int w, int h, const AlphaRGB& color) {
  _grey_ptr = nullptr;
  _color_ptr = target_ptr;
  _color = color;
  begin_pass(w, h);
}

void Bullet::draw_start(std::uint8_t* target_ptr, int w, int h, std::uint8_t grey) {
  _color_ptr = nullptr;
  _grey_ptr = target_ptr;
  _grey = grey;
  begin_pass(w, h);
}

void Bullet::draw(float x, float y) {
  if (!is_drawing() || _pattern_arr.empty() || !std::isfinite(x) || !std::isfinite(y)) {
    return;
  }
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Far outside any int target: nothing of the stamp could land.
  if (std::fabs(fx) > 1e9f || std::fabs(fy) > 1e9f) {
    return;
  }
  const int ix = int(fx);
  const int iy = int(fy);
  // The buffer starts one pixel left of and above the pen's whole pixel: a pen at x = 5.6 puts
  // column 0 at 4.
  const int nx = ix - 1;
  const int ny = iy - 1;
  if (std::abs(nx - _buf_x) > 1 || std::abs(ny - _buf_y) > 1) {
    blit_buf();
    clear_buf();
    _buf_x = nx;
    _buf_y = ny;
  } else {
    check_buf_move(nx, ny);
  }
  // With 4 steps, x = 5.6 picks step 2. The clamp is needed because a tiny negative x has floor -1
  // and a fraction that rounds to 1, which would give step 4.
  const int sx = std::clamp(int(std::floor((x - fx) * float(_nbr_steps))), 0, _nbr_steps - 1);
  const int sy = std::clamp(int(std::floor((y - fy) * float(_nbr_steps))), 0, _nbr_steps - 1);
  _last_pattern = sx + sy * _nbr_steps;
  const std::vector<std::uint8_t>& p = _pattern_arr[std::size_t(_last_pattern)];
  for (std::size_t k = 0; k < _buf.size(); ++k) {
    _buf[k] = std::max(_buf[k], p[k]);
  }
}

void Bullet::draw_line(float x0, float y0, float x1, float y1) {
  // Rounding the length up keeps stamps at most about a pixel apart, so the buffer slides along
  // the line. From 0, 0 to 3, 4 the length is 5, giving six stamps with both ends included.
  const float len = std::ceil(std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
  // The negated test also catches a NaN length.
  if (!(len >= 0) || len > 1e7f) {
    return;
  }
  const int n = int(len);
  if (n == 0) {
    draw(x0, y0);
    return;
  }
  for (int k = 0; k <= n; ++k) {
    const float t = float(k) / float(n);
    draw((1 - t) * x0 + t * x1, (1 - t) * y0 + t * y1);
  }
}

void Bullet::draw_end() {
  if (is_drawing()) {
    blit_buf();
  }
  _color_ptr = nullptr;
  _grey_ptr = nullptr;
  _target_w = -1;
  _target_h = -1;
}

void Bullet::check_buf_move(int nx, int ny) {
  if (nx > _buf_x) {
    // The column about to drop out is blended before the shift, while _buf_x still tells where it
    // lies.
    blit_buf_col(0);
    shift_buf_left();
  } else if (nx < _buf_x) {
    blit_buf_col(_buf_w - 1);
    shift_buf_right();
  }
  // This must come before the row step, whose blits already use the shifted columns.
  _buf_x = nx;
  if (ny > _buf_y) {
    blit_buf_row(0);
    shift_buf_up();
  } else if (ny < _buf_y) {
    blit_buf_row(_buf_h - 1);
    shift_buf_down();
  }
  _buf_y = ny;
}

void Bullet::blit_cell(int row, int col) {
  const int x = _buf_x + col;
  const int y = _buf_y + row;
  if (x < 0 || y < 0 || x >= _target_w || y >= _target_h) {
    return;
  }
  const int c = cell(row, col);
  const std::size_t t = std::size_t(y) * std::size_t(_target_w) + std::size_t(x);
  if (_color_ptr != nullptr) {
    AlphaRGB& p = _color_ptr[t];
    // The weight is at most 255 * 255 = 65025, and the shift by 16 divides by 65536, so a full
    // blend from 0 toward 255 ends at 253. The pixel's own alpha is not touched.
    const int w = int(_color._a) * c;
    p._r = std::uint8_t(p._r + ((w * (int(_color._r) - int(p._r))) >> 16));
    p._g = std::uint8_t(p._g + ((w * (int(_color._g) - int(p._g))) >> 16));
    p._b = std::uint8_t(p._b + ((w * (int(_color._b) - int(p._b))) >> 16));
  } else if (_grey_ptr != nullptr) {
    const std::uint8_t g = std::uint8_t((c * int(_grey)) >> 8);
    _grey_ptr[t] = std::max(_grey_ptr[t], g);
  }
}

void Bullet::blit_buf_row(int row) {
  if (row < 0 || row >= _buf_h) {
    return;
  }
  for (int col = 0; col < _buf_w; ++col) {
    blit_cell(row, col);
  }
}

void Bullet::blit_buf_col(int col) {
  if (col < 0 || col >= _buf_w) {
    return;
  }
  for (int row = 0; row < _buf_h; ++row) {
    blit_cell(row, col);
  }
}

void Bullet::blit_buf() {
  for (int row = 0; row < _buf_h; ++row) {
    blit_buf_row(row);
  }
}

void Bullet::clear_buf() { std::fill(_buf.begin(), _buf.end(), std::uint8_t(0)); }

void Bullet::shift_buf_left() {
  for (int row = 0; row < _buf_h; ++row) {
    std::uint8_t* r = &cell(row, 0);
    std::copy(r + 1, r + _buf_w, r);
    r[_buf_w - 1] = 0;
  }
}

void Bullet::shift_buf_right() {
  for (int row = 0; row < _buf_h; ++row) {
    std::uint8_t* r = &cell(row, 0);
    // Source and destination overlap, so the copy toward higher addresses has to run from the end.
    std::copy_backward(r, r + _buf_w - 1, r + _buf_w);
    r[0] = 0;
  }
}

void Bullet::shift_buf_up() {
  // Before set_max_size the sizes are -1, and the iterator arithmetic below would leave the empty
  // buffer.
  if (_buf_h <= 0) {
    return;
  }
  std::copy(_buf.begin() + _buf_w, _buf.end(), _buf.begin());
  std::fill(_buf.end() - _buf_w, _buf.end(), std::uint8_t(0));
}

void Bullet::shift_buf_down() {
  if (_buf_h <= 0) {
    return;
  }
  std::copy_backward(_buf.begin(), _buf.end() - _buf_w, _buf.end());
  std::fill(_buf.begin(), _buf.begin() + _buf_w, std::uint8_t(0));
}

}  // namespace direzi
