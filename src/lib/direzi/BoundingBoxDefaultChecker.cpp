/*
 * Tests a point against a half-open box, or hands the whole decision to an attached custom
 * checker.
 */
#include "direzi/BoundingBoxDefaultChecker.h"

#include "direzi/BoundingBoxCustomChecker.h"

namespace direzi {

bool BoundingBoxDefaultChecker::check_point(const Coord2D& pos) const {
  if (_custom_checker_ptr != nullptr) {
    // A custom checker that calls check_point on its box comes straight back here; get_box gives
    // it the rectangle without that loop.
    return _custom_checker_ptr->check_point(pos);
  }
  return _box._x1 <= pos._x && pos._x < _box._x2 && _box._y1 <= pos._y && pos._y < _box._y2;
}

void BoundingBoxDefaultChecker::set_custom_checker(BoundingBoxCustomChecker& checker) {
  _custom_checker_ptr = &checker;
  checker.set_def(this);
}

}  // namespace direzi
