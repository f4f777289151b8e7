/*
 * Runs an LFO from a set of registered parameters and yields its value and depth block by block. A
 * parameter change only raises a flag, and a phase change only posts a request; advance takes both
 * at the next tick, then moves the fade-in ramp and the LFO and computes the output. A positive
 * trigger on the destination restarts the ramp and, with resync on, posts a phase request too.
 * init must come first, since the other methods use the parameter pointers and the time unit it
 * sets.
 */
#include "rezi/LfoModWrapper.h"

#include "basic/fnc.h"
#include "dsp/PowInt.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "rezi/PluginInternal.h"

namespace rezi {

namespace {

// Module kind and sign of each waveform id.
struct WfDrive {
  int kind;
  float sign;
};
// Indexed by waveform id. Ids 5 and 6 reuse kinds 3 and 4 with the sign reversed, which turns
// those waveforms upside down.
constexpr WfDrive WF_DRIVE[ParamLfoWf::NBR_WF] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                                                    {3, -1}, {4, -1}, {9, 1}, {6, 1}, {7, 1}};


}  // namespace

LfoModWrapper::LfoModWrapper() { _trig_dest.set_container(this); }

void LfoModWrapper::init(const std::string& base_name, int param_mask, PluginInternal& plugin, int index) {
  _time_unit_ptr = &plugin.get_time_unit();
  TimeUnit& tu = *_time_unit_ptr;
  const char* name = base_name.c_str();
  PluginInternal::ParamSPtr sp[3];
  _per_ptr = make_param<TimeParamPer>(sp[0]);
  _amt_ptr = make_param<ParamLfoDepth>(sp[1]);
  _wf_ptr = make_param<ParamLfoWf>(sp[2]);
  _per_ptr->init(1.0, index, name, tu);
  _amt_ptr->init(0.0, index, name);
  _wf_ptr->init(0.0, index, name);
  for (PluginInternal::ParamSPtr& p : sp) {
    plugin.register_param(p, -1);
    p->set_notified(this);
  }
  // Period, depth and waveform always exist; the parameters below are made only when their bit is
  // in param_mask, which is why later code tests their pointers for null.
  const auto add = [&](NormalizedParamInterface* p_ptr, PluginInternal::ParamSPtr sptr) {
    plugin.register_param(sptr, -1);
    p_ptr->set_notified(this);
  };
  PluginInternal::ParamSPtr extra;
  if ((param_mask & PARAM_SNH) != 0) {
    _snh_ptr = make_param<ParamLfoSh>(extra);
    _snh_ptr->init(0.0, index, name);
    add(_snh_ptr, extra);
  }
  if ((param_mask & PARAM_SMOOTH) != 0) {
    _smooth_ptr = make_param<ParamLfoSmooth>(extra);
    _smooth_ptr->init(0.0, index, name);
    add(_smooth_ptr, extra);
  }
  if ((param_mask & PARAM_RESYNC) != 0) {
    _resync_ptr = make_param<ParamLfoResync>(extra);
    _resync_ptr->init(1.0, index, name);
    add(_resync_ptr, extra);
  }
  if ((param_mask & PARAM_FADE_IN) != 0) {
    _fade_in_ptr = make_param<TimeParamFadeIn>(extra);
    _fade_in_ptr->init(0.0, index, name, tu);
    add(_fade_in_ptr, extra);
  }
  set_name(base_name);
  // The ramp grows by multiplication, so it has to start above zero or it would never rise.
  _ramp.set_start_level(0.001f);
}

void LfoModWrapper::set_name(const std::string& base_name) { _trig_dest.set_name(base_name + " LFO Trig Dest"); }

void LfoModWrapper::set_default_state() {
  _amt_ptr->set_val(0.0);
  _per_ptr->set_val(1.0);
  _wf_ptr->set_val(0.0);
  if (_snh_ptr != nullptr) _snh_ptr->set_val(0.0);
  if (_smooth_ptr != nullptr) _smooth_ptr->set_val(0.0);
  if (_resync_ptr != nullptr) _resync_ptr->set_val(1.0);
  if (_fade_in_ptr != nullptr) _fade_in_ptr->set_val(0.0);
  _amount = 0;
  update_time();
  _lfo.set_type(WF_DRIVE[ParamLfoWf::conv_val_to_wf(0)].kind);
  _lfo._smooth = 0;
  _lfo.update_smooth();
  _lfo._snh = 0;
  _lfo.update_snh();
  _lfo.set_variation(0, 0.0f);
  _lfo.set_variation(1, 0.0f);
  _lfo.clear_buffers();
  // Publishes the phase left by the reset, so readers need not wait for a tick to see it.
  _cur_phase.store(float(_lfo.get_phase()), std::memory_order_relaxed);
}

void LfoModWrapper::set_poly_mode(bool poly_flag) {
  MidiModParam* params[] = {_per_ptr, _amt_ptr, _wf_ptr, _snh_ptr, _smooth_ptr, _resync_ptr, _fade_in_ptr};
  for (MidiModParam* p : params) {
    if (p != nullptr) p->set_poly_mode(poly_flag);
  }
}

// The phase asked for is the LFO's phase from now on for whoever reads it back (a state saved
// or a program read before the audio thread has taken the request).
void LfoModWrapper::set_phase(float phase) { ask_phase(phase, PHASE_ASKED); }

void LfoModWrapper::set_shared_phase(float phase) { ask_phase(phase, PHASE_ASKED | PHASE_SHARED); }

void LfoModWrapper::ask_phase(float phase, std::uint8_t req) {
  _req_phase.store(phase, std::memory_order_relaxed);
  _cur_phase.store(phase, std::memory_order_relaxed);
  // Stored last with release order, so a thread that sees the request through an acquire read also
  // sees the phase written before it.
  _phase_req.store(req, std::memory_order_release);
}

