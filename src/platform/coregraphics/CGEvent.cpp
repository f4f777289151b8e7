/*
 * Makes synthetic mouse events and delivers them by direct call, with no queue: when a post
 * returns, the cursor has moved and the tap, if one is set, has run on the posting thread. One
 * process-wide tap, guarded by its own mutex, serves all posting threads.
 */
#include "platform/coregraphics/CoreGraphics.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"
#include "platform/corefoundation/CFRuntime.h"

#include <mutex>

namespace {

// A type id of its own, far above those Core Foundation hands out one by one.
constexpr CFTypeID cg_event_type_id = 0x43474576;  // 'CGEv'

struct CGEventObject : platform_cf::CFObject {
  CGEventObject(CGEventType t, CGPoint p, CGMouseButton b) : CFObject(cg_event_type_id), type(t), location(p), button(b) {}
  CGEventType type;
  CGPoint location;
  CGMouseButton button;
};

struct Tap {
  std::mutex mutex;
  ZoltCGEventTapProc proc = nullptr;
  void* info = nullptr;
};

Tap& use_tap() {
  static Tap* t = new Tap;  // lives as long as the process
  return *t;
}

// Callers take null as "no such event": the getters then answer 0 or (0, 0), and a post does
// nothing.
CGEventObject* event_of(CGEventRef e) { return platform_cf::cf_cast<CGEventObject>(e, cg_event_type_id); }

}  // namespace

extern "C" {

CGEventRef CGEventCreateMouseEvent(CGEventSourceRef, CGEventType mouseType, CGPoint mouseCursorPosition,
                                   CGMouseButton mouseButton) {
  return reinterpret_cast<CGEventRef>(
      static_cast<platform_cf::CFObject*>(new CGEventObject(mouseType, mouseCursorPosition, mouseButton)));
}

CGEventType CGEventGetType(CGEventRef event) {
  const CGEventObject* e = event_of(event);
  return e != nullptr ? e->type : 0;
}

CGPoint CGEventGetLocation(CGEventRef event) {
  const CGEventObject* e = event_of(event);
  return e != nullptr ? e->location : CGPoint{0, 0};
}

void CGEventPost(CGEventTapLocation, CGEventRef event) {
  const CGEventObject* e = event_of(event);
  if (e == nullptr) return;
  // Comes before the tap, so a tap that reads the cursor already finds it here.
  platform::coregraphics::set_cursor_position(e->location);
  ZoltCGEventTapProc proc = nullptr;
  void* info = nullptr;
  {
    // Copies proc and info as a matching pair, then unlocks before the call: a tap that calls
    // zolt_cg_set_event_tap would otherwise lock this mutex twice.
    std::lock_guard<std::mutex> lock(use_tap().mutex);
    proc = use_tap().proc;
    info = use_tap().info;
  }
  if (proc != nullptr) proc(event, info);
}

void zolt_cg_set_event_tap(ZoltCGEventTapProc proc, void* info) {
  std::lock_guard<std::mutex> lock(use_tap().mutex);
  use_tap().proc = proc;
  use_tap().info = info;
}

}  // extern "C"
