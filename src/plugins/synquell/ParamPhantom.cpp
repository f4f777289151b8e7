/*
 * Computes one voice's value of a modulated parameter, block after block. Once a master and a time
 * unit are bound, a full tick moves the inertia, envelope and LFO forward and takes in the MIDI
 * modulation of the voice's note; refresh() then gathers the base, LFO and envelope terms and
 * passes them to the derived class's compute_val(). Whatever alters an input sets the update flag
 * in _idle, which refresh() clears. The LFO and envelope settings are read for the current note,
 * so note_on() has to come before update_lfo() and update_adsr() for the new note's settings to
 * apply.
 */
#include "synquell/ParamPhantom.h"

#include <bit>
#include <cmath>
#include <typeinfo>

#include "dsp/AdsrRC.h"
#include "rezi/MidiModParam.h"
#include "rezi/ParamLfo.h"
#include "rezi/TimeUnit.h"
#include "synquell/FullFbtParamBase.h"

namespace {

// LFO module kind and polarity of each waveform of the LFO waveform parameter.
struct WfDrive {
  int kind;
  float polarity;
};
// The row is the waveform number given by conv_val_to_wf(), so the rows must keep the parameter's
// order. Rows 5 and 6 reuse kinds 3 and 4 with the sign turned round.
constexpr WfDrive WF_DRIVE[rezi::ParamLfoWf::NBR_WF] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                                                         {3, -1}, {4, -1}, {9, 1}, {6, 1}, {7, 1}};

constexpr double MAX_TIME_BEATS = 256;
constexpr float ENDLESS_SUSTAIN = 1999.0f;
constexpr float MIN_AMP_ENV_TIME = 0.0001f;

// NaN is tested first: every comparison with it is false, so it would otherwise pass through both
// bounds unchanged.
float clamp_base(float n) {
  if (std::isnan(n)) return 1.0f;
  return n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
}

double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Both valid flags are dropped so that neither the change count nor the terms of an earlier master
// can make a tick or a computation be skipped. If the derived hook throws, the three pointers go
// back to null and the exception goes on to the caller, so the copy is never left half bound.
void ParamPhantomBase::set_master_param(FullFbtParamBase& master, rezi::TimeUnit& time_unit) {
  _master_ptr = &master;
  _master_change_ptr = &master.use_change_count();
  _idle.seen_valid = false;
  _last_valid = false;
  _time_unit_ptr = &time_unit;
  try {
    // Comes after the pointers are set, because the overrides reach the main parameter through
    // _master_ptr.
    set_master_param_post();
  } catch (...) {
    _master_ptr = nullptr;
    _master_change_ptr = nullptr;
    _time_unit_ptr = nullptr;
    throw;
  }
}

void ParamPhantomBase::set_sample_freq(float fs) {
  _env.set_sample_freq(fs);
  _lfo.set_sample_freq(fs);
  _inertia.set_sample_freq(fs);
  _idle.gliding = _inertia._step != 0;
}

double ParamPhantomBase::to_seconds(double beats) const { return _time_unit_ptr->convert_beats_to_time(beats); }

bool ParamPhantomBase::note_on(int note, float velo) {
  if (note < -1 || note >= rezi::MidiModParam::NBR_KEYS) return false;
  _note = note;
  _idle.seen_valid = false;  // the new key may have another MIDI modulation
  // A voice with its own LFO starts each note at the restart phase; one that follows the master
  // keeps its phase.
  if (!_lfo_follow_flag) _lfo.set_phase(_lfo_restart_phase);
  if (_idle.env_active) {
    _env.note_on();
    _velo = velo;
  }
  // Marks the computation as pending, so that refresh() does it even under still-skip. The new
  // key's MIDI modulation is only read by the next tick, which cannot be idle because seen_valid
  // was cleared above.
  _idle.update = true;
  refresh();
  return true;
}

