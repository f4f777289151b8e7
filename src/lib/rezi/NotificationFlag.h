#pragma once

#include <atomic>

namespace rezi {

class NotifierInterface;

// Lowers a raised flag and tells whether it was raised. A lowered flag costs a plain load,
// not a locked exchange; a flag raised meanwhile is taken at the next call.
inline bool take_raised(std::atomic<bool>& flag, std::memory_order order = std::memory_order_acq_rel) {
  return flag.load(std::memory_order_relaxed) && flag.exchange(false, order);
}

// The subscriber of a notifier.
class NotifiedInterface {
public:
  virtual ~NotifiedInterface() = default;
  virtual void notify(NotifierInterface& source) = 0;
};

// Something that announces a change to one subscriber.
class NotifierInterface {
public:
  virtual ~NotifierInterface() = default;

  void set_notified(NotifiedInterface* notified) { _notified = notified; }
  NotifiedInterface* get_notified() const { return _notified; }
  void notify_change() {
    if (_notified != nullptr) _notified->notify(*this);
  }

private:
  NotifiedInterface* _notified = nullptr;
};

// A flag that a change raises and the DSP reads and clears at its next sub-block.
//
// It is set on whichever thread changes a parameter and cleared on the audio thread. Setting
// releases and reading acquires, so the values written before set() are seen by the reader
// that finds the flag up; reset() is an exchange, so the values read after it are never older
// than the reset (a change landing meanwhile raises the flag again and is taken next time).
class NotificationFlag : public NotifiedInterface {
public:
  NotificationFlag() = default;
  explicit NotificationFlag(bool state) : _state(state) {}
  ~NotificationFlag() override = default;

  void notify(NotifierInterface& /*source*/) override { set(); }

  void set() {
    _state.store(true, std::memory_order_release);
    do_set();
  }
  void reset() { take_raised(_state); }
  bool operator()() const { return get_state(); }
  bool get_state() const { return _state.load(std::memory_order_acquire); }

protected:
  virtual void do_set() {}

private:
  std::atomic<bool> _state{false};
};

// A flag that, when set, also notifies its own subscriber, so flags can be chained.
class NotificationFlagCascade : public NotificationFlag, public NotifierInterface {
public:
  NotificationFlagCascade() = default;
  explicit NotificationFlagCascade(bool state) : NotificationFlag(state) {}

protected:
  void do_set() override { notify_change(); }
};

}  // namespace rezi
