#pragma once

namespace direzi {

class ControlInterface;
class MessageInterface;

// What a control tells the plug-in side. Every call but set_ci comes while the control is busy,
// so a listener must not change that control's listener list from inside them.
class EventListenerInterface {
public:
  EventListenerInterface() = default;
  EventListenerInterface(const EventListenerInterface&) = default;
  EventListenerInterface& operator=(const EventListenerInterface&) = default;
  virtual ~EventListenerInterface() = default;

  virtual void activate() = 0;
  virtual void deactivate() = 0;
  virtual bool can_num_val_be_changed(int priority) = 0;
  virtual bool reserve_num_val(int priority) = 0;
  virtual void release_num_val(int priority) = 0;
  virtual double change_num_val(double val, int priority) = 0;
  virtual double change_num_val_user(double val, int priority) = 0;
  virtual double change_num_val_auto(double val, int priority) = 0;
  virtual void send_custom_event(long id, void* data_ptr) = 0;
  virtual double convert_norm_val_to_ctrl_pos(double val) = 0;
  virtual double convert_ctrl_pos_to_norm_val(double val) = 0;
  virtual void spy_message_pre(const MessageInterface& msg) = 0;
  virtual void spy_message_post(const MessageInterface& msg) = 0;
  virtual void set_ci(ControlInterface& ctrl) = 0;
  virtual ControlInterface* use_ci() const = 0;
};

}  // namespace direzi
