#pragma once

#include <vector>

#include "rezi/MidiReceiverInterface.h"

namespace rezi {

// One queued event.
struct MidiSyncEvent {
  enum Type {
    Type_NOTE_ON = 0,
    Type_NOTE_OFF = 1,
    Type_VELO = 2,
    Type_PITCH_BEND = 3,
    Type_PROGRAM_CHANGE = 5,
    Type_CC = 7,
    Type_CHN_CMD = 8,
    Type_RESET = 9
  };
  int _type = Type_RESET;
  long _time_stamp = 0;
  int _channel = 0;
  int _i1 = 0;  // note, program, controller or message type
  int _i2 = 0;  // controller value or data 1
  int _i3 = 0;  // data 2
  float _f1 = 0;  // pitch, velocity, value or bend
  float _f2 = 0;  // second value
  float _f3 = 0;  // velocity of a note-on
  bool _flag = false;
};

class QueueTSClientInterface {
public:
  virtual ~QueueTSClientInterface() = default;
  virtual void signal_queue_overflow() = 0;
};

// A time-ordered queue of event pointers with a fixed capacity; equal stamps keep their arrival
// order. Entries before the read index are delivered already: an insert never goes below it, so
// an event queued while another is being delivered comes after that one.
template <class T, class TS>
class QueueTimeStamped {
public:
  explicit QueueTimeStamped(int capacity) : _capacity(capacity), _entries(std::size_t(capacity)) {}

  void set_client(QueueTSClientInterface& client) { _client = &client; }
  bool is_empty() const { return _read_index >= _count; }
  long get_nbr_pending() const { return _count - _read_index; }
  TS get_next_time_stamp() const { return _entries[std::size_t(_read_index)]._stamp; }
  // The object of pending entry i, 0 <= i < get_nbr_pending(), in delivery order.
  T* use_pending(long i) const { return _entries[std::size_t(_read_index + i)]._obj; }

  void insert(T* obj, TS stamp) {
    if (_count >= _capacity && _read_index > 0) {
      // Entries already delivered make room for the pending ones.
      for (long i = _read_index; i < _count; ++i) _entries[std::size_t(i - _read_index)] = _entries[std::size_t(i)];
      _count -= _read_index;
      _read_index = 0;
    }
    if (_count >= _capacity) {
      if (_client != nullptr) _client->signal_queue_overflow();
      return;
    }
    long pos = _count;
    if (stamp < _latest) {
      while (pos > _read_index && _entries[std::size_t(pos - 1)]._stamp > stamp) {
        _entries[std::size_t(pos)] = _entries[std::size_t(pos - 1)];
        --pos;
      }
    } else {
      _latest = stamp;
    }
    _entries[std::size_t(pos)] = Entry{obj, stamp};
    ++_count;
  }

  // Removes the earliest pending entry; the queue empties itself when the last one is taken.
  T* pop() {
    T* obj = _entries[std::size_t(_read_index)]._obj;
    ++_read_index;
    if (_read_index >= _count) {
      _count = 0;
      _read_index = 0;
      _latest = 0;
    }
    return obj;
  }

private:
  struct Entry {
    T* _obj = nullptr;
    TS _stamp = 0;
  };
  int _capacity;
  std::vector<Entry> _entries;
  QueueTSClientInterface* _client = nullptr;
  long _count = 0;
  TS _latest = 0;
  long _read_index = 0;
};

// Takes a block's MIDI events through the receiver interface, keeps them in time order and
// hands them, synchronously, to a chain of registered receivers when the render loop reaches
// their offset. A receiver that answers 2 stops the event. No allocation after construction.
template <int N>
class MidiReceiverAsync2Sync : public QueueTSClientInterface, public virtual MidiReceiverInterface {
public:
  MidiReceiverAsync2Sync() : _queue(N) {
    _queue.set_client(*this);
    _receivers.reserve(16);
  }
  ~MidiReceiverAsync2Sync() override = default;

  void signal_queue_overflow() override {}

  void register_receiver(MidiReceiverSyncInterface& receiver) { _receivers.push_back(&receiver); }
  void clear_receivers() { _receivers.clear(); }
  bool is_queue_empty() const { return _queue.is_empty(); }
  long get_next_time_stamp() const { return _queue.get_next_time_stamp(); }
  long get_position() const { return _position; }
  void advance_position(long nbr_frames) { _position += nbr_frames; }

