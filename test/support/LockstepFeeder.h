#pragma once
// A host thread that queues one change each time the main thread takes one, and waits for it:
// a queue the main thread drains is never empty while the feeder runs, however fast either side
// is. The main thread calls took_one() from its own hook (a host callback it hears the change
// through) to ask for the next change; the feeder stops after limit changes, so a drain that
// would follow it forever ends there too.
//
//   zolt::test::LockstepFeeder feed(4000, [&](long i) { queue_one_change_from_another_thread(i); });
//   feed.start();                 // queues the first change
//   ... main thread: drain; its hook calls feed.took_one() ...
//   feed.stop();

#include <atomic>
#include <functional>
#include <thread>

namespace zolt::test {

class LockstepFeeder {
public:
  LockstepFeeder(long limit, std::function<void(long)> push) : _limit(limit), _push(std::move(push)) {}
  LockstepFeeder(const LockstepFeeder&) = delete;
  LockstepFeeder& operator=(const LockstepFeeder&) = delete;
  ~LockstepFeeder() { stop(); }

  // Starts the thread and waits until it has queued its first change.
  void start() {
    _asked.store(1);
    _thread = std::thread([this]() {
      long served = 0;
      while (!_stop.load() && served < _limit) {
        if (_asked.load() > served) {
          _push(served);
          _served.store(++served);
        } else {
          std::this_thread::yield();
        }
      }
      _served.store(_limit);  // nothing more comes: no taker waits for it
    });
    while (_served.load() < 1) std::this_thread::yield();
  }

  // The main thread took a change: the next one is queued before this returns.
  void took_one() {
    ++_taken;
    const long want = _asked.fetch_add(1) + 1;
    while (_served.load() < want && _served.load() < _limit) std::this_thread::yield();
  }

  void stop() {
    _stop.store(true);
    if (_thread.joinable()) _thread.join();
  }

  long taken() const { return _taken; }
  long limit() const { return _limit; }

private:
  const long _limit;
  std::function<void(long)> _push;
  std::atomic<bool> _stop{false};
  std::atomic<long> _asked{0};
  std::atomic<long> _served{0};
  long _taken = 0;  // the main thread's alone
  std::thread _thread;
};

}  // namespace zolt::test
