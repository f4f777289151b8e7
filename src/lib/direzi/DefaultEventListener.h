/*
 * Gives each listener call a neutral answer, so a derived listener overrides just what it needs.
 * Permissions are granted and values come back unchanged. The exceptions to doing nothing are
 * change_num_val and the two spy calls, which also reach the manager set by set_misc_mgr.
 */
#pragma once

#include "direzi/EventListenerInterface.h"

namespace direzi {

class MiscMgrInterface;

// The do-nothing listener that the plug-in's listeners derive from.
class DefaultEventListener : public EventListenerInterface {
public:
  void activate() override {}
  void deactivate() override {}
  bool can_num_val_be_changed(int) override { return true; }
  bool reserve_num_val(int) override { return true; }
  void release_num_val(int) override {}
  double change_num_val(double val, int priority) override;
  double change_num_val_user(double val, int) override { return val; }
  double change_num_val_auto(double val, int) override { return val; }
  void send_custom_event(long, void*) override {}
  // Identity in both directions: a subclass that overrides one conversion should override the
  // other as its inverse.
  double convert_norm_val_to_ctrl_pos(double val) override { return val; }
  double convert_ctrl_pos_to_norm_val(double val) override { return val; }
  void spy_message_pre(const MessageInterface& msg) override;
  void spy_message_post(const MessageInterface& msg) override;
  void set_ci(ControlInterface& ctrl) override { _ctrl_ptr = &ctrl; }
  ControlInterface* use_ci() const override { return _ctrl_ptr; }

  // Stores the manager and makes this listener its default one.
  virtual void set_misc_mgr(MiscMgrInterface& mgr);

private:
  // Null until set_ci is called, and use_ci hands that null on.
  ControlInterface* _ctrl_ptr = nullptr;
  MiscMgrInterface* _misc_mgr_ptr = nullptr;
};

}  // namespace direzi
