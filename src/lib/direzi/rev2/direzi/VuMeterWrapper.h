#pragma once

#include "direzi/ControlInterface.h"

namespace direzi {

// An invisible control that makes another control a meter: on each tick (its own timer while
// shown, or a Notify from the owner's timer) it sends custom event 0 to its listeners, which
// bring its value up to date, and hands a changed value to the wrapped control as a user change
// (priority 200).
class VuMeterWrapper : public ControlInterface {
public:
  VuMeterWrapper() = default;
  // Clears the built-in timer if it still runs, through the window, which must still exist.
  ~VuMeterWrapper() override;

  void set_control(ControlInterface& ctrl);
  void set_time_refresh(double t) { _refresh_time = float(t); }
  void select_built_in_timer(bool flag);
  void activate_vu();
  void deactivate_vu();
  int get_timer_id() const { return _timer_id; }

  void do_activate(bool flag) override;
  int redraw(Redraw&) override { return 0; }
  int notify(Notify& msg) override;
  int show_object(ShowObject& msg) override;

private:
  ControlInterface* _ctrl_ptr = nullptr;
  int _timer_id = -1;
  float _refresh_time = -1;
  bool _built_in_timer_flag = true;
  double _last_val = 0;
};

}  // namespace direzi