void ParamPhantomBase::tick_full(long nbr_spl) {
  // The count is read before the parameters: a change that arrives during this tick then leaves a
  // different count for the next one. Read afterwards, it could mark as seen a value that was not
  // used.
  _seen_change = _master_change_ptr->load(std::memory_order_acquire);
  _idle.seen_valid = true;
  const rezi::NormalizedParamInterface& main = _master_ptr->use_main_param();
  const float base = clamp_base(main.get_val_norm());
  if (base != _inertia._target) _inertia.set_val(base);
  if (_inertia._step != 0) {
    _inertia.tick(nbr_spl);
    // Set for the block in which the glide ends too, so that the final base value is computed.
    _idle.update = true;
  }
  _idle.gliding = _inertia._step != 0;
  if (_idle.env_active) _env.skip_block(nbr_spl);
  if (_idle.lfo_active) _lfo.tick(nbr_spl);
  const float midi = main.get_mod(_note);
  if (midi != _midi_mod) {
    _midi_mod = midi;
    _idle.update = true;
  }
  refresh();
}

// Ends the glide at its target at once; start, current value and step are set together so that the
// inertia has nothing left to run.
void ParamPhantomBase::kill_ramps() {
  _env.kill_ramps();
  _inertia._start = _inertia._target;
  _inertia._cur = _inertia._target;
  _inertia._step = 0;
  _idle.gliding = false;
  _idle.update = true;
  refresh();
}

void ParamPhantomBase::clear_buffers() {
  _idle.seen_valid = false;
  _lfo.clear_buffers();
  _env.clear_buffers();
  kill_ramps();
}

void ParamPhantomBase::refresh() {
  // Taken before the envelope and LFO set the flag below, to tell a change from outside from a
  // source that is merely running.
  const bool pending = _idle.update;
  float env = 0;
  if (_idle.env_active) {
    // Velocity scales the envelope by (velo - 1) * sens + 1: velocity 0.5 with sensitivity 0.6
    // gives 0.7, and sensitivity 0 gives 1 for any velocity.
    env = float(_env.get_val()) * ((_velo - 1) * _velo_sens + 1);
    _idle.update = true;
  }
  float lfo = 0;
  if (_idle.lfo_depth) {
    lfo = _lfo_follow_flag ? _master_ptr->use_lfo_wrapper()._val : _lfo.get_val() * _lfo_polarity;
    _idle.update = true;
  }
  if (_idle.update) {
    _idle.update = false;
    const float base = float(_inertia._cur);
    const std::uint32_t base_bits = std::bit_cast<std::uint32_t>(base);
    const std::uint32_t lfo_bits = std::bit_cast<std::uint32_t>(lfo);
    const std::uint32_t env_bits = std::bit_cast<std::uint32_t>(env);
    // Bits are compared, not floats, so that a NaN term equals itself. MIDI modulation needs no
    // place here, since a change of it sets the update flag and so arrives as pending.
    if (_still_skip && !pending && _last_valid && base_bits == _last_base && lfo_bits == _last_lfo
        && env_bits == _last_env) {
      return;  // the value it has
    }
    _last_valid = true;
    _last_base = base_bits;
    _last_lfo = lfo_bits;
    _last_env = env_bits;
    _val = compute_val(base, lfo, env);
    notify_change();
  }
}

