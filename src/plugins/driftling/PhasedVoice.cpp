#include "driftling/PhasedVoice.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "basic/fnc.h"
#include "dsp/BasicMixing.h"
#include "dsp/Phase90IirOptNorm.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "dsp/SinCosFloat.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;

template <class P>
P* make(rezi::PluginInternal::ParamSPtr& sp) {
  auto* p = new P;
  sp = rezi::PluginInternal::ParamSPtr(p);
  return p;
}

// Lowers a raised flag and tells whether it was raised. A tick looks at ten of them, nearly
// always all down: the look is inline and only a raised flag's lowering is called.
[[gnu::noinline]] void lower_flag(rezi::NotificationFlag& flag) { flag.reset(); }

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

[[gnu::always_inline]] inline bool take_flag(rezi::NotificationFlag& flag) {
  if (!flag()) return false;
  lower_flag(flag);
  return true;
}

}  // namespace

double PhasedVoice::OutputClipper::operator()(double x) const {
  const double y = 0.686306 * x;
  return (std::exp(y) - std::exp(-y * (1 + std::exp(-0.75 * std::sqrt(std::fabs(y)))))) / (std::exp(y) + std::exp(-y));
}

PhasedVoice::PhasedVoice() {
  FdbkTable::init_coef();
  OutputTable::init_coef();
  for (rezi::NotificationFlagCascade* f : {&_flag_gain, &_flag_depth, &_flag_hold, &_flag_bw, &_flag_osc_phase}) {
    f->set_notified(&_flag_any);
  }
  for (dsp::Filter2p& f : _bp_arr) {
    f.set_type(dsp::Filter2p::Type_BP);
    f.update_eq();
  }
}

int PhasedVoice::init(int index, rezi::PluginInternal& plugin, SharedTempBuf& tmp) {
  _index = index;
  if (index != 0) _default_gain = 0;
  _time_unit_ptr = &plugin.get_time_unit();
  _tmp_ptr = &tmp;

  rezi::PluginInternal::ParamSPtr sp[10];
  _gain_ptr = make<ParamVoiceGain>(sp[0]);
  auto* pan = make<ParamVoicePan>(sp[1]);
  _depth_ptr = make<ParamVoiceDepth>(sp[2]);
  _hold_ptr = make<ParamVoiceOscHold>(sp[3]);
  auto* period = make<ParamVoiceOscRate>(sp[4]);
  auto* man_ph = make<ParamVoiceManPh>(sp[5]);
  auto* fdbk_lvl = make<ParamVoiceFdbkLvl>(sp[6]);
  auto* fdbk_col = make<ParamVoiceFdbkCol>(sp[7]);
  auto* freq = make<ParamVoiceFiltFreq>(sp[8]);
  _bw_ptr = make<ParamVoiceFiltBw>(sp[9]);
  _gain_ptr->init(_default_gain, 0, index);
  pan->init(0.0, 0, index);
  _depth_ptr->init(0.0, 0, index);
  _hold_ptr->init(0.0, 0, index);
  period->init(1.6, 0, index, *_time_unit_ptr);
  man_ph->init(0.0, 0, index);
  fdbk_lvl->init(0.0, 0, index);
  fdbk_col->init(0.0, 0, index);
  freq->init(640.0, 0, index);
  _bw_ptr->init(ParamVoiceFiltBw::MIN_VALUE, 0, index);

  plugin.register_param(sp[0], -1);
  _pan_lfo.init(sp[1], plugin, 100);
  plugin.register_param(sp[2], -1);
  plugin.register_param(sp[3], -1);
  _period_lfo.init(sp[4], plugin, 100);
  _man_ph_lfo.init(sp[5], plugin, 100);
  _fdbk_lvl_lfo.init(sp[6], plugin, 100);
  _fdbk_col_lfo.init(sp[7], plugin, 100);
  _freq_lfo.init(sp[8], plugin, 100);
  plugin.register_param(sp[9], -1);

  _gain_ptr->set_notified(&_flag_gain);
  _pan_lfo.set_notified(&_flag_pan);
  _depth_ptr->set_notified(&_flag_depth);
  _hold_ptr->set_notified(&_flag_hold);
  _period_lfo.set_notified(&_flag_period);
  _man_ph_lfo.set_notified(&_flag_man_ph);
  _fdbk_lvl_lfo.set_notified(&_flag_fdbk_lvl);
  _fdbk_col_lfo.set_notified(&_flag_fdbk_col);
  _freq_lfo.set_notified(&_flag_bp);
  _bw_ptr->set_notified(&_flag_bw);
  hear_outside(_pan_lfo, _outside[0]);
  hear_outside(_period_lfo, _outside[1]);
  hear_outside(_man_ph_lfo, _outside[2]);
  hear_outside(_fdbk_lvl_lfo, _outside[3]);
  hear_outside(_fdbk_col_lfo, _outside[4]);
  hear_outside(_freq_lfo, _outside[5]);

  _pan_lfo.set_inertia_time(0.05f);
  _period_lfo.set_inertia_time(0.05f);
  _man_ph_lfo.set_inertia_time(0.05f);
  _fdbk_lvl_lfo.set_inertia_time(0.05f);
  _fdbk_col_lfo.set_inertia_time(0.05f);
  _freq_lfo.set_inertia_time(0.05f);
  _pan_lfo.set_wake(&_flag_any);
  _period_lfo.set_wake(&_flag_any);
  _man_ph_lfo.set_wake(&_flag_any);
  _fdbk_lvl_lfo.set_wake(&_flag_any);
  _fdbk_col_lfo.set_wake(&_flag_any);
  _freq_lfo.set_wake(&_flag_any);
  _master_vol = 1.0f;
  create_phase_filters();
  init_phase_filters();
  init_bandpass_filters();
  return 0;
}

// Set after the LFO's own init, which makes it its parameters' subscriber.
template <class L>
void PhasedVoice::hear_outside(L& lfo, OutsideChange& relay) {
  relay.init(lfo, _flag_any);
  lfo.use_main().set_notified(&relay);
  lfo.use_period().set_notified(&relay);
  lfo.use_depth().set_notified(&relay);
  lfo.use_wf().set_notified(&relay);
}

void PhasedVoice::create_phase_filters() {
  _net_arr[0] = basic::SharedPtr<dsp::Phase90IirInterface>(new dsp::Phase90IirOptNorm<8>);
  _net_arr[1] = basic::SharedPtr<dsp::Phase90IirInterface>(new dsp::Phase90IirOptNorm<16>);
  _net_arr[2] = basic::SharedPtr<dsp::Phase90IirInterface>(new dsp::Phase90IirOptNorm<32>);
}

void PhasedVoice::init_phase_filters() {
  static const double DESIGN[NBR_NETWORKS][2] = {{40, 0.001}, {60, 0.00005}, {130, 0.00005}};
  std::vector<double> coefs;
  for (int k = 0; k < NBR_NETWORKS; ++k) {
    dsp::PolyphaseIir2Designer::compute_coefs(coefs, DESIGN[k][0], DESIGN[k][1]);
    _net_arr[k]->set_coefs(coefs);
  }
  _network_index = 0;
  _net_ptr = _net_arr[0].get();
}

void PhasedVoice::init_bandpass_filters() {
  _bp_q = float(_bw_ptr->get_val());
  _bp_freq = float(_freq_lfo.get_val());
  _bp_q_old = _bp_q;
  _bp_freq_old = _bp_freq;
  for (dsp::Filter2p& f : _bp_arr) {
    f.set_type(dsp::Filter2p::Type_BP);
    f.set_shape_a(1.0f);
    f.set_freq(_bp_freq);
    f.set_shape_b(_bp_q);
    f.update_eq();
  }
}

void PhasedVoice::set_sample_freq(float fs) {
  _at_rest = false;
  _steady = false;
  _sample_freq = fs;
  _net_fade.set_len(long(0.02f * fs));
  _net_fade.stop();
  _bp_fade.set_len(long(0.02f * fs));
  _bp_fade.stop();
  _start_fade.set_len(long(0.02f * fs));
  _start_fade.stop();
  _phase_fade.set_len(long(0.02f * fs));
  _phase_fade.stop();
  _pan_lfo.set_sample_freq(fs);
  _period_lfo.set_sample_freq(fs);
  _man_ph_lfo.set_sample_freq(fs);
  _fdbk_lvl_lfo.set_sample_freq(fs);
  _fdbk_col_lfo.set_sample_freq(fs);
  _freq_lfo.set_sample_freq(fs);
  _osc.set_sample_freq(fs);
  for (dsp::Filter2p& f : _bp_arr) {
    f.set_sample_freq(fs);
    f.update_eq();
  }
  _bp_dirty = true;
  _bp_q = float(_bw_ptr->get_val());
  _bp_freq = float(_freq_lfo.get_val());
  _bp_on = ParamVoiceFiltBw::is_on(_bp_q);
  _bp_off = !_bp_on;
}

void PhasedVoice::set_default_state() {
  _gain_ptr->set_val(_default_gain);
  _pan_lfo.set_default_state(0.0);
  _depth_ptr->set_val(0.0);
  _hold_ptr->set_val(0.0);
  _period_lfo.set_default_state(1.6);
  _man_ph_lfo.set_default_state(0.0);
  _fdbk_lvl_lfo.set_default_state(0.0);
  _fdbk_col_lfo.set_default_state(0.0);
  _freq_lfo.set_default_state(640.0);
  _bw_ptr->set_val(ParamVoiceFiltBw::MIN_VALUE);
}

