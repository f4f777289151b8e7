#pragma once

namespace direzi {

// An integer point (or size) of the toolkit.
class Coord2D {
public:
  Coord2D() = default;
  Coord2D(int x, int y) : _x(x), _y(y) {}

  int _x = 0;
  int _y = 0;
};

}  // namespace direzi
