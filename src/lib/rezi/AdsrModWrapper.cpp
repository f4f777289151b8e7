/*
 * Runs a linear envelope as a modulation source, with its times set in beats. init() must come
 * first, because the other methods use the parameter pointers and the time unit it sets. Parameter
 * changes and triggers only raise atomic flags and pass on a change notice; do_tick() takes the
 * flags, updates the envelope, advances it by the block and gives out level and amount.
 */
#include "rezi/AdsrModWrapper.h"

#include <cmath>

#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "rezi/PluginInternal.h"

namespace rezi {

// Makes the trigger destination report to this object, which is how mod_value_changed() gets
// called.
AdsrModWrapper::AdsrModWrapper() { _trig_dest.set_container(this); }

void AdsrModWrapper::init(const std::string& base_name, PluginInternal& plugin, int index, bool velo_flag) {
  _time_unit_ptr = &plugin.get_time_unit();
  PluginInternal::ParamSPtr sp[7];
  _amt_ptr = make_param<ParamAdsrAmt>(sp[0]);
  _atk_ptr = make_param<TimeParamAtk>(sp[1]);
  _dcy_ptr = make_param<TimeParamDcy>(sp[2]);
  _sus_time_ptr = make_param<TimeParamSusTime>(sp[3]);
  _sus_lvl_ptr = make_param<ParamAdsrSusLvl>(sp[4]);
  _rls_ptr = make_param<TimeParamRls>(sp[5]);
  const char* name = base_name.c_str();
  _amt_ptr->init(0.0, index, name);
  _atk_ptr->init(0.0, index, name, *_time_unit_ptr);
  _dcy_ptr->init(0.0, index, name, *_time_unit_ptr);
  _sus_time_ptr->init(1.0, index, name, *_time_unit_ptr);
  _sus_lvl_ptr->init(1.0, index, name);
  _rls_ptr->init(0.0, index, name, *_time_unit_ptr);
  // The optional velocity parameter is registered after these six, so their order is the same with
  // or without it.
  for (int i = 0; i < 6; ++i) plugin.register_param(sp[i], -1);
  for (int i = 0; i < 6; ++i) sp[i]->set_notified(this);
  set_name(base_name);
  // Without the flag _velo_ptr stays null and _velo_sens keeps its initial 1, so the trigger value
  // scales the level fully.
  if (velo_flag) {
    _velo_ptr = make_param<ParamAdsrVelo>(sp[6]);
    _velo_ptr->init(0.0, index, name);
    plugin.register_param(sp[6], -1);
    sp[6]->set_notified(this);
  }
}

void AdsrModWrapper::set_name(const std::string& base_name) { _trig_dest.set_name(base_name + " ADSR Trig Dest"); }

void AdsrModWrapper::set_default_state() {
  _amt_ptr->set_val(0.0);
  _atk_ptr->set_val(0.0);
  _dcy_ptr->set_val(0.0);
  _sus_time_ptr->set_val(1.0);
  _sus_lvl_ptr->set_val(1.0);
  _rls_ptr->set_val(0.0);
  if (_velo_ptr != nullptr) _velo_ptr->set_val(1.0);
  notify_change();
}

void AdsrModWrapper::set_poly_mode(bool poly_flag) {
  MidiModParam* params[] = {_amt_ptr, _atk_ptr, _dcy_ptr, _sus_time_ptr, _sus_lvl_ptr, _rls_ptr, _velo_ptr};
  for (MidiModParam* p : params) {
    if (p != nullptr) p->set_poly_mode(poly_flag);
  }
}

// A sustain of 256 beats or more skips the conversion, so it stays endless at any tempo.
void AdsrModWrapper::update_time() {
  const double atk = _atk_ptr->get_mod_val(-1);
  const double dcy = _dcy_ptr->get_mod_val(-1);
  const double sus = _sus_time_ptr->get_mod_val(-1);
  const double rls = _rls_ptr->get_mod_val(-1);
  const TimeUnit& tu = *_time_unit_ptr;
  _env.set_attack_time(float(tu.convert_beats_to_time(atk)));
  _env.set_decay_time(float(tu.convert_beats_to_time(dcy)));
  _env.set_release_time(float(tu.convert_beats_to_time(rls)));
  // 1998 s or more is an endless sustain for the envelope.
  _env.set_sustain_time(sus >= 256 ? 1999.0f : float(tu.convert_beats_to_time(sus)));
  notify_change();
}

void AdsrModWrapper::notify(NotifierInterface& /*source*/) {
  _param_changed_flag.store(true, std::memory_order_release);
  notify_change();
}

// Triggers that arrive between two ticks merge into one, since a single flag records them.
void AdsrModWrapper::mod_value_changed(ModDest* /*dest_ptr*/) {
  _trig_changed_flag.store(true, std::memory_order_release);
  notify_change();
}

void AdsrModWrapper::do_tick(int nbr_spl, float& val, float& amount) {
  // Handled before the trigger, so a note starting in the same block already uses the new times,
  // sustain level and active state. The flag starts raised, so the first tick loads the
  // parameters.
  if (take_raised(_param_changed_flag)) {
    const float amt = float(_amt_ptr->get_mod_val(-1));
    _env.set_sustain_level(float(_sus_lvl_ptr->get_mod_val(-1)));
    if (_velo_ptr != nullptr) _velo_sens = float(_velo_ptr->get_mod_val(-1));
    update_time();
    _amount = amt;
    const bool active_flag = std::fabs(double(amt)) > double(0.001f);
    // Cleared only on the change from active to inactive, so a later return does not resume from
    // an old level.
    if (_active_flag && !active_flag) _env.clear_buffers();
    _active_flag = active_flag;
  }
  // The flag is taken even while inactive, so a trigger from that time cannot start a note once
  // the amount rises. Values from -0.5 to 0 do nothing.
  if (take_raised(_trig_changed_flag)) {
    const float trig = read_trigger(_trig_dest);
    if (_active_flag) {
      if (trig > 0) {
        _velo = trig;
        _env.note_on();
      } else if (trig < -0.5f) {
        _env.note_off();
      }
    }
  }
  float v = 0.0f;
  if (_active_flag) {
    _env.skip_block(nbr_spl);
    const float level = float(_env.get_val());
    // Sensitivity 0 ignores velocity and 1 applies it fully; velocity 0.5 at sensitivity 0.4
    // scales the level by -0.5 * 0.4 + 1 = 0.8.
    v = level * ((_velo - 1) * _velo_sens + 1);
  }
  set_dest_active(_trig_dest, _active_flag);
  // While inactive v is 0, which brings both stored outputs to the rest that is_state_quiet()
  // tests for.
  _val = v;
  _mod_val = v * _amount;
  if (_active_flag) notify_change();
  val = v;
  amount = _amount;
}

}  // namespace rezi