  // Delivers every event due at or before the current position and answers the length of the
  // next sub-block: at most max_len and the frames remaining, cut at the next event.
  long prepare_sub_block(long nbr_remaining, long max_len) {
    long len = nbr_remaining < max_len ? nbr_remaining : max_len;
    while (!_queue.is_empty()) {
      const long d = _queue.get_next_time_stamp() - _position;
      if (d > 0) {
        if (d < len) len = d;
        break;
      }
      process_next_event();
    }
    return len;
  }

  // After the last sub-block: events stamped at or beyond the block's end arrive now.
  void end_block() {
    while (!_queue.is_empty()) process_next_event();
    _pool_index = 0;
    _position = 0;
  }

  void process_next_event() {
    deliver(*_queue.pop());
    settle_deferred();
  }

  void sync_midi_all_notes_off() {
    for (MidiReceiverSyncInterface* r : _receivers) {
      for (int chn = 0; chn < 16; ++chn) static_cast<MidiReceiverInterface&>(*r).do_send_midi_chn_cmd(chn, 11, 123, 0);
    }
  }

  void do_set_time_stamp(long t) override { _time_stamp = t < 0 ? 0 : t; }
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override {
    MidiSyncEvent& e = queue_event(MidiSyncEvent::Type_NOTE_ON, chn);
    e._i1 = note;
    e._f1 = pitch;
    e._f2 = second;
    e._f3 = velo;
    e._flag = flag;
    return 0;
  }
  int do_send_midi_note_off(int chn, int note, float velo) override {
    MidiSyncEvent& e = queue_event(MidiSyncEvent::Type_NOTE_OFF, chn);
    e._i1 = note;
    e._f1 = velo;
    return 0;
  }
  int do_send_midi_velo(int chn, int note, float velo) override {
    MidiSyncEvent& e = queue_event(MidiSyncEvent::Type_VELO, chn);
    e._i1 = note;
    e._f1 = velo;
    return 0;
  }
  int do_send_midi_pitch_bend(int chn, float bend) override {
    queue_event(MidiSyncEvent::Type_PITCH_BEND, chn)._f1 = bend;
    return 0;
  }
  int do_send_midi_program_change(int chn, long program) override {
    queue_event(MidiSyncEvent::Type_PROGRAM_CHANGE, chn)._i1 = int(program);
    return 0;
  }
  int do_send_midi_cc(int chn, int ctrl, int value) override {
    MidiSyncEvent& e = queue_event(MidiSyncEvent::Type_CC, chn);
    e._i1 = ctrl;
    e._i2 = value;
    return 0;
  }
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override {
    MidiSyncEvent& e = queue_event(MidiSyncEvent::Type_CHN_CMD, chn);
    e._i1 = type;
    e._i2 = data_1;
    e._i3 = data_2;
    return 0;
  }
  int do_send_midi_reset() override {
    queue_event(MidiSyncEvent::Type_RESET, 0);
    return 0;
  }

private:
  struct DeliveryScope {
    explicit DeliveryScope(int& depth) : _depth(depth) { ++_depth; }
    ~DeliveryScope() { --_depth; }
    int& _depth;
  };

  // Hands one event to the receivers in order, until one consumes it. The event is a copy: its
  // pool slot is free again once it left the queue, and receivers may queue events meanwhile.
  void deliver(const MidiSyncEvent ev) {
    if (ev._type < MidiSyncEvent::Type_NOTE_ON || ev._type > MidiSyncEvent::Type_RESET ||
        ev._type == 4 || ev._type == 6) {
      return;  // no delivery for this type
    }
    const DeliveryScope scope(_delivery_depth);
    for (MidiReceiverSyncInterface* r : _receivers) {
      MidiReceiverInterface& rcv = *r;
      int ret = 0;
      switch (ev._type) {
        case MidiSyncEvent::Type_NOTE_ON:
          ret = rcv.do_send_midi_note_on(ev._channel, ev._i1, ev._f1, ev._f2, ev._f3, ev._flag);
          break;
        case MidiSyncEvent::Type_NOTE_OFF:
          ret = rcv.do_send_midi_note_off(ev._channel, ev._i1, ev._f1);
          break;
        case MidiSyncEvent::Type_VELO:
          ret = rcv.do_send_midi_velo(ev._channel, ev._i1, ev._f1);
          break;
        case MidiSyncEvent::Type_PITCH_BEND:
          ret = rcv.do_send_midi_pitch_bend(ev._channel, ev._f1);
          break;
        case MidiSyncEvent::Type_PROGRAM_CHANGE:
          ret = rcv.do_send_midi_program_change(ev._channel, long(ev._i1));
          break;
        case MidiSyncEvent::Type_CC:
          ret = rcv.do_send_midi_cc(ev._channel, ev._i1, ev._i2);
          break;
        case MidiSyncEvent::Type_CHN_CMD:
          ret = rcv.do_send_midi_chn_cmd(ev._channel, ev._i1, ev._i2, ev._i3);
          break;
        default:
          ret = rcv.do_send_midi_reset();
          break;
      }
      if (ret == 2) break;
    }
  }