float LfoModWrapper::get_cur_phase() const {
  // A pending request wins over _cur_phase, because a tick already under way may store its older
  // phase there after the request was posted.
  if (_phase_req.load(std::memory_order_acquire) != 0) return _req_phase.load(std::memory_order_relaxed);
  return _cur_phase.load(std::memory_order_relaxed);
}

bool LfoModWrapper::get_shared_phase(float& phase) const {
  if ((_phase_req.load(std::memory_order_acquire) & PHASE_SHARED) == 0) return false;
  phase = _req_phase.load(std::memory_order_relaxed);
  return true;
}

void LfoModWrapper::update_time() {
  const double per = _per_ptr->get_mod_val(-1);
  _lfo.set_period(float(_time_unit_ptr->convert_beats_to_time(per)));
  notify_change();
}

void LfoModWrapper::notify(NotifierInterface& /*source*/) {
  _param_changed_flag.store(true, std::memory_order_release);
  notify_change();
}

void LfoModWrapper::mod_value_changed(ModDest* /*dest_ptr*/) {
  if (!(read_trigger(_trig_dest) > 0)) return;
  const double old_level = _ramp._val;
  _ramp.restart();
  if (_resync_flag) {
    set_phase(_resync_phase);
    // With resync the phase moves, so the change is always told; without it, only a ramp that the
    // restart really moved counts as a change.
    notify_change();
  } else if (_ramp._val != old_level) {
    notify_change();
  }
}

void LfoModWrapper::take_params() {
  const float amt = float(_amt_ptr->get_mod_val(-1));
  _amount = amt;
  // A depth of zero rewinds the LFO, so it starts from phase 0 when the depth is raised again.
  if (amt == 0) _lfo.set_phase(0);
  const WfDrive& drive = WF_DRIVE[ParamLfoWf::conv_val_to_wf(_wf_ptr->get_mod_val(-1))];
  _sign = drive.sign;
  _lfo.set_type(drive.kind);
  if (_snh_ptr != nullptr) {
    _lfo._snh = float(_snh_ptr->get_mod_val(-1));
    _lfo.update_snh();
  }
  if (_smooth_ptr != nullptr) {
    _lfo._smooth = float(_smooth_ptr->get_mod_val(-1));
    _lfo.update_smooth();
  }
  if (_resync_ptr != nullptr) {
    const float r = float(_resync_ptr->get_mod_val(-1));
    // One parameter carries both the switch and the phase: below OFF_THRESHOLD its value is the
    // phase to restart at; otherwise resync is off and the last phase is kept unused.
    _resync_flag = double(r) < ParamLfoResync::OFF_THRESHOLD;
    if (_resync_flag) _resync_phase = r;
  }
  if (_fade_in_ptr != nullptr) {
    _ramp.set_ramp_time(float(_time_unit_ptr->convert_beats_to_time(_fade_in_ptr->get_mod_val(-1))));
  }
  update_time();
}

inline bool LfoModWrapper::advance(int nbr_spl, float& val, float& amount) {
  bool changed_flag = take_raised(_param_changed_flag);
  if (changed_flag) take_params();
  // The plain load spares an atomic exchange on ticks with no request. Coming after take_params, a
  // requested phase survives the rewind made there for a zero depth.
  if (_phase_req.load(std::memory_order_relaxed) != 0 && _phase_req.exchange(0, std::memory_order_acq_rel) != 0) {
    _lfo.set_phase(_req_phase.load(std::memory_order_relaxed));
    changed_flag = true;
  }
  // Below this depth the ramp and the LFO both stand still and the trigger destination is switched
  // off; the output is then recomputed only after a parameter or phase change.
  if (_amount >= 0.001f) {
    if (_ramp._val < 1.0) {
      // Covers the whole block in one step: from 0.5 with a factor of 1.01 and 64 samples the ramp
      // reaches about 0.945, and the next block would pass 1 and is held there.
      const double v = _ramp._val * dsp::pow_int_tpl<double>(_ramp._mul, nbr_spl);
      _ramp._val = v < 1.0 ? v : 1.0;
    }
    _lfo.tick(nbr_spl);
    // The destination's activity changes seldom: looked at here, before a call.
    if (!_trig_dest.is_active()) set_dest_active(_trig_dest, true);
    changed_flag = true;
  } else if (_trig_dest.is_active()) {
    set_dest_active(_trig_dest, false);
  }
  if (changed_flag) {
    // An LFO value of 0.5 with sign -1 and the ramp at 0.5 gives _val = -0.25; a depth of 0.4 then
    // makes _mod_val = -0.1. The val handed back does not include the depth, which is returned
    // beside it.
    _val = float(double(float(_lfo.get_val() * _sign)) * _ramp._val);
    _mod_val = _val * _amount;
  }
  _cur_phase.store(float(_lfo.get_phase()), std::memory_order_relaxed);
  val = _val;
  amount = _amount;
  return changed_flag;
}

void LfoModWrapper::do_tick(int nbr_spl, float& val, float& amount) {
  if (advance(nbr_spl, val, amount)) notify_change();
}

// Does the same step as do_tick but hands the change to the caller as its result, and passes the
// values to tick_probe whether or not they changed.
bool LfoModWrapper::tick_taking_change(int nbr_spl) {
  float val = 0.0f;
  float amount = 0.0f;
  const bool changed_flag = advance(nbr_spl, val, amount);
  tick_probe(nbr_spl, val, amount);
  return changed_flag;
}

}  // namespace rezi
