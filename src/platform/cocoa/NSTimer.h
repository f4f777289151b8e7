// NSTimer on the main run loop, which is the Carbon stand-in's main event loop: the host (or a
// test) pumps it, and a scheduled timer fires from there, on the main thread.
#pragma once

#include "platform/cocoa/Foundation.h"

struct OpaqueEventLoopTimerRef;

class NSTimer : public NSObject {
public:
  static Class zw_class();
  // A new autoreleased timer, scheduled: the run loop holds it and the timer holds its target
  // until it is invalidated (a one-shot timer is invalidated after it fired). Each firing sends
  // the selector to the target with the timer as argument. An interval of 0 or less is taken as
  // 0.1 ms, as on the platform. nil for a nil target or selector, or when the run loop refuses
  // the timer. The memory of deallocated timers serves later ones: scheduling and invalidating
  // timers allocates nothing once as many have been made before (inside a drained pool).
  static NSTimer* scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(double interval, id target,
                                                                                  SEL selector, id user_info,
                                                                                  BOOL repeats);
  void invalidate();
  BOOL isValid() const { return _loop_timer != nullptr ? YES : NO; }
  double timeInterval() const { return _interval; }
  id userInfo() const { return _user_info; }
  id zw_target() const { return _target; }
  // Sends the selector now, as a firing would (a one-shot timer is then invalidated).
  void fire();

  static constexpr double MIN_INTERVAL = 0.0001;

private:
  NSTimer() = default;
  ~NSTimer() = default;
  static id dealloc_imp(id self, SEL op);
  static void fire_proc(OpaqueEventLoopTimerRef* loop_timer, void* user_data);

  double _interval = 0;
  id _target = nullptr;
  SEL _selector = nullptr;
  id _user_info = nullptr;
  bool _repeats = false;
  OpaqueEventLoopTimerRef* _loop_timer = nullptr;
};
