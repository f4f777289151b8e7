#include "direzi/TimerMultiClient.h"

#include "direzi/SetTimer.h"

#include <vector>

namespace direzi {

TimerMultiClient::~TimerMultiClient() {
  for (TickGuard* g = _guard_ptr; g != nullptr; g = g->_outer_ptr) g->_alive_flag = false;
  stop();
  _client_set.clear();
}

int TimerMultiClient::send_message(MessageInterface& msg) {
  // A client may detach itself from inside its tick: the tick goes to the clients of its start
  // that are still attached. Their list is kept from tick to tick, so that a tick allocates
  // nothing once the list has held as many clients; a tick sent from inside a tick takes a list
  // of its own.
  struct Scope {
    TimerMultiClient& tmc;
    TickGuard guard;
    const bool outer_flag;
    explicit Scope(TimerMultiClient& t) : tmc(t), outer_flag(!t._in_tick_flag) {
      guard._outer_ptr = tmc._guard_ptr;
      tmc._guard_ptr = &guard;
      tmc._in_tick_flag = true;
    }
    ~Scope() {
      if (!guard._alive_flag) return;  // the timer was deleted during the tick
      tmc._guard_ptr = guard._outer_ptr;
      if (outer_flag) tmc._in_tick_flag = false;
    }
  } scope(*this);
  if (!scope.outer_flag) {
    const std::vector<MessageHandlerInterface*> clients(_client_set.begin(), _client_set.end());
    send_to(clients, msg, scope.guard);
  } else {
    _tick_list.assign(_client_set.begin(), _client_set.end());
    send_to(_tick_list, msg, scope.guard);
  }
  return 0;
}

void TimerMultiClient::send_to(const std::vector<MessageHandlerInterface*>& clients, MessageInterface& msg,
                               const TickGuard& guard) {
  // The list may be the timer's own: once the timer is gone, neither it nor the list is read.
  for (std::size_t i = 0; guard._alive_flag && i < clients.size(); ++i) {
    MessageHandlerInterface* client_ptr = clients[i];
    if (_client_set.count(client_ptr) != 0) {
      client_ptr->send_message(msg);
    }
  }
}

int TimerMultiClient::start(double period, MessageHandlerInterface& owner) {
  // Starting again while running would leave the first platform timer ticking with no id to
  // stop it by.
  stop();
  _owner_ptr = &owner;
  int id = -1;
  SetTimer msg(*this, float(period), id);
  const int ret = owner.send_message(msg);
  if (ret == 0) {
    _timer_id = id;
  }
  return ret;
}

void TimerMultiClient::stop() {
  if (_timer_id >= 0 && _owner_ptr != nullptr) {
    ClearTimer msg(_timer_id);
    _owner_ptr->send_message(msg);
    _timer_id = -1;
  }
}

}  // namespace direzi