void PhasedVoice::clear_buffers() {
  _at_rest = false;
  // The LFOs start again and raise their flags: the whole tick takes them.
  _flag_any.set();
  _pan_lfo.clear_buffers();
  _period_lfo.clear_buffers();
  _man_ph_lfo.clear_buffers();
  _fdbk_lvl_lfo.clear_buffers();
  _fdbk_col_lfo.clear_buffers();
  _freq_lfo.clear_buffers();
  _colour_osc._x = 1;
  _colour_osc._y = 0;
  _colour_osc._c = 1;
  _colour_osc._s = 0;
  for (auto& net : _net_arr) net->clear_buffers();
  _net_fade.stop();
  _net_fresh = true;
  _bp_fade.stop();
  _start_fade.stop();
  _phase_fade.stop();
  _resting = false;
  _fdbk = 0;
  update_fdbk_color();
  _colour_old = _colour;
  _olds_stale = true;
  calculate_pan_matrix();
  _mat_old = _mat;
}

void PhasedVoice::set_master_vol(float vol) {
  _master_vol = vol;
  _mat_dirty = true;
  _flag_any.set();
  _at_rest = false;
}

void PhasedVoice::report_tempo_change() {
  // The LFOs' periods change with it, resting or not: the whole tick takes it.
  _flag_any.set();
  _flag_pan.set();
  _flag_period.set();
  _flag_man_ph.set();
  _flag_fdbk_lvl.set();
  _flag_fdbk_col.set();
  _flag_bp.set();
}

void PhasedVoice::set_osc_phase(float phase) {
  _osc_phase_req.store(phase, std::memory_order_relaxed);
  _osc_phase_pub.store(phase, std::memory_order_relaxed);
  _flag_osc_phase.set();
}

void PhasedVoice::update_fdbk_color() {
  const double a = TWO_PI * double(_colour);
  _colour_cos = float(std::cos(a));
  _colour_sin = float(std::sin(a));
}

void PhasedVoice::calculate_pan_matrix() {
  _mat_still = false;
  _steady = false;
  _lvl_ramp = false;
  const float v = _master_vol;
  const float b = v * _pan;
  const float c = b > 0 ? b : 0;
  _mat.l_to_l = v - c;
  _mat.l_to_r = c;
  _mat.r_to_l = c - b;
  _mat.r_to_r = v - (c - b);
}

namespace {

// gain_modifier, inline in the band-pass change's chunks (a call each).
[[gnu::always_inline]] inline double bp_gain_modifier(double gain, double freq, double q) {
  const double l = std::log(freq * 0.025) * 0.18033688011112042;
  return gain * (1 + q * l) * (1 + l) / (1 + q * l / (2 * ParamVoiceFiltBw::MAX_VALUE));
}

}  // namespace

double PhasedVoice::gain_modifier(double gain, double freq, double q) { return bp_gain_modifier(gain, freq, q); }

// The level a band-pass change starts at is, nearly always, the one the last change ended at:
// the same three values give it again without the logarithm. The tests' whole path computes it.
// Inline in shape_bandpass, its one caller, as is keep_bp_end_level.
[[gnu::always_inline]] inline double PhasedVoice::bp_start_level(double gain, double freq, double q) const {
  const std::uint64_t key[3] = {std::bit_cast<std::uint64_t>(gain), std::bit_cast<std::uint64_t>(freq),
                                std::bit_cast<std::uint64_t>(q)};
  if (!_full_blocks && _bp_lvl_valid && key[0] == _bp_lvl_key[0] && key[1] == _bp_lvl_key[1] &&
      key[2] == _bp_lvl_key[2]) {
    return _bp_lvl;
  }
  return gain_modifier(gain, freq, q);
}

[[gnu::always_inline]] inline void PhasedVoice::keep_bp_end_level(double gain, double freq, double q, double lvl) {
  _bp_lvl_key[0] = std::bit_cast<std::uint64_t>(gain);
  _bp_lvl_key[1] = std::bit_cast<std::uint64_t>(freq);
  _bp_lvl_key[2] = std::bit_cast<std::uint64_t>(q);
  _bp_lvl = lvl;
  _bp_lvl_valid = true;
}

// Both band-passes always share type, width, rate and frequency: the second takes the first's
// equations rather than designing them again (the tests' whole path designs each). Every design
// of the first writes the prototype of its width (the type and Shape A never change): a width
// that stands still (as under a moving frequency) finds the prototype, the second's copy as well,
// as it would write it, and only maps it again, its prewarp's tangent from the last one near
// (_bp_prewarp).
// Inline in shape_bandpass, its one caller.
[[gnu::always_inline]] inline void PhasedVoice::set_bandpass_eq(float q, float f) {
  const bool q_still = same_bits(q, _bp_arr[0].get_shape_b()) && !_full_blocks;
  for (dsp::Filter2p& bp : _bp_arr) {
    bp.set_shape_b(q);
    bp.set_freq(f);
  }
  dsp::BiquadS& from = _bp_arr[0].use_filter();
  dsp::BiquadS& to = _bp_arr[1].use_filter();
  if (q_still) {
    _bp_prewarp.map(from);
  } else {
    _bp_arr[0].update_eq();
    if (_full_blocks) {
      _bp_arr[1].update_eq();
      return;
    }
    std::copy_n(from.use_s_eq_b(), 3, to.use_s_eq_b());
    std::copy_n(from.use_s_eq_a(), 3, to.use_s_eq_a());
  }
  std::copy_n(from.use_z_eq_b(), 3, to.use_z_eq_b());
  std::copy_n(from.use_z_eq_a(), 3, to.use_z_eq_a());
}

[[gnu::always_inline]] inline bool PhasedVoice::moves_in_one_chunk(long nbr_spl) const {
  return nbr_spl <= BP_CHUNK && same_bits(_bp_q_old, _bp_q) && same_bits(_bp_q, _bp_arr[0].get_shape_b()) &&
         !_full_blocks;
}

// The first band-pass's prototype mapped again at f and written into both (see
// set_bandpass_eq), their Q standing. Inline in move_bandpass, its one caller.
[[gnu::always_inline]] inline void PhasedVoice::map_bandpass_pair(float f) {
  dsp::BiquadS& from = _bp_arr[0].use_filter();
  dsp::BiquadS& to = _bp_arr[1].use_filter();
  from.set_freq(f);
  to.set_freq(f);
  _bp_prewarp.map(from);
  std::copy_n(from.use_z_eq_b(), 3, to.use_z_eq_b());
  std::copy_n(from.use_z_eq_a(), 3, to.use_z_eq_a());
}

void PhasedVoice::tick_changes(long nbr_spl) {
  // Lowered first: whatever is raised from here on is taken at the next tick.
  _flag_any.reset();
  _steady = false;
  ++_nbr_whole_ticks;
  _pan_lfo.tick(nbr_spl);
  _period_lfo.tick(nbr_spl);
  _man_ph_lfo.tick(nbr_spl);
  _fdbk_lvl_lfo.tick(nbr_spl);
  _fdbk_col_lfo.tick(nbr_spl);
  _freq_lfo.tick(nbr_spl);

  if (take_flag(_flag_gain)) {
    _gain = float(_gain_ptr->get_val());
    _gain_zero = std::fabs(_gain) < 1e-9f;
  }
  if (take_flag(_flag_pan)) take_pan();
  if (take_flag(_flag_depth)) {
    // A value outside the three modes (a product's own table, a future layout) takes the
    // nearest network.
    const int idx = basic::round_int(_depth_ptr->get_val());
    const int net = idx < 0 ? 0 : (idx >= NBR_NETWORKS ? NBR_NETWORKS - 1 : idx);
    if (net != _network_index) {
      _old_net_ptr = _net_ptr;
      _network_index = net;
      _net_ptr = _net_arr[_network_index].get();
      _net_ptr->clear_buffers();
      if (!_net_fresh) _net_fade.start();
    }
  }
  const bool phase_loaded = take_flag(_flag_osc_phase);
  if (phase_loaded) _osc_phase = _osc_phase_req.load(std::memory_order_relaxed);
  bool hold_changed = false;
  if (take_flag(_flag_hold)) {
    _hold_flag = basic::round_int(_hold_ptr->get_val()) == 1;
    _freq_dirty = true;
    hold_changed = true;
  }
  if (take_flag(_flag_man_ph)) take_man_phase();
  if (take_flag(_flag_period)) take_period();
  if (take_flag(_flag_fdbk_lvl)) take_fdbk_lvl();
  if (take_flag(_flag_fdbk_col)) take_fdbk_col();
  // Both taken: neither is left raised for the next tick.
  const bool freq_raised = take_flag(_flag_bp);
  if (take_flag(_flag_bw) || freq_raised) take_bandpass();
  if (_mat_dirty) {
    _mat_dirty = false;
    calculate_pan_matrix();
  }
  if (phase_loaded && _hold_flag) {
    const double jump = double(_osc_phase) - _phase_acc;
    if (jump != 0 && !_net_fresh) {
      _phase_jump = jump;
      _phase_fade.start();
    }
    _phase_acc = _osc_phase;
  } else if (phase_loaded || hold_changed) {
    _osc_phase = float(_phase_acc);
    _osc_phase_old = _osc_phase;
  }
  // The only tick that moves the phase publishes it.
  _osc_phase_pub.store(_osc_phase, std::memory_order_relaxed);
  _lfo_running = find_running_lfos(LFO_ALL);
  _olds_stale = true;
  if (_full_ticks) _flag_any.set();
}

