/*
 * Combines a smoothed base value with LFO, envelope and MIDI terms into one modulated value.
 * Changes arrive through notify(), which only raises flags; tick_full() takes them later, advances
 * the sources and calls the virtual update_val(), which gathers the terms with collect_mod() and
 * publishes the result with store_val(). init_base() must run before the calls that use the main
 * parameter, since it sets _main_param.
 */
#include "synquell/FullFbtParamBase.h"

#include <cmath>
#include <stdexcept>
#include <typeinfo>

#include "rezi/MidiModParam.h"
#include "rezi/ModChannel.h"
#include "rezi/PluginInternal.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FbtTessAlgoMgr.h"

namespace {

constexpr int LFO_PARAM_MASK =
    rezi::LfoModWrapper::PARAM_SNH | rezi::LfoModWrapper::PARAM_SMOOTH | rezi::LfoModWrapper::PARAM_RESYNC;

// Ends a glide at once: with the current value on the target and no step left, tick_full() no
// longer advances the inertia.
void jump_to_target(dsp::ParamInertia& inertia) {
  inertia._start = inertia._target;
  inertia._cur = inertia._target;
  inertia._step = 0;
}

}  // namespace

FullFbtParamBase::FullFbtParamBase() {
  _lfo_flag.set_notified(this);
  _adsr_flag.set_notified(this);
  _midi_flag.set_notified(this);
}

void FullFbtParamBase::init_base(const ParamSPtr& main_param, rezi::PluginInternal& plugin, int id_offset,
                                 rezi::ModChannel& channel) {
  FBTessalyDsp& dsp = dynamic_cast<FBTessalyDsp&>(plugin);
  if (main_param.is_null()) {
    throw std::logic_error("FullFbtParamBase::init_base(): no main parameter.");
  }
  const int mod_id = id_offset + main_param->get_index();
  _time_unit = &plugin.get_time_unit();
  char name[128];
  main_param->get_name(name, sizeof(name));
  _main_param = main_param;

  // Read before anything is registered, as the Index offsets count from here. Main parameter, LFO
  // and envelope must then register in this order to land on those offsets.
  _first_index = plugin.get_next_param_id();
  plugin.register_param(_main_param, -1);
  _lfo.init(name, LFO_PARAM_MASK, plugin, mod_id);
  _adsr.init(name, plugin, mod_id, true);
  channel.add_dest(&_adsr.use_dest(0));
  channel.add_dest(&_lfo.use_dest(0));

  _inertia.set_inertia_time(0);
  _inertia.set_val(_main_param->get_val_norm());

  plugin.register_lfo(static_cast<rezi::LfoParamBase&>(*this));
  plugin.register_tempo(static_cast<rezi::TempoParamBase&>(*this));

  _main_param->set_notified(this);
  _lfo.set_notified(&_lfo_flag);
  _adsr.set_notified(&_adsr_flag);
  if (auto* mm = dynamic_cast<rezi::MidiModParam*>(_main_param.get())) {
    mm->set_notified_for_mod_change(&_midi_flag);
  }
  dsp.register_fbt_param(_main_param.get(), this);

  // Keyboard-morph mutation moves LFO periods and envelope times between musical lengths and
  // the depths and amounts by their own steps; the other settings keep the generic rule.
  FbtTessAlgoMgr& tess = dsp.use_tess_algo_mgr();
  tess.setup_mutator_default_lfo_per(_first_index + Index_LFO_PER);
  tess.setup_mutator_default_lfo_amp(_first_index + Index_LFO_DEPTH);
  tess.setup_mutator_default_adsr_amp(_first_index + Index_ADSR_AMT);
  for (int k : {Index_ADSR_ATK, Index_ADSR_DCY, Index_ADSR_SUS_TIME, Index_ADSR_RLS}) {
    tess.setup_mutator_default_adsr_time(_first_index + k);
  }
}

void FullFbtParamBase::set_sample_freq(float fs) {
  _lfo.use_lfo().set_sample_freq(fs);
  _lfo.use_ramp().set_sample_freq(fs);
  _adsr.use_env().set_sample_freq(fs);
  _inertia.set_sample_freq(fs);
  raise_wake();
}

void FullFbtParamBase::set_wake(rezi::ParamWake* wake) {
  _wake = wake;
  _main_probe.set_wake(wake);
  _midi_probe.set_wake(wake);
  _lfo.set_probe_wake(wake);
  _adsr.set_probe_wake(wake);
  raise_wake();
}

void FullFbtParamBase::set_default_state(double default_val) {
  _main_param->set_val(default_val);
  // The next line takes the new value directly, so a change announced by set_val() is dropped here
  // instead of restarting the inertia at the next tick.
  _main_changed_flag.store(false, std::memory_order_relaxed);
  _inertia.set_val(_main_param->get_val_norm());
  _lfo.set_default_state();
  _adsr.set_default_state();
  update_time();
  clear_buffers();
}

