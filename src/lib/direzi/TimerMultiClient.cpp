#include "direzi/TimerMultiClient.h"

#include "direzi/SetTimer.h"

#include <vector>

namespace direzi {

TimerMultiClient::~TimerMultiClient() {
  stop();
  _client_set.clear();
}

int TimerMultiClient::send_message(MessageInterface& msg) {
  // A client may detach itself from inside its tick: the tick goes to the clients of its start
  // that are still attached. Their list is kept from tick to tick, so that a tick allocates
  // nothing once the list has held as many clients; a tick sent from inside a tick takes a list
  // of its own.
  if (_in_tick_flag) {
    const std::vector<MessageHandlerInterface*> clients(_client_set.begin(), _client_set.end());
    send_to(clients, msg);
    return 0;
  }
  struct InTick {
    bool& flag;
    explicit InTick(bool& f) : flag(f) { flag = true; }
    ~InTick() { flag = false; }
  } in_tick(_in_tick_flag);
  _tick_list.assign(_client_set.begin(), _client_set.end());
  send_to(_tick_list, msg);
  return 0;
}

void TimerMultiClient::send_to(const std::vector<MessageHandlerInterface*>& clients, MessageInterface& msg) {
  for (MessageHandlerInterface* client_ptr : clients) {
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
