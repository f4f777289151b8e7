#include "platform/carbon/events/CarbonEvents.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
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
  bool pooled = false;                         // one of the loop's own records
  OpaqueEventLoopTimerRef* next_free = nullptr;  // in the loop's list of free records
};

namespace {

// The loop's timers live in records of its own, TIMER_CAPACITY of them, and its list has room
// for as many: installing, firing and removing timers allocates nothing while no more than that
// are installed. Past it a timer still works, in a record from the heap, and the loop says so on
// stderr once each time the count goes over.
constexpr std::size_t TIMER_CAPACITY = 256;

struct Loop {
  std::recursive_mutex mutex;
  std::vector<OpaqueEventLoopTimerRef*> timers;
  int pump_depth = 0;
  std::atomic<EventTime> last_now{0};  // the latest time pumped
  // No timer is due before this time (minus infinity while a timer waits for its first pump):
  // a pump before it fires nothing and passes by the lock. Written under the lock, where a
  // timer is installed and at the end of each pump that looked at the timers.
  std::atomic<EventTime> first_due{std::numeric_limits<EventTime>::infinity()};
  bool purge_due = false;  // a timer was marked removed since the last purge
  OpaqueEventLoopTimerRef records[TIMER_CAPACITY];
  OpaqueEventLoopTimerRef* free_list = nullptr;
  bool over_capacity = false;

  Loop() {
    timers.reserve(TIMER_CAPACITY);
    for (std::size_t i = TIMER_CAPACITY; i-- > 0;) {
      records[i].pooled = true;
      records[i].next_free = free_list;
      free_list = &records[i];
    }
  }

  OpaqueEventLoopTimerRef* take_record() {
    if (OpaqueEventLoopTimerRef* t = free_list) {
      free_list = t->next_free;
      *t = OpaqueEventLoopTimerRef();
      t->pooled = true;
      over_capacity = false;
      return t;
    }
    if (!over_capacity) {
      over_capacity = true;
      std::fprintf(stderr, "Carbon stand-in: more than %zu event loop timers installed; the others allocate\n",
                   TIMER_CAPACITY);
    }
    return new OpaqueEventLoopTimerRef;
  }

  void give_back(OpaqueEventLoopTimerRef* t) {
    if (!t->pooled) {
      delete t;
      return;
    }
    *t = OpaqueEventLoopTimerRef();
    t->pooled = true;
    t->next_free = free_list;
    free_list = t;
  }
};

Loop& use_loop() {
  static Loop loop;
  return loop;
}

OpaqueEventLoopRef main_loop{0};

// In place, in order: a pump that removes nothing allocates nothing.
void purge(Loop& loop) {
  loop.purge_due = false;
  std::size_t kept = 0;
  for (OpaqueEventLoopTimerRef* t : loop.timers) {
    if (t->removed) {
      loop.give_back(t);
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
  OpaqueEventLoopTimerRef* t = loop.take_record();
  t->delay = inFireDelay > 0 ? inFireDelay : 0;
  t->interval = inInterval > 0 ? inInterval : 0;
  t->proc = inTimerProc;
  t->data = inTimerData;
  loop.timers.push_back(t);
  loop.first_due.store(-std::numeric_limits<EventTime>::infinity(), std::memory_order_release);
  *outTimer = t;
  return 0;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef inTimer) {
  Loop& loop = use_loop();
  std::lock_guard<std::recursive_mutex> lock(loop.mutex);
  for (OpaqueEventLoopTimerRef* t : loop.timers) {
    if (t == inTimer && !t->removed) {
      t->removed = true;
      loop.purge_due = true;
      if (loop.pump_depth == 0) purge(loop);
      return 0;
    }
  }
  return -50;
}

int zolt_event_loop_pump(EventTime now) {
  Loop& loop = use_loop();
  EventTime last = loop.last_now.load(std::memory_order_relaxed);
  while (now > last && !loop.last_now.compare_exchange_weak(last, now, std::memory_order_relaxed)) {
  }
  // A host pumps at each block: most pumps find nothing due.
  if (now < loop.first_due.load(std::memory_order_acquire)) return 0;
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
      loop.purge_due = true;
    }
    t->proc(t, t->data);
    ++nbr_fired;
  }
  --loop.pump_depth;
  if (loop.pump_depth == 0 && loop.purge_due) purge(loop);
  EventTime first = std::numeric_limits<EventTime>::infinity();
  for (const OpaqueEventLoopTimerRef* t : loop.timers) {
    if (t->removed) continue;
    if (std::isnan(t->next)) {
      first = -std::numeric_limits<EventTime>::infinity();
      break;
    }
    if (t->next < first) first = t->next;
  }
  loop.first_due.store(first, std::memory_order_release);
  return nbr_fired;
}

EventTime zolt_event_loop_last_time(void) {
  Loop& loop = use_loop();
  return loop.last_now.load(std::memory_order_relaxed);
}

int zolt_event_loop_nbr_timers(void) {
  Loop& loop = use_loop();
  std::lock_guard<std::recursive_mutex> lock(loop.mutex);
  int n = 0;
  for (OpaqueEventLoopTimerRef* t : loop.timers) n += t->removed ? 0 : 1;
  return n;
}

}  // extern "C"
