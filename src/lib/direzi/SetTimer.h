#pragma once

#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"
#include "direzi/MessageUp.h"

namespace direzi {

class MessageHandlerInterface;

// Asks the window for a repeating timer. The id is drawn at construction and also written into
// the caller's int, so that the sender knows it before sending.
class SetTimer : public MessageUp, public TimerMessage {
public:
  static constexpr MsgType TYPE = MsgType::SET_TIMER;
  MsgType get_type() const override { return TYPE; }
  // Process-wide source of timer ids: 1, 2, 3... never reused.
  class TimerIdGenerator {
  public:
    static TimerIdGenerator& get_instance() { return _instance; }
    int get_id() { return ++_counter; }

  private:
    static TimerIdGenerator _instance;
    int _counter = 0;
  };

  SetTimer(MessageHandlerInterface& target, float delay, int& id)
      : _target_ptr(&target), _delay(delay), _id(TimerIdGenerator::get_instance().get_id()) {
    id = _id;
  }

  MessageHandlerInterface& get_target() const { return *_target_ptr; }
  float get_delay() const { return _delay; }
  int get_id() const { return _id; }

private:
  MessageHandlerInterface* _target_ptr;
  float _delay;
  int _id;
};

inline SetTimer::TimerIdGenerator SetTimer::TimerIdGenerator::_instance;

class ClearTimer : public MessageUp, public TimerMessage {
public:
  static constexpr MsgType TYPE = MsgType::CLEAR_TIMER;
  MsgType get_type() const override { return TYPE; }
  explicit ClearTimer(int id) : _id(id) {}
  int get_id() const { return _id; }

private:
  int _id;
};

// One tick of a timer, sent directly to the handler registered for the id.
class Notify : public MessageDown, public TimerMessage {
public:
  static constexpr MsgType TYPE = MsgType::NOTIFY;
  MsgType get_type() const override { return TYPE; }
  Notify(int id, double time_stamp) : MessageDown(Rect(0, 0, 0, 0)), _id(id), _time_stamp(time_stamp) {}
  Notify(const Rect& dest_rect, int id, double time_stamp) : MessageDown(dest_rect), _id(id), _time_stamp(time_stamp) {}

  int get_id() const { return _id; }
  double get_time_stamp() const { return _time_stamp; }

private:
  int _id;
  double _time_stamp;
};

}  // namespace direzi
