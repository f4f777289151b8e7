/*
 * Schedules timers on the main event loop and sends a selector to a target when one fires. A
 * non-null _loop_timer marks a live timer: scheduling sets it, invalidate clears it, and fire does
 * nothing without it. While live, a timer has a retain on its target, on its user info and, for
 * the run loop, on itself; invalidate gives them back.
 */
#include "platform/cocoa/NSTimer.h"

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/CxxClass.h"
#include "platform/coregraphics/SpareBlocks.h"

using platform::cocoa::as_imp;

namespace {

// The memory of deallocated timers, for the timers made later: a widget that starts and stops
// timers over and over allocates nothing once it has done so.
platform::SpareBlocks<sizeof(NSTimer), 64>& spare_timers() {
  // Never destroyed: timers may outlive the statics.
  static auto* spares = new platform::SpareBlocks<sizeof(NSTimer), 64>;
  return *spares;
}

}  // namespace

Class NSTimer::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSTimer", NSObject::zw_class(), sizeof(NSTimer), as_imp(dealloc_imp));
  return cls;
}

NSTimer* NSTimer::scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(double interval, id target,
                                                                                  SEL selector, id user_info,
                                                                                  BOOL repeats) {
  if (target == nullptr || selector == nullptr) {
    platform::cocoa::log_line("NSTimer scheduledTimerWithTimeInterval: no target or selector: no timer");
    return nullptr;
  }
  NSTimer* t = platform::cocoa::adopt_cxx_instance(new (spare_timers().take()) NSTimer);
  // Tested as "more than 0", so 0, -1 and NaN all become MIN_INTERVAL.
  t->_interval = interval > 0 ? interval : MIN_INTERVAL;
  t->_selector = selector;
  t->_repeats = repeats != NO;
  EventLoopTimerRef loop_timer = nullptr;
  // A repeat interval of 0.0 makes the loop timer fire once. Target and user info are retained
  // only after this succeeds, so the failure branch has no retains to undo.
  if (InstallEventLoopTimer(GetMainEventLoop(), t->_interval, t->_repeats ? t->_interval : 0.0, fire_proc, t,
                            &loop_timer) != noErr) {
    t->~NSTimer();
    spare_timers().give_back(t);
    return nullptr;
  }
  t->_loop_timer = loop_timer;
  t->_target = platform::cocoa::msg_send(target, "retain");
  t->_user_info = platform::cocoa::msg_send(user_info, "retain");
  // The run loop's retain is the first one; the caller's is autoreleased.
  t->retain();
  return static_cast<NSTimer*>(t->autorelease());
}

void NSTimer::invalidate() {
  if (_loop_timer == nullptr) return;
  RemoveEventLoopTimer(_loop_timer);
  // Cleared before the releases below: a target's dealloc may call invalidate again, which then
  // returns at once.
  _loop_timer = nullptr;
  id target = _target;
  id info = _user_info;
  _target = nullptr;
  _user_info = nullptr;
  platform::cocoa::msg_send<void>(target, "release");
  platform::cocoa::msg_send<void>(info, "release");
  release();  // the run loop's
}

void NSTimer::fire() {
  if (_loop_timer == nullptr) return;
  // The method called may invalidate this timer; the retain keeps it alive so that _repeats can
  // still be read.
  retain();
  reinterpret_cast<void (*)(id, SEL, id)>(&objc_msgSend)(_target, _selector, this);
  if (!_repeats) invalidate();
  release();
}

void NSTimer::fire_proc(OpaqueEventLoopTimerRef*, void* user_data) { static_cast<NSTimer*>(user_data)->fire(); }

id NSTimer::dealloc_imp(id self, SEL) {
  NSTimer* t = static_cast<NSTimer*>(self);
  // The object was built by placement new in a spare block, so it is destroyed by hand and the
  // block handed back, not deleted.
  t->~NSTimer();
  spare_timers().give_back(t);
  return nil;
}
