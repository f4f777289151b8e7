#pragma once

#include "direzi/Coord2D.h"

namespace direzi {

class BoundingBoxDefaultChecker;

// A hit test that replaces a box's own; it may consult the box through get_def.
class BoundingBoxCustomChecker {
public:
  virtual ~BoundingBoxCustomChecker() = default;
  virtual bool check_point(const Coord2D& pos) = 0;

  BoundingBoxDefaultChecker* get_def() const { return _def_ptr; }
  void set_def(BoundingBoxDefaultChecker* def_ptr) { _def_ptr = def_ptr; }

private:
  BoundingBoxDefaultChecker* _def_ptr = nullptr;
};

// Makes its box transparent to the mouse.
class BoundingBoxNullChecker : public BoundingBoxCustomChecker {
public:
  bool check_point(const Coord2D&) override { return false; }
};

}  // namespace direzi