void ParamPhantomBase::update_lfo() {
  const rezi::LfoModWrapper& w = _master_ptr->use_lfo_wrapper();
  _lfo.set_period(float(to_seconds(w._per_ptr->get_mod_val(_note))));

  const float depth = float(w._amt_ptr->get_mod_val(_note));
  // Needs the old depth, so it stands before the assignment: going from 0 to 0.5 restarts the LFO
  // at phase 0, going from 0.2 to 0.5 does not.
  if (_lfo_depth <= 0.001f && depth > 0.001f) _lfo.set_phase(0);
  _lfo_depth = depth;
  _idle.lfo_depth = _lfo_depth > 0;
  _idle.lfo_active = std::fabs(depth) > 0.001f;

  const WfDrive& drive = WF_DRIVE[rezi::ParamLfoWf::conv_val_to_wf(w._wf_ptr->get_mod_val(_note))];
  _lfo_polarity = drive.polarity;
  // Waveforms 3 and 5 share kind 3, so switching between them changes the polarity alone and
  // leaves the module's type untouched.
  if (drive.kind != _lfo.get_type()) _lfo.set_type(drive.kind);

  if (w._snh_ptr != nullptr) {
    const float snh = float(w._snh_ptr->get_mod_val(_note));
    if (snh != _lfo._snh) {
      _lfo._snh = snh;
      _lfo.update_snh();
    }
  }
  if (w._smooth_ptr != nullptr) {
    const float smooth = float(w._smooth_ptr->get_mod_val(_note));
    if (smooth != _lfo._smooth) {
      _lfo._smooth = smooth;
      _lfo.update_smooth();
    }
  }
  // One setting has two meanings: from OFF_THRESHOLD up the voice follows the master's LFO, below
  // it the value itself is the restart phase. An absent parameter counts as 1.
  const float r = w._resync_ptr != nullptr ? float(w._resync_ptr->get_mod_val(_note)) : 1.0f;
  _lfo_follow_flag = double(r) >= rezi::ParamLfoResync::OFF_THRESHOLD;
  if (!_lfo_follow_flag) _lfo_restart_phase = r;

  float phase = 0;
  if (_lfo_follow_flag && _master_ptr->get_pending_phase(phase)) _lfo.set_phase(phase);
  _idle.update = true;
}

void ParamPhantomBase::update_adsr() {
  const rezi::AdsrModWrapper& w = _master_ptr->use_adsr_wrapper();
  _env.set_attack_time(float(to_seconds(w._atk_ptr->get_mod_val(_note))));
  _env.set_decay_time(float(to_seconds(w._dcy_ptr->get_mod_val(_note))));
  const double sus = w._sus_time_ptr->get_mod_val(_note);
  // A setting of 256 beats or more gets the fixed 1999 whatever the tempo; 255 beats is still
  // converted to seconds.
  _env.set_sustain_time(sus >= MAX_TIME_BEATS ? ENDLESS_SUSTAIN : float(to_seconds(sus)));
  _env.set_sustain_level(float(w._sus_lvl_ptr->get_mod_val(_note)));
  _env.set_release_time(float(to_seconds(w._rls_ptr->get_mod_val(_note))));

  _env_amount = float(w._amt_ptr->get_mod_val(_note));
  const bool active_flag = std::fabs(_env_amount) > 0.001f;
  // An inactive envelope is no longer advanced, so it is cleared on the way out and does not
  // resume from an old state when the amount rises again.
  if (_idle.env_active && !active_flag) _env.clear_buffers();
  _idle.env_active = active_flag;
  _velo_sens = w._velo_ptr != nullptr ? float(w._velo_ptr->get_mod_val(_note)) : 1.0f;
  _idle.update = true;
}

void ParamPhantomBase::update_time() {
  // A virtual call: for ParamPhantomVca it sets the times of the voice's amplitude envelope
  // instead of _env.
  update_adsr();
  _idle.update = true;
}

void ParamPhantomBase::set_phase(float phase) {
  _lfo.set_phase(phase);
  _idle.update = true;
}

// The range is read once, at binding, and clamp_to_range() uses these copies from then on.
void ParamPhantomRanged::set_master_param_post() { _master_ptr->compute_min_max(_min_val, _max_val); }

template <int A, int B>
double ParamPhantomAdditive<A, B>::compute_val(float base, float lfo, float env) {
  const double v = _master_ptr->use_main_param().denormalize_val(base) + double(mod_sum(lfo, env)) * (double(A) / B);
  return clamp_to_range(v);
}