// Nothing raised from outside: only the running LFOs can have raised their flags, and a
// resting one has nothing to do at its tick. Each change touches values of its own, so the
// order of the LFOs does not matter.
// Inline in tick_lfos: the LFO ticked and what it gives taken; its bit if it still runs. Its
// tick raises no flag for the change it makes (taken here at once): the flag, raised by a change
// of the LFO's parameters on its way (see OutsideChange), is taken as well. The voice hears of
// every change of the LFO's parameters and of every phase asked for (OutsideChange, the wake),
// which raise the change flag: while it is down nothing is pending, and the tick does not look
// (FullLfoParam::tick_quiet_unraised).
// With SAME_SKIPS, a tick that leaves the value as it was (a pan held at a side, a level at its
// limit: the Modifier clamps what the LFO adds) is no move: the take would only set what it
// set before (the pan matrix worked out again to the same, its mix ramped from it to itself).
// With QUICK, the tick where it is quick alone (FullLfoParam::tick_quick_unraised), its flag down:
// 0 where it is not (nothing changed), the bit where it ran (the LFO still running).
template <bool SAME_SKIPS, bool QUICK, class L>
[[gnu::always_inline]] inline unsigned PhasedVoice::run_lfo(unsigned bit, L& lfo, rezi::NotificationFlag& flag,
                                                            void (PhasedVoice::*take)(), long nbr_spl) {
  if constexpr (QUICK) {
    if (flag()) return 0u;
    const double before = lfo.get_val();
    if (!lfo.tick_quick_unraised(nbr_spl)) return 0u;
    if (!SAME_SKIPS || !same_bits(lfo.get_val(), before)) (this->*take)();
    return bit;
  } else {
    bool moved;
    if constexpr (SAME_SKIPS) {
      const double before = lfo.get_val();
      moved = lfo.tick_quiet_unraised(nbr_spl) && !same_bits(lfo.get_val(), before);
    } else {
      moved = lfo.tick_quiet_unraised(nbr_spl);
    }
    if (take_flag(flag) || moved) (this->*take)();
    return lfo.is_resting() ? 0u : bit;
  }
}

// run_lfo for the LFO of bit BIT (one of the LFO_ bits). Inline in tick_lfos and tick_one_lfo.
template <unsigned BIT, bool QUICK>
[[gnu::always_inline]] inline unsigned PhasedVoice::run_lfo_bit(long nbr_spl) {
  if constexpr (BIT == LFO_PAN) {
    return run_lfo<true, QUICK>(BIT, _pan_lfo, _flag_pan, &PhasedVoice::take_pan, nbr_spl);
  } else if constexpr (BIT == LFO_PERIOD) {
    return run_lfo<false, QUICK>(BIT, _period_lfo, _flag_period, &PhasedVoice::take_period, nbr_spl);
  } else if constexpr (BIT == LFO_MAN_PH) {
    return run_lfo<false, QUICK>(BIT, _man_ph_lfo, _flag_man_ph, &PhasedVoice::take_man_phase, nbr_spl);
  } else if constexpr (BIT == LFO_FDBK_LVL) {
    return run_lfo<true, QUICK>(BIT, _fdbk_lvl_lfo, _flag_fdbk_lvl, &PhasedVoice::take_fdbk_lvl, nbr_spl);
  } else if constexpr (BIT == LFO_FDBK_COL) {
    return run_lfo<false, QUICK>(BIT, _fdbk_col_lfo, _flag_fdbk_col, &PhasedVoice::take_fdbk_col, nbr_spl);
  } else {
    static_assert(BIT == LFO_FREQ);
    return run_lfo<false, QUICK>(BIT, _freq_lfo, _flag_bp,
                                 QUICK ? &PhasedVoice::take_bp_freq : &PhasedVoice::take_bandpass, nbr_spl);
  }
}

// One LFO alone running (as a pan's beside a pan held at a side): its quick tick without the walk
// over the bits, in a call of its own that sets up no more than it needs (where the quick tick
// does not run, tick_lfos takes the one bit, nothing changed). Only the pan's take asks for the
// pan matrix again.
template <unsigned BIT>
[[gnu::noinline]] void PhasedVoice::tick_one_lfo(long nbr_spl) {
  if (run_lfo_bit<BIT, true>(nbr_spl) == 0) {
    tick_lfos(nbr_spl);
    return;
  }
  if constexpr (BIT == LFO_PAN) {
    if (_mat_dirty) {
      _mat_dirty = false;
      calculate_pan_matrix();
    }
  }
}

template void PhasedVoice::tick_one_lfo<PhasedVoice::LFO_PAN>(long nbr_spl);
template void PhasedVoice::tick_one_lfo<PhasedVoice::LFO_MAN_PH>(long nbr_spl);
template void PhasedVoice::tick_one_lfo<PhasedVoice::LFO_FDBK_LVL>(long nbr_spl);
template void PhasedVoice::tick_one_lfo<PhasedVoice::LFO_FREQ>(long nbr_spl);

void PhasedVoice::tick_lfos(long nbr_spl) {
  // The running LFOs alone, lowest bit first (usually one: its look and no other's).
  unsigned running = 0;
  for (unsigned m = _lfo_running; m != 0; m &= m - 1) {
    switch (std::countr_zero(m)) {
      case 0:
        running |= run_lfo_bit<LFO_PAN>(nbr_spl);
        break;
      case 1:
        running |= run_lfo_bit<LFO_PERIOD>(nbr_spl);
        break;
      case 2:
        running |= run_lfo_bit<LFO_MAN_PH>(nbr_spl);
        break;
      case 3:
        running |= run_lfo_bit<LFO_FDBK_LVL>(nbr_spl);
        break;
      case 4:
        running |= run_lfo_bit<LFO_FDBK_COL>(nbr_spl);
        break;
      default:
        running |= run_lfo_bit<LFO_FREQ>(nbr_spl);
        break;
    }
  }
  if (_mat_dirty) {
    _mat_dirty = false;
    calculate_pan_matrix();
  }
  _lfo_running = running;
}

inline void PhasedVoice::take_pan() {
  _pan = float(_pan_lfo.get_val());
  _mat_dirty = true;
}

// A manual phase that stands (a noise LFO between its draws) leaves no old to move on and no
// rate to take: a steady voice stays so. One that moves ends the steady blocks, whose rotator
// knows no rate but the oscillator's. The tests' whole path takes each as a move.
inline void PhasedVoice::take_man_phase() {
  const float v = float(TWO_PI * _man_ph_lfo.get_val());
  if (same_bits(v, _man_phase) && !_full_blocks) return;
  _man_phase = v;
  _olds_stale = true;
  _freq_dirty = true;
  _steady = false;
}

inline void PhasedVoice::take_period() {
  _steady = false;
  _osc_freq = 1 / _time_unit_ptr->convert_beats_to_time(_period_lfo.get_val());
  _phase_inc = _osc_freq * TWO_PI / double(_sample_freq);
  _freq_dirty = true;
}

// A steady voice whose level moves to one that stands stays steady, its next block ramping the
// level (run_steady_ramp_mix); a level that does not stand ends the steady blocks, as on the
// tests' whole path.
inline void PhasedVoice::take_fdbk_lvl() {
  _fdbk_lvl_target = float(_fdbk_lvl_lfo.get_val());
  // A voice that is not steady (never on the tests' whole path) has nothing to keep.
  if (!_steady) return;
  _steady = false;
  if (!stands(_fdbk_lvl_target)) return;
  if (same_bits(_fdbk_lvl_target, _fdbk_lvl)) {
    _steady = true;
  } else {
    // A band-pass on takes the level's ramp through run_block_mix.
    _lvl_ramp = _bp_off;
  }
}

inline void PhasedVoice::take_fdbk_col() {
  _colour = float(_fdbk_col_lfo.get_val());
  _olds_stale = true;
  update_fdbk_color();
}

inline void PhasedVoice::take_bandpass() {
  _bp_dirty = true;
  _bp_q = float(_bw_ptr->get_val());
  _bp_freq = float(_freq_lfo.get_val());
  const bool on = ParamVoiceFiltBw::is_on(_bp_q);
  if (on != _bp_on) {
    // The steady blocks know the band-pass on or off, never fading: a switch that a take finds
    // (the width's set, which lowers the flag, before its tick) ends them.
    _steady = false;
    if (on) {
      for (dsp::Filter2p& f : _bp_arr) f.use_filter().clear_buffers();
    }
    if (!_net_fresh) _bp_fade.start();
  }
  _bp_on = on;
  _bp_off = !on;
}

// take_bandpass in the quick tick, the change flag down: the width's flag, which raises it, was
// taken by the whole tick that lowered it, so the width and the band-pass's being on stand.
inline void PhasedVoice::take_bp_freq() {
  _bp_dirty = true;
  _bp_freq = float(_freq_lfo.get_val());
}

