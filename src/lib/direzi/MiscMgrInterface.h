#pragma once

namespace direzi {

class EventListenerInterface;
class MessageInterface;

// One manager watching the value changes and messages of the controls whose default listeners
// point to it.
class MiscMgrInterface {
public:
  virtual ~MiscMgrInterface() = default;

  void set_listener(EventListenerInterface& listener) { _def_list_ptr = &listener; }
  EventListenerInterface* get_def_list_ptr() const { return _def_list_ptr; }

  virtual void misc_change_num_val(double val, int priority) = 0;
  virtual void misc_spy_message_pre(const MessageInterface& msg) = 0;
  virtual void misc_spy_message_post(const MessageInterface& msg) = 0;

private:
  EventListenerInterface* _def_list_ptr = nullptr;
};

}  // namespace direzi
