#pragma once

#include "direzi/MessageHandlerInterface.h"

#include <set>
#include <vector>

namespace direzi {

// One repeating window timer shared by any number of handlers: every tick goes to every
// client, in address order.
class TimerMultiClient : public MessageHandlerInterface {
public:
  TimerMultiClient() = default;
  TimerMultiClient(const TimerMultiClient&) = delete;
  TimerMultiClient& operator=(const TimerMultiClient&) = delete;
  // Stops the timer, then forgets the clients; also from inside a tick.
  ~TimerMultiClient() override;

  int send_message(MessageInterface& msg) override;

  void add_client(MessageHandlerInterface& client) { _client_set.insert(&client); }
  void remove_client(MessageHandlerInterface& client) { _client_set.erase(&client); }
  void clear_list() { _client_set.clear(); }
  // Asks the owner (normally the window) for a timer of that period; a timer still running is
  // stopped first. Returns the owner's answer; on refusal no timer runs.
  int start(double period, MessageHandlerInterface& owner);
  void stop();
  int get_timer_id() const { return _timer_id; }

private:
  // One per tick in progress, innermost first: a client may delete the timer from inside its
  // tick, which then ends every tick in progress without touching the timer again.
  struct TickGuard {
    bool _alive_flag = true;
    TickGuard* _outer_ptr = nullptr;
  };
  void send_to(const std::vector<MessageHandlerInterface*>& clients, MessageInterface& msg, const TickGuard& guard);

  std::set<MessageHandlerInterface*> _client_set;
  TickGuard* _guard_ptr = nullptr;
  std::vector<MessageHandlerInterface*> _tick_list;  // the clients of the tick in progress
  bool _in_tick_flag = false;
  int _timer_id = -1;
  MessageHandlerInterface* _owner_ptr = nullptr;
};

}  // namespace direzi
