/*
 * Drives display link callbacks from one thread per started link. CVDisplayLinkStart picks one of
 * two loops: a free one paced by the monotonic clock, or a stepped one that sleeps until
 * zolt_cv_display_link_step queues a time and then waits for that frame to finish. The link's
 * mutex guards its running state and step counters, and both loops let go of it around the
 * callback, so a callback can itself call functions that lock the link, such as CVDisplayLinkStop.
 */
#include "platform/corevideo/CoreVideo.h"

#include <time.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

constexpr int64_t NS_PER_S = 1000000000;
// Integer division gives 16666666 ns, so 60 periods fall 40 ns short of a second.
constexpr int64_t PERIOD_NS = NS_PER_S / 60;

std::atomic<bool> step_mode_flag{false};

int64_t monotonic_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * NS_PER_S + ts.tv_nsec;
}

CVTimeStamp stamp_of(int64_t ns) {
  CVTimeStamp t{};
  // One tick is a nanosecond, so video time and host time carry the same number; 1000000000 still
  // fits the 32-bit scale.
  t.videoTimeScale = int32_t(NS_PER_S);
  t.videoTime = ns;
  t.hostTime = uint64_t(ns);
  t.rateScalar = 1.0;
  t.videoRefreshPeriod = PERIOD_NS;
  t.flags = 3;  // video time and host time valid
  return t;
}

}  // namespace

struct __CVDisplayLink {
  std::mutex mutex;
  std::condition_variable cond;
  CVDisplayLinkOutputCallback callback = nullptr;
  void* context = nullptr;
  std::thread thread;
  bool running = false;
  bool stop_requested = false;
  bool step_mode = false;
  std::deque<int64_t> step_queue;
  uint64_t steps_done = 0;
  uint64_t steps_asked = 0;
  CVReturn last_result = kCVReturnSuccess;
  std::atomic<int64_t> last_ns{0};

  CVReturn frame(int64_t out_ns) {
    // The frame is announced one period ahead: for an output time of 500000000 ns, "now" is
    // 483333334.
    const CVTimeStamp now = stamp_of(out_ns - PERIOD_NS);
    const CVTimeStamp out = stamp_of(out_ns);
    CVOptionFlags flags_out = 0;
    // Stored before the callback runs, so zolt_cv_last_time called inside it gives the current
    // frame. Being atomic, it is read without the mutex.
    last_ns.store(out_ns);
    return callback != nullptr ? callback(this, &now, &out, 0, &flags_out, context) : kCVReturnSuccess;
  }

  void run_free() {
    int64_t next = monotonic_ns() + PERIOD_NS;
    std::unique_lock<std::mutex> lock(mutex);
    while (!stop_requested) {
      lock.unlock();
      frame(next);
      timespec ts{time_t(next / NS_PER_S), long(next % NS_PER_S)};
      // Sleeping to an absolute time keeps the callback's own duration from adding to the period.
      // A stop request does not cut this sleep short; it is seen when the loop next tests the
      // flag.
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
      next += PERIOD_NS;
      const int64_t now = monotonic_ns();
      // For example, if the next frame was due at 117 ms but it is already 150 ms, it is moved to
      // about 167 ms.
      if (next < now) next = now + PERIOD_NS;  // frames late are dropped, not caught up
      lock.lock();
    }
  }

  void run_steps() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      cond.wait(lock, [&] { return stop_requested || !step_queue.empty(); });
      // The queue is tested rather than the stop flag, so steps queued before a stop still run and
      // their waiting callers get a result.
      if (step_queue.empty()) break;
      const int64_t t = step_queue.front();
      step_queue.pop_front();
      lock.unlock();
      const CVReturn r = frame(t);
      lock.lock();
      last_result = r;
      ++steps_done;
      cond.notify_all();
    }
    steps_done = steps_asked;
    cond.notify_all();
  }
};

