#pragma once

#include "direzi/AlphaRGB.h"

#include <cstdint>
#include <vector>

namespace direzi {

// A pen that stamps a small coverage pattern (square, disc or Gaussian) at sub-pixel positions
// into a pixel array: a colour picture, blended toward a colour, or an 8-bit grey map, combined
// by maximum. Stamps meet by maximum in a work buffer one pixel larger than the pattern that
// slides with the pen, and each target pixel is blended once, when the buffer leaves it or at
// draw_end.
//
// Calling order: set_max_size, a pattern, then per drawing draw_start, draw and draw_line,
// draw_end. draw without a pattern or outside a pass does nothing; a stamp more than one pixel
// away from the buffer's place first blends the whole buffer and restarts it there.
class Bullet {
public:
  Bullet() = default;
  virtual ~Bullet() = default;

  void set_max_size(int w, int h);
  void set_pattern_square();
  void set_pattern_round(float radius, int nbr_steps);
  void set_pattern_gaussian(float size);

  void draw_start(AlphaRGB* target_ptr, int w, int h, const AlphaRGB& color);
  void draw_start(std::uint8_t* target_ptr, int w, int h, std::uint8_t grey);
  void draw(float x, float y);
  void draw_line(float x0, float y0, float x1, float y1);
  void draw_end();

  void check_buf_move(int nx, int ny);
  void blit_buf_row(int row);
  void blit_buf_col(int col);
  void blit_buf();
  void clear_buf();
  void shift_buf_left();
  void shift_buf_right();
  void shift_buf_up();
  void shift_buf_down();

  // For tests.
  int get_nbr_patterns() const { return int(_pattern_arr.size()); }
  const std::vector<std::uint8_t>& use_pattern(int index) const { return _pattern_arr[std::size_t(index)]; }
  const std::vector<std::uint8_t>& use_buf() const { return _buf; }
  int get_buf_w() const { return _buf_w; }
  int get_buf_h() const { return _buf_h; }
  // The pattern number of the last stamp.
  int get_last_pattern() const { return _last_pattern; }

private:
  bool is_drawing() const { return _color_ptr != nullptr || _grey_ptr != nullptr; }
  void begin_pass(int w, int h);
  void blit_cell(int row, int col);
  std::uint8_t& cell(int row, int col) { return _buf[std::size_t(row * _buf_w + col)]; }

  int _max_w = -1;
  int _max_h = -1;
  std::vector<std::vector<std::uint8_t>> _pattern_arr;
  int _nbr_steps = -1;
  std::vector<std::uint8_t> _buf;
  int _buf_w = -1;
  int _buf_h = -1;
  int _buf_x = 0;
  int _buf_y = 0;
  AlphaRGB* _color_ptr = nullptr;
  AlphaRGB _color;
  std::uint8_t* _grey_ptr = nullptr;
  std::uint8_t _grey = 0;
  int _target_w = -1;
  int _target_h = -1;
  int _last_pattern = -1;
};

}  // namespace direzi
