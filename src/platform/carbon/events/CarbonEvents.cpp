#include "platform/carbon/events/CarbonEvents.h"

#include <cmath>
#include <mutex>
#include <vector>

struct OpaqueEventLoopRef {
  int unused;
};

struct OpaqueEventLoopTimerRef {
  EventTimerInterval delay = 0;
  EventTimerInterval interval = 0;
  EventLoopTimerUPP proc = nullptr;
  void* data = nullptr;
  EventTime next = NAN;  // NAN until a pump has seen the timer
  bool removed = false;
};

namespace {

struct Loop {
  std::recursive_mutex mutex;
  std::vector<OpaqueEventLoopTimerRef*> timers;
  int pump_depth = 0;
};

Loop& use_loop() {
  static Loop loop;
  return loop;
}

OpaqueEventLoopRef main_loop{0};

// In place, in order: a pump that removes nothing allocates nothing.
void purge(Loop& loop) {
  std::size_t kept = 0;
  for (OpaqueEventLoopTimerRef* t : loop.timers) {
    if (t->removed) {
      delete t;
    } else {
      loop.timers[kept++] = t;
    }
  }
  loop.timers.resize(kept);
}

}  // namespace

extern "C" {

EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr userRoutine) { return userRoutine; }
void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

EventLoopRef GetCurrentEventLoop(void) { return &main_loop; }
EventLoopRef GetMainEventLoop(void) { return &main_loop; }

OSStatus InstallEventLoopTimer(EventLoopRef, EventTimerInterval inFireDelay, EventTimerInterval inInterval,
                               EventLoopTimerUPP inTimerProc, void* inTimerData, EventLoopTimerRef* outTimer) {
  if (inTimerProc == nullptr || outTimer == nullptr) return -50;
  Loop& loop = use_loop();
  std::lock_guard<std::recursive_mutex> lock(loop.mutex);
  auto* t = new OpaqueEventLoopTimerRef;
  t->delay = inFireDelay > 0 ? inFireDelay : 0;
  t->interval = inInterval > 0 ? inInterval : 0;
  t->proc = inTimerProc;
  t->data = inTimerData;
  loop.timers.push_back(t);
  *outTimer = t;
  return 0;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef inTimer) {
  Loop& loop = use_loop();
  std::lock_guard<std::recursive_mutex> lock(loop.mutex);
  for (OpaqueEventLoopTimerRef* t : loop.timers) {
    if (t == inTimer && !t->removed) {
      t->removed = true;
      if (loop.pump_depth == 0) purge(loop);
      return 0;
    }
  }
  return -50;
}

int zolt_event_loop_pump(EventTime now) {
  Loop& loop = use_loop();
  std::lock_guard<std::recursive_mutex> lock(loop.mutex);
  ++loop.pump_depth;
  int nbr_fired = 0;
  // Timers installed while firing wait for the next pump.
  const std::size_t n = loop.timers.size();
  for (std::size_t i = 0; i < n; ++i) {
    OpaqueEventLoopTimerRef* t = loop.timers[i];
    if (t->removed) continue;
    if (std::isnan(t->next)) t->next = now + t->delay;
    if (t->next > now) continue;
    if (t->interval > 0) {
      t->next = now + t->interval;
    } else {
      t->removed = true;
    }
    t->proc(t, t->data);
    ++nbr_fired;
  }
  --loop.pump_depth;
  if (loop.pump_depth == 0) purge(loop);
  return nbr_fired;
}

int zolt_event_loop_nbr_timers(void) {
  Loop& loop = use_loop();
  std::lock_guard<std::recursive_mutex> lock(loop.mutex);
  int n = 0;
  for (OpaqueEventLoopTimerRef* t : loop.timers) n += t->removed ? 0 : 1;
  return n;
}

}  // extern "C"