template <int A, int B>
double ParamPhantomMulExp<A, B>::compute_val(float base, float lfo, float env) {
  // The casts matter: 100 / 12 in integers would be 8 instead of 8.33. With A = 2 and B = 1, a
  // modulation of 0.5 gives x = 1 and doubles the base.
  const float x = mod_sum(lfo, env) * (float(A) / float(B));
  const double v = _master_ptr->use_main_param().denormalize_val(base) * double(dsp::fast_exp2(x));
  return clamp_to_range(v);
}

// The template bodies are in this file only, so a new ratio needs a line here and its extern
// counterpart in the header.
template class ParamPhantomAdditive<1, 1>;
template class ParamPhantomAdditive<50, 1>;
template class ParamPhantomMulExp<2, 1>;
template class ParamPhantomMulExp<100, 12>;

void ParamPhantomVca::update_adsr() {
  if (_amp_env_ptr == nullptr) return;
  const rezi::AdsrModWrapper& w = _master_ptr->use_adsr_wrapper();
  auto time = [this](const rezi::NormalizedParamInterface* p) {
    // No time goes below 0.0001 s, so a setting of zero still gives the envelope a positive
    // length.
    return std::fmax(float(to_seconds(p->get_mod_val(_note))), MIN_AMP_ENV_TIME);
  };
  _amp_env_ptr->set_attack_time(time(w._atk_ptr));
  _amp_env_ptr->set_decay_time(time(w._dcy_ptr));
  const double sus = w._sus_time_ptr->get_mod_val(_note);
  _amp_env_ptr->set_sustain_time(sus >= MAX_TIME_BEATS ? ENDLESS_SUSTAIN : time(w._sus_time_ptr));
  _amp_env_ptr->set_sustain_level(float(w._sus_lvl_ptr->get_mod_val(_note)));
  _amp_env_ptr->set_release_time(time(w._rls_ptr));
  _velo_amount = w._velo_ptr != nullptr ? w._velo_ptr->get_mod_val(_note) : 1.0;
  _idle.update = true;
}

double ParamPhantomVca::compute_val(float base, float lfo, float /*env*/) {
  // A modulation of 0.25 gives x = 1 and doubles the gain. The envelope term is left out because
  // those settings already shape the amplitude envelope.
  const float x = (lfo * _lfo_depth + _midi_mod) * 4.0f;
  const double v = _master_ptr->use_main_param().denormalize_val(base) * double(dsp::fast_exp2(x));
  return clamp(v, 0, 4);
}

void ParamPhantomSyncSpd::set_master_param_post() {
  // The reference form of the cast throws on a mismatch, so compute_val() can use the pointer
  // without a test.
  _midi_param_ptr = &dynamic_cast<rezi::MidiModParam&>(_master_ptr->use_main_param());
}

double ParamPhantomSyncSpd::compute_val(float base, float lfo, float env) {
  // The exponent is ln 256, so the curve is (256^a - 1) / 255: 0 gives 0, 0.5 gives about 0.059
  // and 1 gives 1.
  auto curve = [](double a) { return (std::exp(5.545177444479562 * a) - 1) / 255; };
  float k = _env_amount;
  float e = env;
  // The curve is not symmetric about zero (-1 would give about -0.004), so a negative amount is
  // made positive and its sign moved to the envelope.
  if (k < 0) {
    k = -k;
    e = -e;
  }
  // The stored modulation value of the note before the sensitivity, with the sensitivity's
  // sign taken into it.
  const float s = std::fabs(_midi_param_ptr->get_sensibility());
  const float q = s != 0 ? _midi_mod / s : 0.0f;
  const double r = curve(s) * q + (curve(_lfo_depth) * lfo + curve(k) * e);
  const double v = 2 * r + _master_ptr->use_main_param().denormalize_val(base);
  return clamp(v, -4, 4);
}