void FullFbtParamBase::clear_buffers(bool settings_flag) {
  count_change();
  jump_to_target(_inertia);
  // The jump leaves no step behind, so without this flag the next tick would not learn that the
  // base value had moved.
  raise_update();
  _lfo.use_lfo().clear_buffers();
  _adsr.use_env().clear_buffers();
  if (settings_flag) {
    _lfo_flag.set();
    _adsr_flag.set();
  }
  _midi_flag.set();
  raise_wake();
}

void FullFbtParamBase::tick_full(long nbr_spl) {
  // A change taken here is recomputed (and the owner told) in this tick also when the
  // recomputation flag it raised went with an earlier tick: the notification raises the two
  // flags one after the other, and a tick between the two would otherwise leave the new value
  // untaken for good.
  bool main_changed = false;
  if (rezi::take_raised(_main_changed_flag, std::memory_order_acquire)) {
    _inertia.set_val(_main_param->get_val_norm());
    main_changed = true;
  }
  _lfo.tick(int(nbr_spl));
  _adsr.tick(int(nbr_spl));

  bool moved = false;
  // A glide moves the base without any notification, so it raises the recomputation flag itself;
  // the owner is told below, once the new value is stored.
  if (_inertia._step != 0) {
    _inertia.tick(nbr_spl);
    _update_flag.store(true, std::memory_order_relaxed);
    moved = true;
  }
  const bool update_raised = rezi::take_raised(_update_flag);
  if (update_raised || main_changed) {
    update_val();
    // Reset after update_val(), so that is_lfo_changed() and is_adsr_changed() stay true until the
    // value includes the change.
    _lfo_flag.reset();
    _adsr_flag.reset();
    _midi_flag.reset();
  }
  _main_probe.tick(int(nbr_spl), get_norm_val(), 1.0f);
  _midi_probe.tick(int(nbr_spl), get_midi_mod(), 1.0f);
  // raise_update() told the owner when it raised the flag, so a notice is due here just for a
  // glide or for a main change taken without that flag.
  if (moved || (main_changed && !update_raised)) notify_change();
  _state_quiet = _inertia._step == 0 && _lfo.is_state_quiet() && _adsr.is_state_quiet();
}

void FullFbtParamBase::collect_mod(float& lfo, float& env, float& midi) {
  lfo = _lfo._mod_val;
  env = _adsr._mod_val;
  midi = _main_param->get_mod(-1);
  _midi_mod.store(midi, std::memory_order_relaxed);
}

void FullFbtParamBase::store_val(double real, float norm) {
  _real_val.store(real, std::memory_order_relaxed);
  _norm_val.store(norm, std::memory_order_relaxed);
}

void FullFbtParamBase::update_val() {
  float l = 0;
  float e = 0;
  float m = 0;
  collect_mod(l, e, m);
  const float s = ((get_base_val() + l) + e) + m;
  // A base of 0.7 with terms 0.2, 0.3 and -0.1 sums to 1.1 and is stored as 1. NaN fails both
  // comparisons, so it has its own test and becomes 1 instead of reaching the main parameter's
  // curve.
  const float norm = (s > 1.0f || std::isnan(s)) ? 1.0f : (s < 0.0f ? 0.0f : s);
  store_val(_main_param->denormalize_val(norm), norm);
}

void FullFbtParamBase::update_time() {
  _lfo.update_time();
  _adsr.update_time();
}

void FullFbtParamBase::notify(rezi::NotifierInterface& source) {
  count_change();
  // The cast yields the address of the NotifierInterface part, which is what source refers to.
  // Other sources ask for a recomputation but leave the inertia alone.
  if (&source == static_cast<rezi::NotifierInterface*>(_main_param.get())) {
    _main_changed_flag.store(true, std::memory_order_release);
  }
  raise_update();
  raise_wake();
}

void FullFbtParamBase::set_phase(float phase) {
  count_change();
  _lfo.set_shared_phase(phase);
  raise_wake();
}

bool FullFbtParamBase::get_pending_phase(float& phase) const { return _lfo.get_shared_phase(phase); }

bool FullFbtParamBase::is_mod_active() const {
  // Adds amounts, not momentary outputs, so an LFO crossing zero still counts as active. Absolute
  // values keep opposite signs from cancelling: 0.3 and -0.3 give 0.6.
  const float sum = (std::fabs(_lfo._amount) + std::fabs(_adsr._amount)) + std::fabs(_main_param->get_mod(-1));
  return sum >= 0.001f;
}

void FullFbtParamBase::compute_min_max(double& min_val, double& max_val) const {
  const double d0 = _main_param->denormalize_val(0.0f);
  const double d1 = _main_param->denormalize_val(1.0f);
  // The curve may fall: end values of 10 and 2 give a minimum of 2 and a maximum of 10.
  min_val = d0 > d1 ? d1 : d0;
  max_val = d1 <= d0 ? d0 : d1;
}
