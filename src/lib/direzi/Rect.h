#pragma once

#include "direzi/Coord2D.h"

namespace direzi {

// An integer rectangle: left, top, right, bottom. The right and bottom edges are outside, so a
// point is inside when x1 <= x < x2 and y1 <= y < y2.
class Rect {
public:
  Rect() = default;
  Rect(int x1, int y1, int x2, int y2) : _x1(x1), _y1(y1), _x2(x2), _y2(y2) {}
  Rect(const Coord2D& top_left, const Coord2D& bottom_right)
      : _x1(top_left._x), _y1(top_left._y), _x2(bottom_right._x), _y2(bottom_right._y) {}

  int get_w() const { return _x2 - _x1; }
  int get_h() const { return _y2 - _y1; }
  Coord2D get_top_left() const { return Coord2D(_x1, _y1); }
  Coord2D get_bottom_right() const { return Coord2D(_x2, _y2); }
  bool is_point() const { return _x2 == _x1 && _y2 == _y1; }

  // The rectangle moved by the vector.
  Rect& operator+=(const Coord2D& v) {
    _x1 += v._x;
    _y1 += v._y;
    _x2 += v._x;
    _y2 += v._y;
    return *this;
  }
  Rect& operator-=(const Coord2D& v) {
    _x1 -= v._x;
    _y1 -= v._y;
    _x2 -= v._x;
    _y2 -= v._y;
    return *this;
  }
  friend Rect operator+(Rect r, const Coord2D& v) { return r += v; }
  friend Rect operator-(Rect r, const Coord2D& v) { return r -= v; }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a._x1 == b._x1 && a._y1 == b._y1 && a._x2 == b._x2 && a._y2 == b._y2;
  }
  friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

  int _x1 = 0;
  int _y1 = 0;
  int _x2 = 0;
  int _y2 = 0;
};

}  // namespace direzi
