#include "fourbrine/FullFourbParamBase.h"

#include <cmath>
#include <typeinfo>

#include "fourbrine/FourbModHostInterface.h"
#include "fourbrine/ParamBlock.h"
#include "rezi/ModChannel.h"
#include "rezi/PluginInternal.h"

namespace fourbrine {

namespace {

void settle(dsp::ParamInertia& inertia) {
  inertia._start = inertia._target;
  inertia._cur = inertia._target;
  inertia._step = 0;
}

}  // namespace

void FullFourbParamBase::init_base(const ParamSPtr& value_param, rezi::PluginInternal& plugin, int id_offset,
                                   rezi::ModChannelContainerInterface& ef_channels,
                                   rezi::ModChannelContainerInterface& event_channels) {
  FourbModHostInterface& host = dynamic_cast<FourbModHostInterface&>(plugin);
  const int id = id_offset + value_param->get_index();
  _ef_channels_ptr = &ef_channels;
  _event_channels_ptr = &event_channels;
  _time_unit_ptr = &plugin.get_time_unit();
  char prefix[128];
  value_param->get_name(prefix, sizeof(prefix));

  ParamSPtr adsr_src(_adsr_src_ptr = new ParamModXadsrSrc);
  ParamSPtr ef_src(_ef_src_ptr = new ParamModEfSrc);
  _value_param = value_param;
  _adsr_src_ptr->init(0.0, id, prefix);
  _ef_src_ptr->init(0.0, id, prefix);

  plugin.register_param(_value_param, -1);
  _lfo.init(prefix, LFO_PARAM_MASK, plugin, id);
  plugin.register_param(adsr_src, -1);
  _adsr.init(prefix, plugin, id, false);
  plugin.register_param(ef_src, -1);
  _ef.init(prefix, plugin, id);
  _ef._amt_ptr->set_notified(&_ef_amt_relay);

  _inertia.set_inertia_time(0);
  _inertia.set_val(float(_value_param->get_val()));

  plugin.register_lfo(static_cast<rezi::LfoParamBase&>(*this));
  plugin.register_tempo(static_cast<rezi::TempoParamBase&>(*this));

  _value_param->set_notified(this);
  _adsr_src_ptr->set_notified(&_sources_changed);
  _ef_src_ptr->set_notified(&_sources_changed);
  _lfo.set_notified(&_mod_changed);
  _adsr.set_notified(&_mod_changed);
  _ef.set_notified(&_mod_changed);

  host.register_fourb_param(_value_param.get(), this);
}

void FullFourbParamBase::set_sample_freq(float fs) {
  _lfo.use_lfo().set_sample_freq(fs);
  _lfo.use_ramp().set_sample_freq(fs);
  _adsr.use_env().set_sample_freq(fs);
  _inertia.set_sample_freq(fs);
  wake();
}

void FullFourbParamBase::clear_buffers() {
  settle(_inertia);
  _lfo.use_lfo().clear_buffers();
  _adsr.use_env().clear_buffers();
  _sources_changed.set();
  _mod_changed.set();
}

void FullFourbParamBase::set_default_state(double default_val) {
  _value_param->set_val(default_val);
  _adsr_src_ptr->set_val(0.0);
  _ef_src_ptr->set_val(0.0);
  _base_changed_flag.store(false, std::memory_order_relaxed);
  _inertia.set_val(float(_value_param->get_mod_val(-1)));
  _lfo.set_default_state();
  _ef.set_default_state();
  _adsr.set_default_state();
  update_time();
  clear_buffers();
}

void FullFourbParamBase::update_time() {
  _lfo.update_time();
  _adsr.update_time();
  wake();
}

void FullFourbParamBase::notify(rezi::NotifierInterface& source) {
  if (&source == static_cast<rezi::NotifierInterface*>(_value_param.get())) {
    _base_changed_flag.store(true, std::memory_order_release);
  }
  _dirty_flag.store(true, std::memory_order_release);
  wake();
  notify_change();
}

void FullFourbParamBase::route_sources() {
  rezi::ModChannel& event_chn = _event_channels_ptr->use_channel(int(_adsr_src_ptr->get_val()));
  rezi::ModChannel& ef_chn = _ef_channels_ptr->use_channel(int(_ef_src_ptr->get_val()));
  rezi::ModDest& ef_dest = _ef.use_dest(0);
  rezi::ModDest& adsr_dest = _adsr.use_dest(0);
  if (rezi::ModChannel* c = ef_dest.get_channel()) c->remove_dest(&ef_dest);
  if (rezi::ModChannel* c = adsr_dest.get_channel()) c->remove_dest(&adsr_dest);
  ef_chn.add_dest(&ef_dest);
  event_chn.add_dest(&adsr_dest);
}

bool FullFourbParamBase::tick_active(long nbr_spl, std::uint64_t pass) {
  // The sources', the base value's and the dirty flag are raised with the wake, never on this
  // thread in a tick: with no raise since the last tick, all three are down (see PASS_RAISED).
  const bool raised = pass != PASS_AWAKE;
  if (raised && _sources_changed.get_state()) {
    _sources_changed.reset();
    route_sources();
  }
  if (raised && rezi::take_raised(_base_changed_flag)) _inertia.set_val(float(_value_param->get_mod_val(-1)));
  _inertia.tick(nbr_spl);
  // A generator at rest would come out of its tick as it went in: its test is cheaper.
  // The changes the generators make as they tick are taken just below and wake nothing, so
  // that a running LFO leaves the resting values of the group at rest: the LFO's tick tells
  // its own, and the notices raised on this thread while the envelope, the follower or the
  // LFO's parameter change are ticked wake nothing (see WakingFlag).
  // The LFO's state first: a running one, the usual answer here, tells at once.
  bool changed = false;
  if (!(_lfo.is_state_quiet() && _lfo.get_pending_word() == 0)) {
    if (!_lfo.are_params_pending()) {
      changed = _lfo.tick_taking_change(int(nbr_spl));
    } else {
      _ticking_thread.store(std::this_thread::get_id(), std::memory_order_relaxed);
      changed = _lfo.tick_taking_change(int(nbr_spl));
      _ticking_thread.store(std::thread::id(), std::memory_order_relaxed);
    }
  }
  // Generators found at rest at the last tick with no raise since are at rest still (see
  // _gens_rest).
  const bool gens_idle = (_gens_rest && !raised) || are_gens_idle();
  _gens_rest = gens_idle;
  if (!gens_idle) {
    _ticking_thread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    if (!_adsr.is_idle()) _adsr.tick(int(nbr_spl));
    if (!_ef.is_idle()) _ef.tick(int(nbr_spl));
    _ticking_thread.store(std::thread::id(), std::memory_order_relaxed);
  }
  if (_mod_changed.get_state()) {
    _mod_changed.reset();
    changed = true;
  }
  // A change told already (a running LFO's, the usual one) needs no look at the base value.
  if (!changed && float(_inertia._cur) != float(get_result())) changed = true;
  // A change recomputes the result as a raised dirty flag does (which is taken either way).
  if ((raised && rezi::take_raised(_dirty_flag)) || changed) compute_val();
  if (_value_probe.get() != nullptr) _value_probe.tick(int(nbr_spl), get_norm_result(), 1.0f);
  if (changed) notify_change();
  // A probed value is fed at every tick.
  const bool awake = !is_idle() || is_probed();
  _wake.end_pass(awake ? 1 : 0);
  return awake;
}

}  // namespace fourbrine
