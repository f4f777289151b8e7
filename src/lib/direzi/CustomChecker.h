#pragma once
// A hit test accepting the points of one rectangle (left and top inside, right and bottom
// outside), for controls whose picture is larger than their clickable part. Until it gets a
// rectangle it accepts no point.

#include <climits>

#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/Rect.h"

namespace direzi {

class CustomChecker : public BoundingBoxCustomChecker {
public:
  void set_check_rect(const Rect& rect) {
    _left = rect._x1;
    _top = rect._y1;
    _right = rect._x2;
    _bottom = rect._y2;
  }
  bool check_point(const Coord2D& pos) override {
    return _left <= pos._x && pos._x < _right && _top <= pos._y && pos._y < _bottom;
  }

private:
  int _left = INT_MIN;
  int _top = INT_MIN;
  int _right = INT_MIN;
  int _bottom = INT_MIN;
};

}  // namespace direzi