inline unsigned PhasedVoice::find_running_lfos(unsigned mask) const {
  unsigned r = 0;
  if ((mask & LFO_PAN) != 0 && !_pan_lfo.is_resting()) r |= LFO_PAN;
  if ((mask & LFO_PERIOD) != 0 && !_period_lfo.is_resting()) r |= LFO_PERIOD;
  if ((mask & LFO_MAN_PH) != 0 && !_man_ph_lfo.is_resting()) r |= LFO_MAN_PH;
  if ((mask & LFO_FDBK_LVL) != 0 && !_fdbk_lvl_lfo.is_resting()) r |= LFO_FDBK_LVL;
  if ((mask & LFO_FDBK_COL) != 0 && !_fdbk_col_lfo.is_resting()) r |= LFO_FDBK_COL;
  if ((mask & LFO_FREQ) != 0 && !_freq_lfo.is_resting()) r |= LFO_FREQ;
  return r;
}

// After a block that ran: the next one, if nothing is taken before it, would find no fade
// running (the band-pass on or off, as it stays: its switch is a parameter set), and the
// feedback level and the gain at their targets with steps of 0. The rest holds after any block that ran with the olds moved on by its tick (none set
// since): the colour, the manual and the oscillator phases standing (so no rate to take), the
// matrix still (its change lowers the flag), the gain above silence (a gain set goes through the
// whole tick, and the block after it through the silent one).
// Inline in run_block_mix, its one caller: a voice that is never steady (a manual phase moving)
// pays its first look or two.
[[gnu::always_inline]] inline bool PhasedVoice::leaves_steady() const {
  return !_olds_stale && !_full_blocks && !_start_fade.is_running() && !_net_fade.is_running() &&
         !_phase_fade.is_running() && !_bp_fade.is_running() && stands(_fdbk_lvl_target) && stands(_gain);
}

void PhasedVoice::run_block_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl) {
  const double start = _phase_acc + double(_man_phase_old);
  turn_phase(nbr_spl);
  // process_block_mix comes here with the voice silent only under a rate to take or on the
  // tests' whole path.
  bool silent = false;
  if (_freq_dirty) {
    retune(nbr_spl);
    silent = is_silent();
  } else if (_full_blocks) {
    silent = is_silent();
  }
  if (silent) {
    rest();
    return;
  }
  if (_resting) resume();
  float c;
  float s;
  take_start(start, c, s);
  const bool start_flag = _start_fade.is_running();

  float* b1 = _tmp_ptr->_buf_arr[0];
  float* b2 = _tmp_ptr->_buf_arr[1];
  const float lvl_step = (_fdbk_lvl_target - _fdbk_lvl) / float(nbr_spl);
  const bool colour_moves = _colour != _colour_old;
  if (colour_moves) {
    const float a_old = float(TWO_PI) * _colour_old;
    const float a_new = float(TWO_PI) * _colour;
    _colour_osc._x = std::cos(a_old);
    _colour_osc._y = std::sin(a_old);
    const float d = (a_new - a_old) / float(nbr_spl);
    _colour_osc._c = std::cos(d);
    _colour_osc._s = std::sin(d);
  }
  const bool fade_flag = _net_fade.is_running() && _old_net_ptr != nullptr;
  const bool phase_flag = _phase_fade.is_running();
  float c_from = phase_flag ? float(std::cos(start - _phase_jump)) : 0.0f;
  float s_from = phase_flag ? float(std::sin(start - _phase_jump)) : 0.0f;
  const float cs = _osc._c;
  const float sn = _osc._s;
  // The frames through the current network net, whose type the common case knows (its calls
  // then inline in the loop); a Depth switch's fade, which runs the old network beside it, and
  // the tests' whole path go through the interface.
  const int typed_net = fade_flag || _full_blocks ? -1 : _network_index;
  const auto run = [&](auto& net) {
    for (long i = 0; i < nbr_spl; ++i) {
      if (colour_moves) {
        _colour_osc.step();
        _colour_cos = _colour_osc._x;
        _colour_sin = _colour_osc._y;
      }
      const float x = start_flag ? in_ptr[i] * _start_fade.gain(i) : in_ptr[i];
      float a, b;
      net.process_sample(a, b, x + _fdbk);
      if (fade_flag) {
        float a_old, b_old;
        _old_net_ptr->process_sample(a_old, b_old, x + _fdbk);
        const float g = _net_fade.gain(i);
        a = a_old + (a - a_old) * g;
        b = b_old + (b - b_old) * g;
      }
      float p = c * a;
      float q = s * b;
      if (phase_flag) {
        const float g = _phase_fade.gain(i);
        const float p_from = c_from * a;
        const float q_from = s_from * b;
        p = p_from + (p - p_from) * g;
        q = q_from + (q - q_from) * g;
        const float c2 = c_from * cs - s_from * sn;
        s_from = c_from * sn + s_from * cs;
        c_from = c2;
      }
      b1[i] = p + q;
      b2[i] = p - q;
      _fdbk = FdbkTable::eval(_fdbk_lvl * (p + x + q * (c * _colour_cos - s * _colour_sin)));
      const float c2 = c * cs - s * sn;
      s = c * sn + s * cs;
      c = c2;
      _fdbk_lvl += lvl_step;
    }
  };
  switch (typed_net) {
    case 0:
      run(static_cast<dsp::Phase90IirOptNorm<8>&>(*_net_ptr));
      break;
    case 1:
      run(static_cast<dsp::Phase90IirOptNorm<16>&>(*_net_ptr));
      break;
    case 2:
      run(static_cast<dsp::Phase90IirOptNorm<32>&>(*_net_ptr));
      break;
    default:
      run(*_net_ptr);
      break;
  }
  _fdbk_lvl = _fdbk_lvl_target;
  if (fade_flag) _net_fade.advance(nbr_spl);
  if (start_flag) _start_fade.advance(nbr_spl);
  if (phase_flag) _phase_fade.advance(nbr_spl);
  _net_fresh = false;

  output_stage(b1, b2, nbr_spl);
  if (_mat_still) {
    dsp::BasicMixing::mix_mat_2_2_v(out_l_ptr, out_r_ptr, b1, b2, nbr_spl, _mat);
  } else {
    dsp::BasicMixing::mix_mat_2_2_vlrauto(out_l_ptr, out_r_ptr, b1, b2, nbr_spl, _mat_old, _mat);
    _mat_old = _mat;
    // Still until the matrix is worked out again. A NaN in it (which the look at both would not
    // find equal) gives a sub-block that is silenced either way.
    _mat_still = !_full_blocks;
  }
  // Entered only while not steady (tick_and_mix).
  if (leaves_steady()) _steady = true;
}

// The rotator starts each block from the accumulated phase: a silent voice keeps its phase
// running above but needs no start point. A held oscillator under a still manual phase starts
// where its last block started: that start's cosine and sine again. Both ways give the floats
// of SinCosFloat::eval, the start's alone: a start another voice worked out last (the same
// bits) takes its floats, leaving this voice's own (its key, its turns) as they were, and a
// start worked out here is left for the others (the tests' whole path works out each).
// Inline in both its callers.
[[gnu::always_inline]] inline void PhasedVoice::take_start(double start, float& c, float& s) {
  SharedTempBuf::Start& last = _tmp_ptr->_start;
  const std::uint64_t key = std::bit_cast<std::uint64_t>(start);
  if (key == last.key && !_full_blocks) {
    c = last.c;
    s = last.s;
  } else {
    const HeldStart h = _hold_flag ? start_held(start) : start_running(start);
    c = h.c;
    s = h.s;
    last = {key, c, s};
  }
}

// take_start where it makes no call, then the frames: the start another voice took or a running
// start's turn (see start_running), taken as there, each road with a call of the frames of its
// own (one call shared would take a jump on the way to it); where take_start would call,
// run_steady_seeded. The frames' call is the last act of each road, and the function keeps no
// register of the caller's. The steady blocks alone take it, and the tests' whole path runs
// none (see set_full_blocks): it has no look at _full_blocks.
template <bool RAMP>
[[gnu::always_inline]] inline void PhasedVoice::run_steady_started(float out_l_ptr[], float out_r_ptr[],
                                                                   const float in_ptr[], long nbr_spl, double start) {
  SharedTempBuf::Start& last = _tmp_ptr->_start;
  const std::uint64_t key = std::bit_cast<std::uint64_t>(start);
  if (key == last.key) {
    run_steady_frames<RAMP>(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, last.c, last.s);
    return;
  }
  HeldStart h;
  if (_hold_flag || !turn_start(start, h)) {
    run_steady_seeded<RAMP>(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, start);
    return;
  }
  last = {key, h.c, h.s};
  run_steady_frames<RAMP>(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, h.c, h.s);
}

// run_block_mix with its looks' findings (see leaves_steady): the network its type's, the input
// as it comes, the colour's cosine and sine, the feedback level and the gain constant, the
// matrix still. Each frame is shaped and mixed out as it leaves the rotator, with the roundings
// of the scratch pair's passes (the shaper's, then the matrix's), the feedback in a register. A
// band-pass on takes the scratch pair (run_steady_bp_mix).
// The band-pass off: inline in run_steady_mix and in run_steady_plain_mix.
[[gnu::always_inline]] inline void PhasedVoice::run_steady_plain(float out_l_ptr[], float out_r_ptr[],
                                                                 const float in_ptr[], long nbr_spl) {
  ++_nbr_steady_blocks;
  const double start = _phase_acc + _man_phase_start;
  turn_phase(nbr_spl);
  // The start another voice took or a turn, with no call. The others in a call of their own,
  // which keeps what it needs across the library's.
  run_steady_started<false>(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, start);
}

