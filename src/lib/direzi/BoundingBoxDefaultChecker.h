#pragma once

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

#include <climits>

namespace direzi {

class BoundingBoxCustomChecker;

// The hit box of a control or a picture; a custom checker, when attached, replaces the test.
class BoundingBoxDefaultChecker {
public:
  BoundingBoxDefaultChecker() = default;
  explicit BoundingBoxDefaultChecker(const Coord2D& size) : _box(0, 0, size._x, size._y) {}
  explicit BoundingBoxDefaultChecker(const Rect& box) : _box(box) {}
  BoundingBoxDefaultChecker(const BoundingBoxDefaultChecker&) = default;
  BoundingBoxDefaultChecker& operator=(const BoundingBoxDefaultChecker&) = default;
  virtual ~BoundingBoxDefaultChecker() = default;

  // True when the point lies in the box (left and top edges inside, right and bottom outside).
  virtual bool check_point(const Coord2D& pos) const;

  const Rect& get_box() const { return _box; }
  void set_box(const Rect& box) { _box = box; }
  void set_custom_checker(BoundingBoxCustomChecker& checker);

private:
  // Empty by default: no point is inside.
  Rect _box = Rect(INT_MIN, INT_MIN, INT_MIN, INT_MIN);
  BoundingBoxCustomChecker* _custom_checker_ptr = nullptr;
};

}  // namespace direzi
