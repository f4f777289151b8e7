/*
 * Scales a follower source by an amount parameter, once per tick. A change of the amount only
 * raises a flag; the tick takes the flag, reads the parameter again and then switches the
 * destination on or off.
 */
#include "rezi/EfModWrapper.h"

#include <cmath>

#include "rezi/PluginInternal.h"

namespace rezi {

EfModWrapper::EfModWrapper() { _dest.set_container(this); }

void EfModWrapper::init(const std::string& name, PluginInternal& plugin, int index) {
  PluginInternal::ParamSPtr sptr;
  _amt_ptr = make_param<ParamEfAmt>(sptr);
  _amt_ptr->init(0.0, index, name.c_str());
  plugin.register_param(sptr, -1);
  _amt_ptr->set_notified(this);
  _dest.set_name(name + " EF Mod Dest");
}

// Needs init to have run, since the amount parameter is created there; set_poly_mode can be called
// before it.
void EfModWrapper::set_default_state() {
  _amt_ptr->set_val(0.0);  // notifies this wrapper
}

void EfModWrapper::set_poly_mode(bool poly_flag) {
  if (_amt_ptr != nullptr) _amt_ptr->set_poly_mode(poly_flag);
}

void EfModWrapper::notify(NotifierInterface& /*source*/) { _amt_changed_flag.store(true, std::memory_order_release); }

void EfModWrapper::do_tick(int /*nbr_spl*/, float& val, float& amount) {
  bool changed_flag = false;
  if (take_raised(_amt_changed_flag)) {
    _amount = float(_amt_ptr->get_val());
    changed_flag = true;
  }
  // A NaN amount compares as neither, and counts as active.
  if (!(std::fabs(double(_amount)) <= double(0.001f))) {
    set_dest_active(_dest, true);
    _val = read_trigger(_dest);
    // A source value of 0.8 with an amount of 0.5 gives 0.4. While active, the listener is told at
    // each tick, as the source may have moved.
    _mod_val = _val * _amount;
    notify_change();
  } else {
    set_dest_active(_dest, false);
    // Both values must return to 0 here, or is_idle would never report rest after the amount is
    // turned down.
    _val = 0.0f;
    _mod_val = 0.0f;
    if (changed_flag) notify_change();
  }
  val = _val;
  // The amount goes out as it is even when inactive: 0.0005 leaves val at 0 but is still returned.
  amount = _amount;
}

}  // namespace rezi