// Out of line for tick_lvl_and_mix and mix_ticked_apart as well.
[[gnu::noinline]] void PhasedVoice::run_steady_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                   long nbr_spl) {
  if (_bp_on) {
    run_steady_bp_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
    return;
  }
  run_steady_plain(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
}

[[gnu::noinline]] void PhasedVoice::run_steady_plain_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                         long nbr_spl) {
  run_steady_plain(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
}

template <bool RAMP>
[[gnu::noinline]] void PhasedVoice::run_steady_seeded(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                      long nbr_spl, double start) {
  float c;
  float s;
  take_start(start, c, s);
  run_steady_frames<RAMP>(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, c, s);
}

// As run_steady_mix: the start with no call where it can, the frames' call the last act. Out of
// line, as is run_steady_ramp_mix: inline in either, the unit's other functions were inlined
// otherwise, run_block_mix's frames holding less in registers (a frame or two dearer).
[[gnu::noinline]] void PhasedVoice::run_steady_ramp(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                    long nbr_spl) {
  ++_nbr_steady_blocks;
  const double start = _phase_acc + _man_phase_start;
  turn_phase(nbr_spl);
  run_steady_started<true>(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, start);
}

[[gnu::noinline]] void PhasedVoice::run_steady_ramp_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                        long nbr_spl) {
  _lvl_ramp = false;
  _steady = true;
  run_steady_ramp(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
}

// The roads of tick_lvl_and_mix that leave the block to the looks, out of line.
[[gnu::noinline]] void PhasedVoice::mix_ticked_apart(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                     long nbr_spl, bool tick) {
  if (tick) tick_lfos(nbr_spl);
  mix_ticked(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
}

// tick_one_lfo's quick tick of the feedback level (run_lfo's), then the block its take
// (take_fdbk_lvl's, the voice steady) leaves, with no call of the tick's own, no return and no
// look at the flags again: the steady block where the level stands as it was or the tick left it
// as it was, the ramp's where it moves to one that stands with the band-pass off, the whole path
// otherwise. The ramp's block leaves the voice steady, as it finds it here, and the ramp's flag
// down, as it is while the voice is steady (a take raises it and the block after it, in the same
// tick_and_mix, lowers it): neither is set. Where the quick tick does not run, tick_lfos and
// mix_ticked as in tick_and_mix. Each road ends in a call, with nothing held across one: the
// caller's arguments stay in their registers.
[[gnu::noinline]] void PhasedVoice::tick_lvl_and_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                     long nbr_spl) {
  if (!_flag_fdbk_lvl()) {
    const double before = _fdbk_lvl_lfo.get_val();
    if (_fdbk_lvl_lfo.tick_quick_unraised(nbr_spl)) {
      const double v = _fdbk_lvl_lfo.get_val();
      if (!same_bits(v, before)) {
        _fdbk_lvl_target = float(v);
        if (!stands(_fdbk_lvl_target) || (!same_bits(_fdbk_lvl_target, _fdbk_lvl) && !_bp_off)) {
          _steady = false;
          mix_ticked_apart(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, false);
          return;
        }
        if (!same_bits(_fdbk_lvl_target, _fdbk_lvl)) {
          run_steady_ramp(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
          return;
        }
      }
      run_steady_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
      return;
    }
  }
  mix_ticked_apart(out_l_ptr, out_r_ptr, in_ptr, nbr_spl, true);
}

// run_steady_bp_mix's frames into the scratch pair, from the rotator's start c, s, the feedback
// kept for the next block (the level is the caller's). Out of line: the frames' registers are
// their own, whatever the shaping after them holds.
template <class Net>
[[gnu::noinline]] void PhasedVoice::run_steady_bp_frames(Net& net, float* b1, float* b2, const float in_ptr[],
                                                         long nbr_spl, float c, float s) {
  const float lvl_step = (_fdbk_lvl_target - _fdbk_lvl) / float(nbr_spl);
  const float cs = _osc._c;
  const float sn = _osc._s;
  const float col_c = _colour_cos;
  const float col_s = _colour_sin;
  float lvl = _fdbk_lvl;
  float fdbk = _fdbk;
  for (long i = 0; i < nbr_spl; ++i) {
    const float x = in_ptr[i];
    float a, b;
    net.process_sample(a, b, x + fdbk);
    const float p = c * a;
    const float q = s * b;
    b1[i] = p + q;
    b2[i] = p - q;
    fdbk = FdbkTable::eval(lvl * (p + x + q * (c * col_c - s * col_s)));
    const float c2 = c * cs - s * sn;
    s = c * sn + s * cs;
    c = c2;
    lvl += lvl_step;
  }
  _fdbk = fdbk;
}

// run_block_mix's frames with the looks' findings (see leaves_steady): no fade, the colour
// still, the network its type's, the input as it comes; the feedback level steps to its target
// as there (a step of 0: a level that moves takes run_block_mix, see take_fdbk_lvl), and the
// band-pass shapes the scratch pair. Flattened: the feedback table's look-up inlines in the
// frames as in run_block_mix's (a call a frame otherwise).
[[gnu::noinline, gnu::flatten]] void PhasedVoice::run_steady_bp_mix(float out_l_ptr[], float out_r_ptr[],
                                                                    const float in_ptr[], long nbr_spl) {
  ++_nbr_steady_blocks;
  const double start = _phase_acc + _man_phase_start;
  turn_phase(nbr_spl);
  float c;
  float s;
  take_start(start, c, s);
  float* b1 = _tmp_ptr->_buf_arr[0];
  float* b2 = _tmp_ptr->_buf_arr[1];
  switch (_network_index) {
    case 0:
      run_steady_bp_frames(static_cast<dsp::Phase90IirOptNorm<8>&>(*_net_ptr), b1, b2, in_ptr, nbr_spl, c, s);
      break;
    case 1:
      run_steady_bp_frames(static_cast<dsp::Phase90IirOptNorm<16>&>(*_net_ptr), b1, b2, in_ptr, nbr_spl, c, s);
      break;
    default:
      run_steady_bp_frames(static_cast<dsp::Phase90IirOptNorm<32>&>(*_net_ptr), b1, b2, in_ptr, nbr_spl, c, s);
      break;
  }
  _fdbk_lvl = _fdbk_lvl_target;
  // A change in one chunk (a frequency LFO's sweep) straight to its path, past shape_bandpass's
  // set-up, its frames mixed out as they are shaped.
  if (_bp_dirty && moves_in_one_chunk(nbr_spl)) {
    move_bandpass<true>(b1, b2, nbr_spl, out_l_ptr, out_r_ptr);
    return;
  }
  shape_bandpass(b1, b2, nbr_spl);
  dsp::BasicMixing::mix_mat_2_2_v(out_l_ptr, out_r_ptr, b1, b2, nbr_spl, _mat);
}

template <bool RAMP>
[[gnu::noinline]] void PhasedVoice::run_steady_frames(float out_l_ptr[], float out_r_ptr[], const float in_ptr[],
                                                      long nbr_spl, float c, float s) {
  // A sub-block has 1 to 256 frames: the frame loop takes no look at an empty one.
  if (nbr_spl <= 0) __builtin_unreachable();
  const float cs = _osc._c;
  const float sn = _osc._s;
  // The colour, the level and the matrix read from the voice at each frame, as operands: held
  // in registers beside the network's they would be copied to the stack at every call.
  const float& col_c = _colour_cos;
  const float& col_s = _colour_sin;
  const float& lvl_still = _fdbk_lvl;
  float lvl_ramp = _fdbk_lvl;
  const float lvl_step = RAMP ? (_fdbk_lvl_target - _fdbk_lvl) / float(nbr_spl) : 0.0f;
  const float g = _gain;
  const dsp::StereoLevel& m = _mat;
  float fdbk = _fdbk;
  const auto run = [&](auto& net) {
    for (long i = 0; i < nbr_spl; ++i) {
      const float x = in_ptr[i];
      float a, b;
      net.process_sample(a, b, x + fdbk);
      const float p = c * a;
      const float q = s * b;
      const float y1 = OutputTable::eval(g * (p + q));
      const float y2 = OutputTable::eval(g * (p - q));
      // The left first: a mono output (both the same) takes the right on top of it.
      out_l_ptr[i] = y1 * m.l_to_l + y2 * m.r_to_l + out_l_ptr[i];
      out_r_ptr[i] = y1 * m.l_to_r + y2 * m.r_to_r + out_r_ptr[i];
      const float lvl = RAMP ? lvl_ramp : lvl_still;
      fdbk = FdbkTable::eval(lvl * (p + x + q * (c * col_c - s * col_s)));
      const float c2 = c * cs - s * sn;
      s = c * sn + s * cs;
      c = c2;
      if constexpr (RAMP) lvl_ramp += lvl_step;
    }
  };
  switch (_network_index) {
    case 0:
      run(static_cast<dsp::Phase90IirOptNorm<8>&>(*_net_ptr));
      break;
    case 1:
      run(static_cast<dsp::Phase90IirOptNorm<16>&>(*_net_ptr));
      break;
    default:
      run(static_cast<dsp::Phase90IirOptNorm<32>&>(*_net_ptr));
      break;
  }
  _fdbk = fdbk;
  if constexpr (RAMP) _fdbk_lvl = _fdbk_lvl_target;
}

// The rotator's rate for this block: the oscillator's, or 0 while it holds, and what moves the
// manual phase or a loaded phase by the block's end. Apart from run_block_mix (as start_held),
// whose frame loop keeps its registers so.
[[gnu::noinline]] void PhasedVoice::retune(long nbr_spl) {
  _freq_dirty = false;
  float f = _hold_flag ? 0.0f : float(_osc_freq);
  if (_man_phase != _man_phase_old || _osc_phase != _osc_phase_old) {
    f += ((_man_phase - _man_phase_old) + (_osc_phase - _osc_phase_old)) / float(nbr_spl) * _sample_freq * 0.15915494f;
    _freq_dirty = true;
  }
  // A rate that stands still (a held oscillator under a moving manual phase: 0 at every call)
  // keeps the rotator's step, which is its frequency's alone.
  if (_full_blocks || !same_bits(f, _osc._freq)) _osc.set_freq(f);
}

[[gnu::noinline]] PhasedVoice::HeldStart PhasedVoice::start_held(double start) {
  const std::uint64_t key = std::bit_cast<std::uint64_t>(start);
  if (key != _held_start_key || _full_blocks) {
    dsp::SinCosFloat::eval(start, _held_start.c, _held_start.s);
    _held_start_key = key;
  }
  return _held_start;
}

namespace {

// Half the window within which every double must round to one float for a turned value's float
// to be the library's: the library is within one unit of the double's last place of the true
// value (2^-53 below 1) and the turned value, kept below, within 2^-44 - 2^-53 of it.
constexpr double RUN_MARGIN = 1.0 / 17592186044416;  // 2^-44
static_assert(RUN_MARGIN == 0x1p-44, "RunStart::margin holds it");
constexpr double RUN_MAX_X = 1048576.0;              // 2^20
// The least step that the turns run on (far below any rate's): half of it is above the roundings
// of the seed's until (see start_seed).
constexpr double RUN_MIN_STEP = 1.0 / 1073741824;  // 2^-30

}  // namespace

// Why the floats are the library's. The start moved by d = start - _run.prev, exact where both
// are positive and within a factor of two of each other (kept below 2^20). The library's cosine
// and sine of the start and of d are each within 2^-53 of the true values (all below 1 in
// size): as a pair, within 1.5 2^-53. A turn by d keeps the pair's error as it is (a rotation
// keeps its size), adds the step's (the pair of size 1 times the step's error: 1.5 2^-53) and
// the turn's own roundings (two products and a sum a value: 3 2^-53 each, 4.3 2^-53 as a pair):
// under 5.8 2^-53 a turn. After RUN_TURNS (80) turns the pair is within (1.5 + 80 * 5.8) 2^-53
// < 466 2^-53 of the true values, each value too, and the library's within 2^-53 of them: both
// within RUN_MARGIN = 2^-44 = 512 2^-53 of the turned value, less the roundings of its ends
// (2^-53 each). So
// where every double within RUN_MARGIN of the turned value rounds to one float, the library's
// does too; where not, the library decides.
// Inline in its callers: a turn of the start (true) or nothing changed (false).
[[gnu::always_inline]] inline bool PhasedVoice::turn_start(double start, HeldStart& h) {
  const double d = start - _run.prev;
  // While turns are left, prev is below 2^20 and at least twice the step, which is above 0 (the
  // seed's start was at least twice its step, and each turn's is above the last): d equal to
  // the step is above 0, so start > prev, and start - prev, which rounds to less than prev, is
  // at most prev: start is within a factor of two of prev, and d exact. So the k-th turn's start
  // is the seed's plus k steps, exactly, and below until for the first RUN_TURNS turns alone,
  // none of them at 2^20 or past it (see start_seed).
  // Below until as its negation, which compares the start with until in memory: a start that is
  // NaN (until never is) passes it, and its d, NaN too, is not the step.
  if (!(start >= _run.until) && same_bits(d, _run.step)) {
    // The cosine and the sine side by side: c stc - s sts (the subtraction as the sum with the
    // product by the sine negated, which rounds to the product negated) and s stc + c sts, each
    // double rounded as apart; both windows' ends rounded to floats at once.
    const __m128d cs = _mm_load_pd(&_run.c);
    const __m128d sc = _mm_shuffle_pd(cs, cs, 1);
    const __m128d a = _mm_mul_pd(cs, _mm_load_pd(_run.step_c));
    const __m128d b = _mm_mul_pd(sc, _mm_load_pd(_run.step_s));
    const __m128d v = _mm_add_pd(a, b);
    // The voice's pair (a constant known to the compiler is built from one double each time).
    const __m128d margin = _mm_load_pd(_run.margin);
    const __m128 lo = _mm_cvtpd_ps(_mm_sub_pd(v, margin));
    const __m128 hi = _mm_cvtpd_ps(_mm_add_pd(v, margin));
    // The conversions clear the upper lanes, equal in both: all four lanes equal.
    if (_mm_movemask_ps(_mm_cmpeq_ps(lo, hi)) == 15) {
      _run.prev = start;
      _mm_store_pd(&_run.c, v);
      h = {_mm_cvtss_f32(lo), _mm_cvtss_f32(_mm_shuffle_ps(lo, lo, 1))};
      return true;
    }
  }
  return false;
}

// Inline in take_start: a turn, or start_seed.
[[gnu::always_inline]] inline PhasedVoice::HeldStart PhasedVoice::start_running(double start) {
  HeldStart h;
  if (turn_start(start, h)) return h;
  const double prev = _run.prev;
  _run.prev = start;
  return start_seed(start, prev);
}

// SinCosFloat::eval's floats. A start that moved by a step above 0, exact and equal to the last
// block's (not a rate or a manual phase that moves, a block of another length or a phase loaded)
// takes the library's values of the start (and, once, of the step): the next blocks turn them.
[[gnu::noinline]] PhasedVoice::HeldStart PhasedVoice::start_seed(double start, double prev) {
  _run.until = -std::numeric_limits<double>::infinity();
  // The last run's turns counted (prev is its last turn's start, see turn_start): the turns
  // leave the count alone.
  if (_run.live) {
    _nbr_start_turns += std::lround((prev - _run.seed) / _run.step);
    _run.live = false;
  }
  if (!_full_blocks && prev > 0 && start > prev && start <= 2 * prev && start < RUN_MAX_X) {
    const double d = start - prev;
    if (!same_bits(d, _run.step)) {
      _run.step = d;
      _run.step_trig = false;
      _run.step_seen = false;
    } else if (!_run.step_seen) {
      _run.step_seen = true;
    } else {
      if (!_run.step_trig) {
        const double step_c = std::cos(d);
        const double step_s = std::sin(d);
        _run.step_c[0] = step_c;
        _run.step_c[1] = step_c;
        _run.step_s[0] = -step_s;
        _run.step_s[1] = step_s;
        _run.step_trig = true;
      }
      // The library's values, as SinCosFloat::eval rounds them where it cannot settle the
      // rounding itself, and its floats where it can (they are within 2^-53 of the true values).
      const double c = std::cos(start);
      const double s = std::sin(start);
      _run.c = c;
      _run.s = s;
      // Half a step past the last turn's start, start + RUN_TURNS d, and at most 2^20. Below
      // 2^20 the two roundings here are within 2^-33 + 2^-45 d of the true value, less than
      // half a step where d is at least RUN_MIN_STEP: the turns' starts below until are those of
      // the first RUN_TURNS turns below 2^20.
      if (d >= RUN_MIN_STEP) {
        _run.until = std::min(start + (double(RUN_TURNS) + 0.5) * d, RUN_MAX_X);
        _run.seed = start;
        _run.live = true;
      }
      return {float(c), float(s)};
    }
  }
  HeldStart h;
  dsp::SinCosFloat::eval(start, h.c, h.s);
  return h;
}

void PhasedVoice::turn_phases_times(PhasedVoice v[4], unsigned mask, long nbr_spl, long turns) {
  // Two voices a vector; those left alone (not in mask, or held) add 0 and keep their phases.
  alignas(16) double acc[4];
  alignas(16) double d[4];
  bool on[4];
  for (int k = 0; k < 4; ++k) {
    on[k] = ((mask >> k) & 1) != 0 && !v[k]._hold_flag;
    acc[k] = v[k]._phase_acc;
    d[k] = on[k] ? double(nbr_spl) * v[k]._phase_inc : 0.0;
  }
  __m128d a0 = _mm_load_pd(acc);
  __m128d a1 = _mm_load_pd(acc + 2);
  const __m128d d0 = _mm_load_pd(d);
  const __m128d d1 = _mm_load_pd(d + 2);
  long t = turns;
  for (; t >= 4; t -= 4) {
    a0 = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_add_pd(a0, d0), d0), d0), d0);
    a1 = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_add_pd(a1, d1), d1), d1), d1);
  }
  for (; t > 0; --t) {
    a0 = _mm_add_pd(a0, d0);
    a1 = _mm_add_pd(a1, d1);
  }
  _mm_store_pd(acc, a0);
  _mm_store_pd(acc + 2, a1);
  for (int k = 0; k < 4; ++k) {
    if (on[k]) v[k]._phase_acc = acc[k];
  }
}

