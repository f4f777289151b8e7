#pragma once

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

#include <climits>

namespace direzi {

class KeyVelocityDefaultMapper;

// A velocity mapping of the product's own.
class KeyVelocityCustomMapper {
public:
  virtual ~KeyVelocityCustomMapper() = default;
  float map_velocity(const Coord2D& pos) { return do_map_velocity(pos); }
  void set_def(KeyVelocityDefaultMapper* def_ptr) { _def_ptr = def_ptr; }
  KeyVelocityDefaultMapper* get_def() const { return _def_ptr; }

protected:
  virtual float do_map_velocity(const Coord2D& pos) = 0;

private:
  KeyVelocityDefaultMapper* _def_ptr = nullptr;
};

// The velocity of a click from its height in the key's box: 0 at the top, 1 in the middle, 2 at
// the bottom; 1.0 everywhere for a box of height 0.
class KeyVelocityDefaultMapper {
public:
  KeyVelocityDefaultMapper() = default;
  explicit KeyVelocityDefaultMapper(const Coord2D& size) : _box(0, 0, size._x, size._y) {}
  explicit KeyVelocityDefaultMapper(const Rect& box) : _box(box) {}
  KeyVelocityDefaultMapper(const KeyVelocityDefaultMapper&) = default;
  KeyVelocityDefaultMapper& operator=(const KeyVelocityDefaultMapper&) = default;
  virtual ~KeyVelocityDefaultMapper() = default;

  void set_box(const Rect& box) { _box = box; }
  void set_custom_mapper(KeyVelocityCustomMapper& custom) {
    _custom_ptr = &custom;
    custom.set_def(this);
  }
  float map_velocity(const Coord2D& pos) const;

private:
  Rect _box = Rect(INT_MIN, INT_MIN, INT_MIN, INT_MIN);
  KeyVelocityCustomMapper* _custom_ptr = nullptr;
};

}  // namespace direzi