  // A pool slot that no pending event uses, or null.
  MidiSyncEvent* take_free_slot() {
    if (_pool_index < N) return &_pool[_pool_index++];
    bool used[N] = {};
    for (long i = 0; i < _queue.get_nbr_pending(); ++i) used[_queue.use_pending(i) - _pool] = true;
    for (int i = 0; i < N; ++i) {
      if (!used[i]) return &_pool[i];
    }
    return nullptr;
  }

  // Moves waiting events, oldest first, into the pool slots that delivered events freed. Every
  // queued event was therefore queued before every event still waiting.
  void fill_free_slots() {
    while (_nbr_deferred > 0) {
      MidiSyncEvent* slot = take_free_slot();
      if (slot == nullptr) return;
      *slot = _deferred[0];
      remove_deferred(0);
      _queue.insert(slot, slot->_time_stamp);
    }
  }

  // Once no delivery runs any more: the events that found the pool full during a delivery go
  // into the queue as slots become free; while none is, the earliest pending event (queued or
  // waiting, equal stamps in queuing order) is delivered early to make room.
  void settle_deferred() {
    if (_delivery_depth > 0) return;
    for (fill_free_slots(); _nbr_deferred > 0; fill_free_slots()) {
      long first = 0;
      for (long i = 1; i < _nbr_deferred; ++i) {
        if (_deferred[i]._time_stamp < _deferred[first]._time_stamp) first = i;
      }
      if (!_queue.is_empty() && _queue.get_next_time_stamp() <= _deferred[first]._time_stamp) {
        deliver(*_queue.pop());
      } else {
        const MidiSyncEvent ev = _deferred[first];
        remove_deferred(first);
        deliver(ev);
      }
    }
  }

  void remove_deferred(long index) {
    for (long i = index + 1; i < _nbr_deferred; ++i) _deferred[i - 1] = _deferred[i];
    --_nbr_deferred;
  }

  MidiSyncEvent& queue_event(int type, int chn) {
    MidiSyncEvent* slot = nullptr;
    bool queued = true;
    if (_delivery_depth > 0) {
      // Nothing may be delivered before every receiver had the current event: with the pool
      // full, the event waits beside the queue until the delivery is over.
      fill_free_slots();
      if (_nbr_deferred == 0) slot = take_free_slot();
      if (slot == nullptr) {
        queued = false;
        if (_nbr_deferred < N) {
          slot = &_deferred[_nbr_deferred++];
        } else {
          signal_queue_overflow();
          slot = &_dropped;  // more than twice the pool pending during a delivery: lost
        }
      }
    } else {
      if (_pool_index >= N) {
        // The pool is used up within one block: what is queued is delivered now, early.
        while (!_queue.is_empty()) process_next_event();
        _pool_index = 0;
      }
      slot = &_pool[_pool_index++];
    }
    MidiSyncEvent& e = *slot;
    e = MidiSyncEvent();
    e._type = type;
    e._channel = chn;
    e._time_stamp = _time_stamp;
    if (queued) _queue.insert(&e, _time_stamp);
    return e;
  }

  MidiSyncEvent _pool[N];
  QueueTimeStamped<MidiSyncEvent, long> _queue;
  long _pool_index = 0;
  MidiSyncEvent _deferred[N];  // queued during a delivery with the pool full, in queuing order
  long _nbr_deferred = 0;
  MidiSyncEvent _dropped;
  int _delivery_depth = 0;
  std::vector<MidiReceiverSyncInterface*> _receivers;
  long _time_stamp = 0;
  long _position = 0;
};

}  // namespace rezi