// Back from silence: what the networks, the feedback and the band-pass held is from before it,
// so they start empty and the input fades in.
void PhasedVoice::resume() {
  _resting = false;
  for (auto& net : _net_arr) net->clear_buffers();
  _net_fade.stop();
  _fdbk = 0;
  for (dsp::Filter2p& f : _bp_arr) f.use_filter().clear_buffers();
  _bp_fade.stop();
  _start_fade.start();
}

// Inline in run_block_mix, its one caller.
[[gnu::always_inline]] inline void PhasedVoice::output_stage(float* b1, float* b2, long nbr_spl) {
  if (_bp_fade.is_running()) {
    // The setting left behind runs on a copy and fades out.
    float o1[SharedTempBuf::BUF_LEN];
    float o2[SharedTempBuf::BUF_LEN];
    std::copy(b1, b1 + nbr_spl, o1);
    std::copy(b2, b2 + nbr_spl, o2);
    shape_output(o1, o2, nbr_spl, !_bp_on);
    shape_output(b1, b2, nbr_spl, _bp_on);
    _bp_fade.mix(b1, o1, nbr_spl);
    _bp_fade.mix(b2, o2, nbr_spl);
    _bp_fade.advance(nbr_spl);
  } else {
    shape_output(b1, b2, nbr_spl, _bp_on);
  }
  _gain_old = _gain;
}

