#pragma once

#include <cstdint>
#include <vector>

#include "direzi/Coord2D.h"
#include "direzi/WindowInterface.h"
#include "platform/carbon/Multiprocessing.h"

namespace direzi {

// The toolkit's window in a host's Cocoa view. So far: its size, its off-screen rendering buffer
// of 32-bit pixels, and the task that created it.
class WindowCocoa : public WindowInterface {
public:
  explicit WindowCocoa(Coord2D size);
  virtual ~WindowCocoa() = default;

  Coord2D get_size() const { return _size; }
  const std::vector<uint32_t>& use_render_buffer() const { return _render_buffer; }
  MPTaskID get_creating_task() const { return _task_id; }

private:
  Coord2D _size;
  std::vector<uint32_t> _render_buffer;
  MPTaskID _task_id;
};

}  // namespace direzi