extern "C" {

CVReturn CVDisplayLinkCreateWithCGDisplay(CGDirectDisplayID, CVDisplayLinkRef* displayLinkOut) {
  if (displayLinkOut == nullptr) return kCVReturnInvalidArgument;
  *displayLinkOut = new __CVDisplayLink;
  return kCVReturnSuccess;
}

CVReturn CVDisplayLinkSetOutputCallback(CVDisplayLinkRef link, CVDisplayLinkOutputCallback callback, void* userInfo) {
  if (link == nullptr) return kCVReturnInvalidArgument;
  std::lock_guard<std::mutex> lock(link->mutex);
  link->callback = callback;
  link->context = userInfo;
  return kCVReturnSuccess;
}

CVReturn CVDisplayLinkStart(CVDisplayLinkRef link) {
  if (link == nullptr) return kCVReturnInvalidArgument;
  std::lock_guard<std::mutex> lock(link->mutex);
  if (link->running) return kCVReturnDisplayLinkAlreadyRunning;
  if (link->thread.joinable()) link->thread.join();  // a thread that ended itself
  link->running = true;
  link->stop_requested = false;
  // Copied once per start: changing the process-wide mode later does not affect a link that is
  // already running.
  link->step_mode = step_mode_flag.load();
  link->thread = std::thread([link] {
    if (link->step_mode) {
      link->run_steps();
    } else {
      link->run_free();
    }
  });
  return kCVReturnSuccess;
}

CVReturn CVDisplayLinkStop(CVDisplayLinkRef link) {
  if (link == nullptr) return kCVReturnInvalidArgument;
  std::thread t;
  {
    std::lock_guard<std::mutex> lock(link->mutex);
    if (!link->running) return kCVReturnSuccess;
    link->running = false;
    link->stop_requested = true;
    link->cond.notify_all();
    // A thread cannot join itself, so the handle stays in the link for a later start or release to
    // join.
    if (std::this_thread::get_id() == link->thread.get_id()) return kCVReturnSuccess;
    // The handle is moved out and joined after unlocking, because the loop needs this mutex to see
    // the stop request and end.
    t = std::move(link->thread);
  }
  t.join();
  return kCVReturnSuccess;
}

bool CVDisplayLinkIsRunning(CVDisplayLinkRef link) {
  if (link == nullptr) return false;
  std::lock_guard<std::mutex> lock(link->mutex);
  return link->running;
}

void CVDisplayLinkRelease(CVDisplayLinkRef link) {
  if (link == nullptr) return;
  CVDisplayLinkStop(link);
  // Catches a thread that stopped its own link: destroying a std::thread that is still joinable
  // would terminate the process.
  if (link->thread.joinable()) link->thread.join();
  delete link;
}

void zolt_cv_set_step_mode(bool flag) { step_mode_flag.store(flag); }

bool zolt_cv_is_step_mode(CVDisplayLinkRef link) {
  if (link == nullptr) return false;
  std::lock_guard<std::mutex> lock(link->mutex);
  return link->running && link->step_mode;
}

CVReturn zolt_cv_display_link_step(CVDisplayLinkRef link, double seconds) {
  if (link == nullptr) return kCVReturnInvalidArgument;
  std::unique_lock<std::mutex> lock(link->mutex);
  if (!link->running || !link->step_mode || std::this_thread::get_id() == link->thread.get_id()) {
    return kCVReturnDisplayLinkNotRunning;
  }
  link->step_queue.push_back(int64_t(seconds * double(NS_PER_S)));
  // Each caller waits for its own number: if 4 steps were asked before, this one is the 5th and
  // returns once 5 are done.
  const uint64_t target = ++link->steps_asked;
  link->cond.notify_all();
  link->cond.wait(lock, [&] { return link->steps_done >= target; });
  return link->last_result;
}

double zolt_cv_last_time(CVDisplayLinkRef link) {
  return link != nullptr ? double(link->last_ns.load()) / double(NS_PER_S) : 0.0;
}

}  // extern "C"