namespace {

// Both buffers through the output shaper at a level going from lvl by step a frame.
[[gnu::always_inline]] inline void shape_range(float* b1, float* b2, long from, long to, double lvl, double step) {
  for (long i = from; i < to; ++i) {
    const float g = float(lvl);
    b1[i] = PhasedVoice::OutputTable::eval(g * b1[i]);
    b2[i] = PhasedVoice::OutputTable::eval(g * b2[i]);
    lvl += step;
  }
}

// shape_range, each frame then mixed out by the matrix m as the scratch pair's mix does it (see
// run_steady_frames), the buffers left as they are. Four frames a turn: their levels summed as
// the frames' one by one (two lanes, each taking every other sum), the shaper's look-ups on
// lanes (eval_lanes, eval's bits), the left stored before the right is read (a mono output, both
// the same, takes the right on top of it); the frames left over one by one.
[[gnu::always_inline]] inline void shape_range_mix(float out_l_ptr[], float out_r_ptr[], const float* b1,
                                                   const float* b2, long nbr_spl, double lvl, double step,
                                                   const dsp::StereoLevel& m) {
  long i = 0;
  if (nbr_spl >= 4) {
    const __m128 ll = _mm_set1_ps(m.l_to_l);
    const __m128 rl = _mm_set1_ps(m.r_to_l);
    const __m128 lr = _mm_set1_ps(m.l_to_r);
    const __m128 rr = _mm_set1_ps(m.r_to_r);
    const __m128d st = _mm_set1_pd(step);
    __m128d lv = _mm_set_pd(lvl + step, lvl);
    for (; i + 4 <= nbr_spl; i += 4) {
      const __m128 g01 = _mm_cvtpd_ps(lv);
      lv = _mm_add_pd(_mm_add_pd(lv, st), st);
      const __m128 g23 = _mm_cvtpd_ps(lv);
      lv = _mm_add_pd(_mm_add_pd(lv, st), st);
      const __m128 g = _mm_movelh_ps(g01, g23);
      const __m128 y1 = PhasedVoice::OutputTable::eval_lanes(_mm_mul_ps(g, _mm_loadu_ps(b1 + i)));
      const __m128 y2 = PhasedVoice::OutputTable::eval_lanes(_mm_mul_ps(g, _mm_loadu_ps(b2 + i)));
      _mm_storeu_ps(out_l_ptr + i,
                    _mm_add_ps(_mm_add_ps(_mm_mul_ps(y1, ll), _mm_mul_ps(y2, rl)), _mm_loadu_ps(out_l_ptr + i)));
      _mm_storeu_ps(out_r_ptr + i,
                    _mm_add_ps(_mm_add_ps(_mm_mul_ps(y1, lr), _mm_mul_ps(y2, rr)), _mm_loadu_ps(out_r_ptr + i)));
    }
    lvl = _mm_cvtsd_f64(lv);
  }
  for (; i < nbr_spl; ++i) {
    const float g = float(lvl);
    const float y1 = PhasedVoice::OutputTable::eval(g * b1[i]);
    const float y2 = PhasedVoice::OutputTable::eval(g * b2[i]);
    out_l_ptr[i] = y1 * m.l_to_l + y2 * m.r_to_l + out_l_ptr[i];
    out_r_ptr[i] = y1 * m.l_to_r + y2 * m.r_to_r + out_r_ptr[i];
    lvl += step;
  }
}

// Two band-passes of the same equations side by side, the first's in lane 0 and the second's in
// lane 1 (the upper two lanes unused): each lane's steps over one or two samples in place are
// process_block's arithmetic, operation for operation (a lane rounds as the scalar operation).
struct BandPassPairMem {
  __m128 x1, x2, y1, y2;  // the last two inputs and outputs

  [[gnu::always_inline]] __m128 step(__m128 a, __m128 p0, __m128 p1, __m128 p2, __m128 p3, __m128 p4) const {
    return _mm_sub_ps(_mm_add_ps(_mm_mul_ps(p0, a), _mm_add_ps(_mm_mul_ps(p1, x1), _mm_mul_ps(p2, x2))),
                      _mm_add_ps(_mm_mul_ps(p3, y1), _mm_mul_ps(p4, y2)));
  }
  // b1[0], b1[1] and b2[0], b2[1].
  [[gnu::always_inline]] void two(float* b1, float* b2, __m128 p0, __m128 p1, __m128 p2, __m128 p3, __m128 p4) {
    const __m128 z = _mm_setzero_ps();
    // Lanes: b1[0], b2[0], b1[1], b2[1].
    const __m128 ac = _mm_unpacklo_ps(_mm_loadl_pi(z, reinterpret_cast<const __m64*>(b1)),
                                      _mm_loadl_pi(z, reinterpret_cast<const __m64*>(b2)));
    const __m128 c = _mm_movehl_ps(ac, ac);
    const __m128 ya = step(ac, p0, p1, p2, p3, p4);
    x2 = ac;
    y2 = ya;
    const __m128 yc = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(p0, c), _mm_add_ps(_mm_mul_ps(p1, ac), _mm_mul_ps(p2, x1))),
                                 _mm_add_ps(_mm_mul_ps(p3, ya), _mm_mul_ps(p4, y1)));
    x1 = c;
    y1 = yc;
    // Lanes: ya and yc of the first, then of the second.
    const __m128 out = _mm_unpacklo_ps(ya, yc);
    _mm_storel_pi(reinterpret_cast<__m64*>(b1), out);
    _mm_storeh_pi(reinterpret_cast<__m64*>(b2), out);
  }
  // b1[0] and b2[0].
  [[gnu::always_inline]] void one(float* b1, float* b2, __m128 p0, __m128 p1, __m128 p2, __m128 p3, __m128 p4) {
    const __m128 a = _mm_unpacklo_ps(_mm_load_ss(b1), _mm_load_ss(b2));
    const __m128 y = step(a, p0, p1, p2, p3, p4);
    _mm_store_ss(b1, y);
    _mm_store_ss(b2, _mm_shuffle_ps(y, y, 1));
    x2 = x1;
    x1 = a;
    y2 = y1;
    y1 = y;
  }
};

[[gnu::always_inline]] inline __m128 pair_lanes(float a, float b) { return _mm_unpacklo_ps(_mm_set_ss(a), _mm_set_ss(b)); }
[[gnu::always_inline]] inline float lane1(__m128 v) { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1)); }

