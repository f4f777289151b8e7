#include "direzi/direzi_mac/WindowCocoa.h"

namespace direzi {

WindowCocoa::WindowCocoa(Coord2D size)
    : _size(size),
      _render_buffer(std::size_t(size._x > 0 ? size._x : 0) * std::size_t(size._y > 0 ? size._y : 0), 0u),
      _task_id(MPCurrentTaskID()) {}

}  // namespace direzi
