#include <mutex>

#include "platform/coregraphics/CoreGraphicsStandIn.h"

namespace {

struct State {
  std::mutex mutex;
  int width = 1440;
  int height = 900;
  CGPoint cursor{0, 0};
  int hide_count = 0;
  std::vector<platform::coregraphics::CursorCall> calls;
};

State& use_state() {
  static State* s = new State;  // lives as long as the process, like the display
  return *s;
}

// The caller must already hold the state's mutex; it is not recursive, so locking it here would
// deadlock.
void record(const platform::coregraphics::CursorCall& call) { use_state().calls.push_back(call); }

}  // namespace

extern "C" {

CGDirectDisplayID CGMainDisplayID(void) { return 1; }

CGError CGGetActiveDisplayList(uint32_t maxDisplays, CGDirectDisplayID* activeDisplays, uint32_t* displayCount) {
  if (displayCount == nullptr) return kCGErrorIllegalArgument;
  if (activeDisplays == nullptr) {
    *displayCount = 1;
    return kCGErrorSuccess;
  }
  *displayCount = maxDisplays >= 1 ? 1 : 0;
  if (maxDisplays >= 1) activeDisplays[0] = 1;
  return kCGErrorSuccess;
}

CGRect CGDisplayBounds(CGDirectDisplayID display) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (display != 1) return CGRect{{0, 0}, {0, 0}};
  return CGRect{{0, 0}, {double(s.width), double(s.height)}};
}

CGError CGDisplayHideCursor(CGDirectDisplayID display) {
  if (display != 1) return kCGErrorIllegalArgument;
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  ++s.hide_count;
  record({platform::coregraphics::CursorCall::HIDE, {0, 0}, 0});
  return kCGErrorSuccess;
}

CGError CGDisplayShowCursor(CGDirectDisplayID display) {
  if (display != 1) return kCGErrorIllegalArgument;
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Surplus shows are not saved up: hide, show, show leaves 0, and the next hide gives 1. The
  // surplus show is still logged.
  if (s.hide_count > 0) --s.hide_count;
  record({platform::coregraphics::CursorCall::SHOW, {0, 0}, 0});
  return kCGErrorSuccess;
}

CGError CGWarpMouseCursorPosition(CGPoint newCursorPosition) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.cursor = newCursorPosition;
  record({platform::coregraphics::CursorCall::WARP, newCursorPosition, 0});
  return kCGErrorSuccess;
}

CGError CGSetLocalEventsSuppressionInterval(double seconds) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  record({platform::coregraphics::CursorCall::SUPPRESSION_INTERVAL, {0, 0}, seconds});
  return kCGErrorSuccess;
}

}  // extern "C"

namespace platform::coregraphics {

void set_main_display_size(int width, int height) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.width = width;
  s.height = height;
}

CGPoint get_cursor_position() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.cursor;
}

void set_cursor_position(CGPoint pos) {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Unlike a warp, this leaves no entry in the log, so posted events move the cursor without
  // appearing there.
  s.cursor = pos;
}

int get_cursor_hide_count() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.hide_count;
}

std::vector<CursorCall> take_cursor_calls() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<CursorCall> res;
  // Swapping with an empty vector hands over the whole log and clears it in one step under the
  // lock, so no call is lost or returned twice.
  res.swap(s.calls);
  return res;
}

void reset_cursor() {
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The display size is not reset: one set by set_main_display_size stays in force.
  s.calls.clear();
  s.hide_count = 0;
  s.cursor = CGPoint{0, 0};
}

}  // namespace platform::coregraphics