// f0.process_block(b1, n) and f1.process_block(b2, n) (n 1 to BP_CHUNK), f1 holding f0's
// equations (map_bandpass_pair), in one pass: each sample through the same steps, the two
// filters side by side, each filter's memories left as the block's last inputs and outputs (at
// index 0, set_mem_passed's order), rather than the set-up and the call of each.
[[gnu::always_inline]] inline void run_bandpass_pair(dsp::Biquad& f0, float* b1, dsp::Biquad& f1, float* b2, long n) {
  const float* const eb = f0.use_z_eq_b();
  const float* const ea = f0.use_z_eq_a();
  const __m128 p0 = _mm_set1_ps(eb[0]), p1 = _mm_set1_ps(eb[1]), p2 = _mm_set1_ps(eb[2]);
  const __m128 p3 = _mm_set1_ps(ea[1]), p4 = _mm_set1_ps(ea[2]);
  const float* const mx0 = f0.get_mem_x();
  const float* const my0 = f0.use_mem_y();
  const float* const mx1 = f1.get_mem_x();
  const float* const my1 = f1.use_mem_y();
  BandPassPairMem m;
  const int i0 = f0.get_mem_pos();
  const int i1 = f1.get_mem_pos();
  if ((i0 | i1) == 0) {
    // Both as the last pass left them (at index 0, as below): no index to work out.
    m = {pair_lanes(mx0[0], mx1[0]), pair_lanes(mx0[1], mx1[1]), pair_lanes(my0[0], my1[0]),
         pair_lanes(my0[1], my1[1])};
  } else {
    m = {pair_lanes(mx0[i0], mx1[i1]), pair_lanes(mx0[1 - i0], mx1[1 - i1]), pair_lanes(my0[i0], my1[i1]),
         pair_lanes(my0[1 - i0], my1[1 - i1])};
  }
  long i = 0;
  if (n >= 4) {
    // Four samples a turn: the input's terms of each filter's four outputs side by side (lane k
    // frame k), then the outputs' own terms frame by frame, both filters in lanes 0 and 1 as in
    // two(), with its operations; the last two inputs of each filter in lanes 2 and 3 of pa, pb.
    const __m128 t = _mm_unpacklo_ps(m.x2, m.x1);
    __m128 pa = _mm_movelh_ps(t, t);
    __m128 pb = _mm_movehl_ps(t, t);
    __m128 y1 = m.y1;
    __m128 y2 = m.y2;
    const auto in_terms = [&](__m128 a, __m128 prev) {
      const __m128 x2 = _mm_shuffle_ps(prev, a, _MM_SHUFFLE(1, 0, 3, 2));
      const __m128 x1 = _mm_shuffle_ps(_mm_shuffle_ps(prev, a, _MM_SHUFFLE(0, 0, 3, 3)), a, _MM_SHUFFLE(2, 1, 2, 0));
      return _mm_add_ps(_mm_mul_ps(p0, a), _mm_add_ps(_mm_mul_ps(p1, x1), _mm_mul_ps(p2, x2)));
    };
    const auto out_step = [&](__m128 f) {
      const __m128 y = _mm_sub_ps(f, _mm_add_ps(_mm_mul_ps(p3, y1), _mm_mul_ps(p4, y2)));
      y2 = y1;
      y1 = y;
      return y;
    };
    for (; i + 4 <= n; i += 4) {
      const __m128 a = _mm_loadu_ps(b1 + i);
      const __m128 b = _mm_loadu_ps(b2 + i);
      const __m128 fa = in_terms(a, pa);
      const __m128 fb = in_terms(b, pb);
      pa = a;
      pb = b;
      const __m128 f01 = _mm_unpacklo_ps(fa, fb);
      const __m128 f23 = _mm_unpackhi_ps(fa, fb);
      const __m128 q0 = out_step(f01);
      const __m128 q1 = out_step(_mm_movehl_ps(f01, f01));
      const __m128 q2 = out_step(f23);
      const __m128 q3 = out_step(_mm_movehl_ps(f23, f23));
      const __m128 u01 = _mm_unpacklo_ps(q0, q1);
      const __m128 u23 = _mm_unpacklo_ps(q2, q3);
      _mm_storeu_ps(b1 + i, _mm_movelh_ps(u01, u23));
      _mm_storeu_ps(b2 + i, _mm_movehl_ps(u23, u01));
    }
    const __m128 last = _mm_unpackhi_ps(pa, pb);
    m.x2 = last;
    m.x1 = _mm_movehl_ps(last, last);
    m.y1 = y1;
    m.y2 = y2;
  }
  // Two samples a turn, as process_block takes them: the memories change places without moves.
  for (; i + 1 < n; i += 2) m.two(b1 + i, b2 + i, p0, p1, p2, p3, p4);
  if (i < n) m.one(b1 + i, b2 + i, p0, p1, p2, p3, p4);
  const float ux[2] = {_mm_cvtss_f32(m.x2), _mm_cvtss_f32(m.x1)};
  const float vx[2] = {lane1(m.x2), lane1(m.x1)};
  f0.set_mem_passed(ux, 2);
  f1.set_mem_passed(vx, 2);
  f0.use_mem_y()[0] = _mm_cvtss_f32(m.y1);
  f0.use_mem_y()[1] = _mm_cvtss_f32(m.y2);
  f1.use_mem_y()[0] = lane1(m.y1);
  f1.use_mem_y()[1] = lane1(m.y2);
}

}  // namespace

// Without the band-pass, the level's ramp alone: the band-pass's paths apart, so that this one,
// at short blocks nearly the whole call, sets up no more than it needs. Inline in output_stage.
[[gnu::always_inline]] inline void PhasedVoice::shape_output(float* b1, float* b2, long nbr_spl, bool bp_on) {
  if (bp_on) {
    shape_bandpass(b1, b2, nbr_spl);
  } else {
    shape_range(b1, b2, 0, nbr_spl, _gain_old, (double(_gain) - double(_gain_old)) / double(nbr_spl));
  }
}

// The band-pass change of a block in one chunk under a Q that stands still, both band-passes'
// prototype that Q's: the chunk loop's first turn, its exponential skipped, the prototypes only
// mapped again. Inline in shape_bandpass_moved and, mixing, in run_steady_bp_mix.
template <bool MIX>
[[gnu::always_inline]] inline void PhasedVoice::move_bandpass(float* b1, float* b2, long nbr_spl, float out_l_ptr[],
                                                              float out_r_ptr[]) {
  const double n = double(nbr_spl);
  const double df = (double(_bp_freq) - double(_bp_freq_old)) / n;
  const double dg = (double(_gain) - double(_gain_old)) / n;
  const float q = _bp_q_old;
  const float f = float(double(_bp_freq_old) + df * n);
  // The end's level first, the start's after it: across the logarithm's call little is held.
  const double g_end = double(_gain_old) + dg * n;
  const double lvl_end = bp_gain_modifier(g_end, f, q);
  const double lvl = bp_start_level(_gain_old, _bp_freq_old, _bp_q_old);
  map_bandpass_pair(f);
  run_bandpass_pair(_bp_arr[0].use_filter(), b1, _bp_arr[1].use_filter(), b2, nbr_spl);
  if constexpr (MIX) {
    shape_range_mix(out_l_ptr, out_r_ptr, b1, b2, nbr_spl, lvl, (lvl_end - lvl) / n, _mat);
  } else {
    shape_range(b1, b2, 0, nbr_spl, lvl, (lvl_end - lvl) / n);
  }
  _nbr_bp_chunks = 1;
  keep_bp_end_level(g_end, f, q, lvl_end);
  _bp_dirty = false;
  _bp_freq_old = _bp_freq;
}

// Out of line: the other paths of shape_bandpass set up none of it.
[[gnu::noinline]] void PhasedVoice::shape_bandpass_moved(float* b1, float* b2, long nbr_spl) {
  move_bandpass<false>(b1, b2, nbr_spl, nullptr, nullptr);
}

[[gnu::noinline]] void PhasedVoice::shape_bandpass(float* b1, float* b2, long nbr_spl) {
  if (!_bp_on) {
    // The band-pass just switched off, fading out at the settings it last ran with.
    _bp_arr[0].use_filter().process_block(b1, nbr_spl);
    _bp_arr[1].use_filter().process_block(b2, nbr_spl);
    const double comp = gain_modifier(1.0, _bp_freq_old, _bp_q_old);
    const double lvl_old = double(_gain_old) * comp;
    shape_range(b1, b2, 0, nbr_spl, lvl_old, (double(_gain) * comp - lvl_old) / double(nbr_spl));
  } else if (_bp_dirty) {
    if (moves_in_one_chunk(nbr_spl)) {
      shape_bandpass_moved(b1, b2, nbr_spl);
      return;
    }
    // A Q that stands still (as under a moving frequency) steps by 0, its logarithm unneeded.
    const bool q_still = same_bits(_bp_q_old, _bp_q) && !_full_blocks;
    const float dlnq = q_still ? 0.0f : (std::log(_bp_q) - std::log(_bp_q_old)) / float(nbr_spl);
    const double df = (double(_bp_freq) - double(_bp_freq_old)) / double(nbr_spl);
    const double dg = (double(_gain) - double(_gain_old)) / double(nbr_spl);
    double lvl = bp_start_level(_gain_old, _bp_freq_old, _bp_q_old);
    _nbr_bp_chunks = 0;
    for (long pos = 0; pos < nbr_spl; pos += BP_CHUNK) {
      const long m = std::min(long(BP_CHUNK), nbr_spl - pos);
      const long e = pos + m;
      // exp(0) is 1: a Q that stands still stays as it is.
      const float q = (dlnq == 0 && !_full_blocks) ? _bp_q_old : _bp_q_old * std::exp(dlnq * float(e));
      const float f = float(double(_bp_freq_old) + df * double(e));
      set_bandpass_eq(q, f);
      _bp_arr[0].use_filter().process_block(b1 + pos, m);
      _bp_arr[1].use_filter().process_block(b2 + pos, m);
      const double g_end = double(_gain_old) + dg * double(e);
      const double lvl_end = bp_gain_modifier(g_end, f, q);
      shape_range(b1, b2, pos, e, lvl, (lvl_end - lvl) / double(m));
      lvl = lvl_end;
      ++_nbr_bp_chunks;
      if (e == nbr_spl) keep_bp_end_level(g_end, f, q, lvl_end);
    }
    _bp_dirty = false;
    _bp_q_old = _bp_q;
    _bp_freq_old = _bp_freq;
  } else {
    _bp_arr[0].use_filter().process_block(b1, nbr_spl);
    _bp_arr[1].use_filter().process_block(b2, nbr_spl);
    const double comp = gain_modifier(1.0, _bp_freq, _bp_q);
    const double lvl = double(_gain) * comp;
    if (_gain != _gain_old) {
      const double lvl_old = double(_gain_old) * comp;
      shape_range(b1, b2, 0, nbr_spl, lvl_old, (lvl - lvl_old) / double(nbr_spl));
    } else {
      shape_range(b1, b2, 0, nbr_spl, lvl, 0);
    }
  }
}
