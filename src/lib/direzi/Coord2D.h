#pragma once

namespace direzi {

// An integer point (or size) of the toolkit, in pixels. Window coordinates have their origin at
// the top left, y growing downward.
class Coord2D {
public:
  Coord2D() = default;
  Coord2D(int x, int y) : _x(x), _y(y) {}

  Coord2D& operator+=(const Coord2D& other) {
    _x += other._x;
    _y += other._y;
    return *this;
  }
  Coord2D& operator-=(const Coord2D& other) {
    _x -= other._x;
    _y -= other._y;
    return *this;
  }
  friend Coord2D operator+(Coord2D a, const Coord2D& b) { return a += b; }
  friend Coord2D operator-(Coord2D a, const Coord2D& b) { return a -= b; }
  friend bool operator==(const Coord2D& a, const Coord2D& b) { return a._x == b._x && a._y == b._y; }
  friend bool operator!=(const Coord2D& a, const Coord2D& b) { return !(a == b); }

  int _x = 0;
  int _y = 0;
};

}  // namespace direzi
