#include "clawmere/ClawmereDsp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <xmmintrin.h>

#include "dsp/CopyFloats.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "rezi/EffectDspTools.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProgramSlot.h"

namespace {

constexpr int GROUP_SWITCH = 1;
constexpr int GROUP_OTHER = 0;
constexpr double DEF_TONE_FREQ = 5000;
constexpr double DEF_SPLIT = 20480;
constexpr float DC_FREQ = 10;
constexpr double pi = 3.141592653589793;

using ParamSPtr = rezi::PluginInternal::ParamSPtr;

template <class P>
P* make_param(ParamSPtr& sp) {
  auto* p = new P;
  sp = ParamSPtr(p);
  return p;
}

}  // namespace

ClawmereDsp::ClawmereDsp() { rezi::EffectDspTools::name_stereo_pins(_in_pin, _out_pin); }

int ClawmereDsp::init() {
  if (_host_ptr != nullptr) _host_ptr->init();

  put_back_split_chains();
  const float q_arr[2] = {float(2 * std::cos(pi / 8)), float(2 * std::cos(3 * pi / 8))};
  for (auto& split : _splitter) {
    for (int s = 0; s < 2; ++s) {
      split[s].set_type(dsp::Filter2p::Type_LP);
      split[s].set_shape_a(q_arr[s]);
      split[s].update_eq();
    }
  }
  _dc_blocker.set_freq(DC_FREQ);
  _dc_blocker.set_gain(0);
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, 69, 0.2);
  _decim_1.set_coefs(coefs);
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, 69, 0.01);
  _decim_2.set_coefs(coefs);

  ParamSPtr boost_sp, os_sp, frq_sp, shape_sp, phase_sp, master_sp, reserved_sp;
  _p_boost = make_param<ParamStereoBoostingFlag>(boost_sp);
  _p_os = make_param<ParamOverSamplingFlag>(os_sp);
  _p_tone_frq = make_param<ParamToneFrq>(frq_sp);
  _p_tone_shape = make_param<ParamToneColor>(shape_sp);
  _p_phase = make_param<ParamStereoAmount>(phase_sp);
  _p_master = make_param<ParamMasterVol>(master_sp);
  _p_boost->init(0, GROUP_SWITCH);
  _p_os->init(0, GROUP_SWITCH);
  _p_tone_frq->init(DEF_TONE_FREQ, GROUP_OTHER);
  _p_tone_shape->init(0, GROUP_OTHER);
  _p_phase->init(0, GROUP_OTHER);
  _p_master->init(1, GROUP_OTHER);
  const ParamSPtr first[] = {boost_sp, os_sp, frq_sp, shape_sp, phase_sp};
  for (const ParamSPtr& sp : first) {
    register_param(sp, -1);
    sp->set_notified(this);
  }
  _fdbk_line.set_wake(&_any_pending);
  _fdbk_line.init(*this);
  _p_master->set_notified(this);
  register_param(master_sp, -1);
  _p_reserved = make_param<rezi::ParamReserved>(reserved_sp);
  _p_reserved->init(0, GROUP_OTHER);
  _p_reserved->set_notified(this);
  register_param(reserved_sp, -1);
  for (int k = 0; k < NBR_SPLITS; ++k) {
    ParamSPtr sp;
    _p_split[k] = make_param<ParamBandSplitFrq>(sp);
    _p_split[k]->init(DEF_SPLIT, GROUP_OTHER, k);
    register_param(sp, -1);
    _p_split[k]->set_notified(this);
  }
  _compress_settings.sink = &_band_serial;
  _compress_settings.keep_levels = true;
  for (int b = 0; b < NBR_BANDS; ++b) {
    _band_arr[b].set_wake(&_any_pending);
    _band_arr[b].set_serial_sink(&_band_serial);
    _band_arr[b].init(*this, b);
  }

  rezi::EffectDspTools::bind_midi(_host_ptr, NBR_PARAM, get_nbr_full_lfo());
  return init_settings();
}

void ClawmereDsp::set_default(rezi::NormalizedParamInterface* param, double val) { param->set_val(val); }

void ClawmereDsp::set_default_state() {
  set_default(_p_boost, 0);
  set_default(_p_os, 0);
  set_default(_p_tone_frq, DEF_TONE_FREQ);
  set_default(_p_tone_shape, 0);
  set_default(_p_phase, 0);
  _fdbk_line.set_default_state();
  set_default(_p_master, 1);
  set_default(_p_reserved, 0);
  for (ParamBandSplitFrq* p : _p_split) set_default(p, DEF_SPLIT);
  for (FreqBand& band : _band_arr) band.set_default_state();
  clear_buffers();
}

void ClawmereDsp::restore() {
  restore_settings();
  restore_plugin_internal();
}

void ClawmereDsp::set_sample_freq(float fs) {
  _sample_freq = fs;
  _fdbk_line.set_sample_freq(fs);
  for (FreqBand& band : _band_arr) band.set_sample_freq(fs);
  _dc_blocker.set_sample_freq(fs);
  _dc_blocker.set_freq(DC_FREQ);
  _dc_blocker.set_gain(0);
  _dc_blocker.make_low_shelf();
  _splitters_dirty.store(true, std::memory_order_relaxed);
  _tone_dirty.store(true, std::memory_order_relaxed);
  _update_pending.store(true, std::memory_order_release);
  _any_pending.store(true, std::memory_order_release);
  _fdbk_line.update_max_block_len();
}

rezi::NormalizedParamInterface& ClawmereDsp::get_param_ref(int index) const {
  if (index < 0 || index >= NBR_PARAM) throw std::out_of_range("ClawmereDsp: no such parameter");
  return use_param(index);
}

double ClawmereDsp::get_property(const char* name) const { return rezi::EffectDspTools::get_property(name); }

std::string ClawmereDsp::get_string_property(const char* name) const {
  return rezi::EffectDspTools::get_string_property(name);
}

void ClawmereDsp::clear_buffers() {
  _clear_pending.store(true, std::memory_order_release);
  _any_pending.store(true, std::memory_order_release);
}

void ClawmereDsp::notify(rezi::NotifierInterface& source) {
  const auto is = [&source](rezi::NormalizedParamInterface* p) {
    return p != nullptr && &source == static_cast<rezi::NotifierInterface*>(p);
  };
  if (is(_p_tone_frq) || is(_p_tone_shape)) {
    _tone_dirty.store(true, std::memory_order_relaxed);
  } else if (is(_p_split[0]) || is(_p_split[1]) || is(_p_split[2])) {
    _splitters_dirty.store(true, std::memory_order_relaxed);
  } else if (is(_p_master)) {
    _master_vol_dirty.store(true, std::memory_order_relaxed);
  }
  _update_pending.store(true, std::memory_order_release);
  _any_pending.store(true, std::memory_order_release);
}

void ClawmereDsp::update_param() {
  _update_pending.exchange(false, std::memory_order_acq_rel);
  _stereo_boost = _p_boost->get_val() > 0.5;
  const bool os = _p_os->get_val() > 0.5;
  if (os != _oversampling) {
    _oversampling = os;
    for (FreqBand& band : _band_arr) band.set_oversampling(os);
  }
  _fdbk_line.set_stereo_delay_time(float(_p_phase->get_val()));
  if (rezi::take_raised(_tone_dirty)) update_tone_filter();
  if (rezi::take_raised(_splitters_dirty)) update_band_splitters();
  if (rezi::take_raised(_master_vol_dirty)) {
    const float vol = float(_p_master->get_val());
    for (FreqBand& band : _band_arr) band.set_master_vol(vol);
    _fdbk_line.set_master_vol(vol);
  }
  update_solo_flag();
  update_line_flags();
}

void ClawmereDsp::update_line_flags() {
  _fdbk_on = _fdbk_line.is_feedback_active();
  _line_wanted = _fdbk_on || _stereo_boost;
}

void ClawmereDsp::update_solo_flag() {
  bool solo[NBR_BANDS];
  bool any = false;
  for (int b = 0; b < NBR_BANDS; ++b) {
    solo[b] = _band_arr[b].get_solo_flag();
    if (b < _band_count && solo[b]) any = true;
  }
  for (int b = 0; b < NBR_BANDS; ++b) _band_active[b].store(any ? solo[b] : true, std::memory_order_relaxed);
  _band_lists_stale = true;
}

// Out of line, apart from the call's path: process_block takes it once _any_pending was raised.
// The parts look at their own flags. The clearing after a non-finite sub-block and a change of
// the line's use wait for a call of frames (raising the flag again), as the sub-block made them.
[[gnu::noinline]] void ClawmereDsp::tick(long nbr_spl) {
  if (rezi::take_raised(_clear_pending)) sync_clear_buffers();
  if (_update_pending.load(std::memory_order_acquire)) update_param();
  _fdbk_line.tick();
  update_line_flags();
  bool band_changed = false;
  for (FreqBand& band : _band_arr) band_changed = band.tick() || band_changed;
  if (band_changed) update_solo_flag();
  if (!_non_finite_flag && _line_wanted == _line_used) {
    // Nothing waits for frames.
  } else if (nbr_spl <= 0) {
    _any_pending.store(true, std::memory_order_relaxed);
  } else {
    if (_non_finite_flag) {
      _non_finite_flag = false;
      sync_clear_buffers();
    }
    // The line is written only while the feedback or the stereo boost reads it: taken up
    // again, it starts from silence instead of what it held when it was last written.
    if (_line_wanted != _line_used) {
      if (_line_wanted) _fdbk_line.clear_buffers();
      _line_used = _line_wanted;
    }
  }
  // The tone chain live for the call's sub-blocks: a call of one sub-block runs it without a
  // look. Whatever hands its memories back after (a clearing between sub-blocks, the tests'
  // put-back) raises the flag.
  if (_tone_active && !_tone_chain_live) take_tone_chain();
}

void ClawmereDsp::mark_non_finite() {
  _non_finite_flag = true;
  _any_pending.store(true, std::memory_order_relaxed);  // the next call clears
}

void ClawmereDsp::collect_tone_chain(dsp::Biquad* f[4][2]) {
  for (int s = 0; s < 4; ++s) {
    f[s][0] = &_tone_arr[s];
    f[s][1] = &_tone_idle_lane[s];
  }
}

// Out of line, apart from the sub-block's path.
[[gnu::noinline]] void ClawmereDsp::take_tone_chain() {
  dsp::Biquad* f[4][2];
  collect_tone_chain(f);
  _tone_chain.load(f);
  _tone_chain_live = true;
}

void ClawmereDsp::put_back_tone_chain() {
  if (!_tone_chain_live) return;
  dsp::Biquad* f[4][2];
  collect_tone_chain(f);
  _tone_chain.store(f);
  _tone_chain_live = false;
}

void ClawmereDsp::update_tone_filter() {
  put_back_tone_chain();
  const float f = float(_p_tone_frq->get_val());
  const double c = _p_tone_shape->get_val();
  const float fs = _sample_freq;
  const bool was_active = _tone_active;
  _tone_active = f < 0.475f * fs && std::fabs(c) >= 1e-9;
  if (!_tone_active) return;
  double k = 1;
  double a = 0;
  double b = 0;
  double w = 1;
  if (c > 0.5) {
    const double g = std::pow(4.0, c - 0.5);
    k = std::pow(g, -0.25);
  } else {
    const double h = std::pow(10.0, -c / 2);
    a = h;
    b = h * h;
    w = 2 * c;
  }
  const double theta = w * pi / 16;
  for (int i = 0; i < 4; ++i) {
    const double cc = 2 * k * std::cos((2 * i + 1) * theta);
    const float eq_b[3] = {1.0f, float(a * cc), float(b)};
    const float eq_a[3] = {1.0f, float(cc), 1.0f};
    dsp::BiquadS& sec = _tone_arr[i];
    sec.set_s_eq(eq_b, eq_a);
    sec.set_freq(f);
    sec.set_sample_freq(fs);
    sec.transform_s_to_z();
    if (!was_active) sec.clear_buffers();
  }
}

void ClawmereDsp::update_band_splitters() {
  put_back_split_chains();
  double f[NBR_SPLITS];
  for (int k = 0; k < NBR_SPLITS; ++k) f[k] = _p_split[k]->get_val();
  int count = 1;
  while (count < NBR_BANDS && f[count - 1] <= BAND_ENABLE_LIMIT) ++count;
  std::sort(f, f + (count - 1));
  const double lim = 0.475 * _sample_freq;
  while (count > 1 && f[count - 2] > lim) --count;
  const int old_count = _band_count;
  // Band b lies between split b - 1 and split b (0 and the top beyond the active ones).
  for (int b = 0; b < count; ++b) {
    const double lo = b > 0 ? f[b - 1] : 0, hi = b < count - 1 ? f[b] : -1;
    const double old_lo = b > 0 && b < old_count ? _split_applied[b - 1] : 0;
    const double old_hi = b < old_count - 1 ? _split_applied[b] : -1;
    if (b >= old_count || lo != old_lo || hi != old_hi) _band_arr[b].notify_edges_moved();
  }
  for (int k = 0; k < count - 1; ++k) _split_applied[k] = f[k];
  for (int k = 0; k < count - 1; ++k) {
    for (dsp::Filter2p& sec : _splitter[k]) {
      sec.set_sample_freq(_sample_freq);
      sec.set_freq(float(f[k]));
      sec.update_eq();
      if (k >= old_count - 1) sec.use_filter().clear_buffers();
    }
  }
  _band_count = count;
  _band_lists_stale = true;
}

// Stage s of chain MID_CHAIN: section s of split 1; of chain OUTER_CHAIN: section s of split 0
// and of split 2; of chain LOW_CHAIN: section s of split 0.
int ClawmereDsp::collect_split_chain(int c, dsp::Biquad* f[2][2]) {
  const int split = c == MID_CHAIN ? 1 : 0;
  for (int s = 0; s < 2; ++s) {
    f[s][0] = &_splitter[split][s].use_filter();
    f[s][1] = c == OUTER_CHAIN ? &_splitter[2][s].use_filter() : f[s][0];
  }
  return c == OUTER_CHAIN ? 2 : 1;
}

[[gnu::noinline]] void ClawmereDsp::make_splits_live() {
  const auto take = [this](int c) {
    if (_split_chain_live[c]) return;
    dsp::Biquad* f[2][2];
    const int nbr_lanes = collect_split_chain(c, f);
    _split_chain[c].load(f, nbr_lanes);
    _split_chain_live[c] = true;
  };
  if (_band_count >= 3) take(MID_CHAIN);
  take(_band_count == 4 ? OUTER_CHAIN : LOW_CHAIN);
  _splits_live = true;
}

void ClawmereDsp::put_back_split_chains() {
  for (int c = 0; c < NBR_CHAINS; ++c) {
    if (_split_chain_live[c]) {
      dsp::Biquad* f[2][2];
      const int nbr_lanes = collect_split_chain(c, f);
      _split_chain[c].store(f, nbr_lanes);
      _split_chain_live[c] = false;
    }
  }
  _splits_live = false;
}

// Out of line, one call for every chain of the band count: the chains of a block hold distinct
// filters, so the test's flag is looked at once, after them all.
[[gnu::noinline]] void ClawmereDsp::run_splits(const float* src, long nbr_spl) {
  if (!_splits_live) make_splits_live();
  float* b0 = _band_buf[0];
  float* b1 = _band_buf[1];
  float* b2 = _band_buf[2];
  float* b3 = _band_buf[3];
  // Split 1 first, for three bands and four: its low-pass into band 1, the rest into the top
  // band. For four bands, the low-passes of splits 0 and 2 then, which take separate inputs,
  // side by side as two lanes; for fewer, split 0 on band 1 (three bands) or on the input (two).
  const int count = _band_count;
  if (count == 4) {
    _split_chain[MID_CHAIN].split_1(b1, b3, src, nbr_spl);
    _split_chain[OUTER_CHAIN].split_2(b0, b2, b1, b3, b1, b3, nbr_spl);
  } else {
    if (count == 3) _split_chain[MID_CHAIN].split_1(b1, b2, src, nbr_spl);
    _split_chain[LOW_CHAIN].split_1(b0, b1, count == 3 ? b1 : src, nbr_spl);
  }
  if (!_outer_splits_kept) put_back_split_chains();
}

// The first COUNT bands, split: each takes the offset on its first sample, then all of them
// are looked at for a non-finite sample, with the count known (a loop over it costs a short
// block more than the adds).
// A block of 4 to 8 frames is looked at on its own path, where the bands' addresses come from
// the object: the array of them that a longer block's look reads would be stored at every call.
// A call of one sub-block of 9 to SHORT_RUN_MAX frames is looked at out of line.
// A band found non-finite clears them all out of line, as check_finite does.
template <int COUNT>
[[gnu::always_inline]] inline void ClawmereDsp::settle_bands_inline(long nbr_spl, bool one_sub_block) {
  for (int b = COUNT - 1; b >= 0; --b) _band_buf[b][0] += 9.313226e-10f;
  const auto look = [this, nbr_spl] {
    const float* band_arr[COUNT];
    for (int b = 0; b < COUNT; ++b) band_arr[b] = _band_buf[b];
    return rezi::FiniteInput::has_non_finite_in(band_arr, COUNT, nbr_spl);
  };
  // The first and last arms make the same call: the branch is there so that the compiler lays
  // out the short block's look on its own, with its length known to be 4 to 8, where the array
  // of addresses is never stored.
  bool hit;
  if (static_cast<unsigned long>(nbr_spl) - 4u <= 4u) {
    hit = look();
  } else if (one_sub_block && static_cast<unsigned long>(nbr_spl) - 9u <= rezi::FiniteInput::SHORT_RUN_MAX - 9u) {
    hit = bands_non_finite_run<COUNT>(nbr_spl);
  } else {
    hit = look();
  }
  if (hit) clear_bands(COUNT, nbr_spl);
}

// Out of line: inline, the loops of the look cost the calls of 4 to 8 frames registers.
template <int COUNT>
[[gnu::noinline]] bool ClawmereDsp::bands_non_finite_run(long nbr_spl) const {
  const float* band_arr[COUNT];
  for (int b = 0; b < COUNT; ++b) band_arr[b] = _band_buf[b];
  return rezi::FiniteInput::has_non_finite_in_run(band_arr, nbr_spl);
}

[[gnu::noinline]] void ClawmereDsp::copy_output_run(float* o0, float* o1, long nbr_spl) {
  float* const y = _band_buf[0];
  if (!rezi::FiniteInput::copy_and_look_run(o0, o1, y, nbr_spl)) return;
  float* const cleared[3] = {y, o0, o1};
  rezi::clear_channels(cleared, 3, nbr_spl);
  mark_non_finite();
}

[[gnu::noinline]] void ClawmereDsp::clear_bands(int count, long nbr_spl) {
  float* band_arr[NBR_BANDS];
  for (int b = 0; b < NBR_BANDS; ++b) band_arr[b] = _band_buf[b];
  rezi::clear_channels(band_arr, count, nbr_spl);
  mark_non_finite();
}

// settle_bands_inline out of line, for two bands and more in run_sub_blocks' sub-blocks: inline
// there, it costs their loops more at every sample than the call at every sub-block (one band's
// costs them less). A call of one sub-block, mostly a short one, takes it inline.
template <int COUNT>
[[gnu::noinline]] void ClawmereDsp::settle_bands(long nbr_spl) {
  settle_bands_inline<COUNT>(nbr_spl, false);
}

[[gnu::always_inline]] inline void ClawmereDsp::split_bands(const float* src, long nbr_spl, bool one_sub_block) {
  const auto settle = [&](auto count) {
    if (one_sub_block) {
      settle_bands_inline<decltype(count)::value>(nbr_spl, true);
    } else {
      settle_bands<decltype(count)::value>(nbr_spl);
    }
  };
  // One band takes the signal as it is, looked at on its own, told apart first.
  const int count = _band_count;
  if (count <= 1) {
    float* b0 = _band_buf[0];
    if (src != b0) dsp::copy_floats<63>(b0, src, nbr_spl);
    settle_bands_inline<1>(nbr_spl, one_sub_block);
    return;
  }
  // Each split's low-pass into the band below it, the input less the low-pass into the band
  // above, in one pass, every split of the band count in one call.
  run_splits(src, nbr_spl);
  if (count == 2) {
    settle(std::integral_constant<int, 2>{});
  } else if (count == 3) {
    settle(std::integral_constant<int, 3>{});
  } else {
    settle(std::integral_constant<int, 4>{});
  }
}

// Inline in process_block, its one caller, as are mix_bands and decimate.
[[gnu::always_inline]] inline void ClawmereDsp::process_bands(long nbr_spl, long len, bool meter) {
  // The bands that play and those that are silent change only with the solo rule, which marks
  // the lists for gathering again.
  if (_band_lists_stale) {
    _band_lists_stale = false;
    FreqBand::move_sink(_compress_settings, _band_serial);  // other bands in the lanes, maybe
    _nbr_active = 0;
    _nbr_silent = 0;
    for (int b = 0; b < _band_count; ++b) {
      if (_band_active[b].load(std::memory_order_relaxed)) {
        _active_band[_nbr_active] = &_band_arr[b];
        _active_buf[_nbr_active++] = _band_buf[b];
      } else {
        _silent_buf[_nbr_silent++] = _band_buf[b];
      }
    }
  }
  if (_nbr_silent != 0) clear_silent_bands(len);
  FreqBand* const* active = _active_band;
  float* const* buf = _active_buf;
  const int nbr_active = _nbr_active;
  // The bands are independent: three or four gain stages run side by side, as lanes, fewer
  // one after the other; then the stages after them of every band in one call.
  if (nbr_active >= 3) {
    FreqBand::compress_lanes(_compress_settings, active, nbr_active, buf, nbr_spl);
    FreqBand::shape_blocks_3_4(active, nbr_active, buf, nbr_spl, meter);
    return;
  }
  for (int k = 0; k < nbr_active; ++k) active[k]->compress(buf[k], nbr_spl);
  if (nbr_active > 0) FreqBand::shape_blocks(active, nbr_active, buf, nbr_spl, meter);
}

// Out of line, apart from the call's path: a band is silent only while another is soloed.
[[gnu::noinline]] void ClawmereDsp::clear_silent_bands(long len) {
  for (int k = 0; k < _nbr_silent; ++k) std::fill(_silent_buf[k], _silent_buf[k] + len, 0.0f);
}

// Band 0 takes the others' sum in band order, in one pass, four samples at a time (the
// buffers are aligned and distinct).
// With QUADS_ONLY, len is a multiple of 4 (the upsampled bands'), and the quads are all.
template <bool QUADS_ONLY>
[[gnu::always_inline]] inline void ClawmereDsp::mix_bands(long len) {
  float* dst = _band_buf[0];
  const int count = _band_count;
  // The quads' end as a mask of len, where the rest then starts (one band has none to add).
  const auto sum = [&](auto nbr_bands) {
    constexpr int nbr = decltype(nbr_bands)::value;
    const long quad_end = QUADS_ONLY ? len : len & ~3L;
    for (long i = 0; i < quad_end; i += 4) {
      __m128 s = _mm_load_ps(dst + i);
      for (int b = 1; b < nbr; ++b) s = _mm_add_ps(s, _mm_load_ps(_band_buf[b] + i));
      _mm_store_ps(dst + i, s);
    }
    for (long i = quad_end; !QUADS_ONLY && i < len; ++i) {
      for (int b = 1; b < nbr; ++b) dst[i] += _band_buf[b][i];
    }
  };
  if (count == 4) {
    sum(std::integral_constant<int, 4>{});
  } else if (count == 3) {
    sum(std::integral_constant<int, 3>{});
  } else if (count == 2) {
    sum(std::integral_constant<int, 2>{});
  }
  // The other bands' buffers are written again before they are next read: only the sum takes
  // the offset.
  dst[std::size_t(len) / 2] += 1e-20f;  // len > 0: halved unsigned, without the rounding step
}

[[gnu::always_inline]] inline void ClawmereDsp::decimate(long nbr_spl) {
  float* buf = _band_buf[0];
  _decim_1.process_block_paired(buf, buf, 2 * nbr_spl);  // its lanes whatever surrounds it
  _decim_2.process_block(buf, buf, nbr_spl);
}

// Inline in process_block, its one caller: with the detection off only the read mark is looked at.
[[gnu::always_inline]] inline void ClawmereDsp::scan_output_clipping(const float* buf, long nbr_spl) {
  const int state = _clip_state.load(std::memory_order_relaxed);
  if ((state & (CLIP_READ | CLIP_DETECT)) == 0) return;
  if ((state & CLIP_READ) != 0) _clip_state.fetch_and(~CLIP_LATCH, std::memory_order_relaxed);
  if ((state & CLIP_DETECT) == 0) return;
  if ((_clip_state.load(std::memory_order_relaxed) & CLIP_LATCH) != 0) return;
  for (long i = 0; i < nbr_spl; ++i) {
    if (std::fabs(buf[i]) >= 1.0f) {
      _clip_state.fetch_or(CLIP_LATCH, std::memory_order_relaxed);
      return;
    }
  }
}

void ClawmereDsp::enable_output_clipping_detection(bool flag) {
  // On, the latch and its read mark start anew; off, they stay as they are.
  if (flag) {
    _clip_state.store(CLIP_DETECT, std::memory_order_relaxed);
  } else {
    _clip_state.fetch_and(~CLIP_DETECT, std::memory_order_relaxed);
  }
}

bool ClawmereDsp::is_output_clipping() {
  return (_clip_state.fetch_or(CLIP_READ, std::memory_order_relaxed) & CLIP_LATCH) != 0;
}

float ClawmereDsp::get_rms_val(int band) const {
  if (band < 0 || band >= NBR_BANDS) return 0;
  return _band_active[band].load(std::memory_order_relaxed) ? _band_arr[band].get_rms_val() : 0.0f;
}

void ClawmereDsp::sync_clear_buffers() {
  _clear_pending.store(false, std::memory_order_relaxed);
  _fdbk_line.clear_buffers();
  for (FreqBand& band : _band_arr) band.clear_buffers();
  for (int k = 0; k < _band_count - 1; ++k) {
    for (dsp::Filter2p& sec : _splitter[k]) sec.use_filter().clear_buffers();
    for (bool& live : _split_chain_live) live = false;  // their memories are dropped with the filters'
    _splits_live = false;
  }
  _decim_1.clear_buffers();
  _decim_2.clear_buffers();
  for (dsp::BiquadS& sec : _tone_arr) sec.clear_buffers();
  _tone_chain_live = false;  // its memories are dropped with the sections'
  _dc_blocker.clear_buffers();
  _clip_state.fetch_and(CLIP_DETECT, std::memory_order_relaxed);  // the detection as it is
}

[[gnu::always_inline]] inline void ClawmereDsp::check_finite(long nbr_spl, bool one_sub_block) {
  // The feedback line, a band splitter or a filter gone to NaN or infinity would stay so (and
  // the bands' shapers would make it silence): the sub-block is silence from there and the next
  // one starts from clear state. The output is band 0's buffer, the object's own.
  float* const y_arr[1] = {_band_buf[0]};
  bool hit;
  if (static_cast<unsigned long>(nbr_spl) - 4u <= 4u) {
    hit = rezi::FiniteInput::has_non_finite_in(y_arr, 1, nbr_spl);
  } else if (one_sub_block && static_cast<unsigned long>(nbr_spl) - 9u <= rezi::FiniteInput::SHORT_RUN_MAX - 9u) {
    hit = bands_non_finite_run<1>(nbr_spl);
  } else {
    hit = rezi::FiniteInput::has_non_finite_in(y_arr, 1, nbr_spl);
  }
  if (!hit) return;
  rezi::clear_channels(y_arr, 1, nbr_spl);
  mark_non_finite();
}

void ClawmereDsp::do_process_replacing(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block(out, in, nbr_spl, false);
}

void ClawmereDsp::do_process_mix(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block(out, in, nbr_spl, true);
}

// Frames t to t + n of the call (n at most the feedback line's bound). Inline in process_block,
// for a call of one sub-block, and in run_sub_blocks' loop, for longer ones.
[[gnu::always_inline]] inline void ClawmereDsp::run_sub_block(float** out, const float** in, long t, long n,
                                                              bool mix_flag, bool stereo_in, bool stereo_out,
                                                              bool meter, bool one_sub_block) {
  // A call's first sub-block finds the clearing made by tick.
  if (!one_sub_block && _non_finite_flag) {
    _non_finite_flag = false;
    sync_clear_buffers();
  }
  ++_nbr_sub_blocks;
  const float* src = in[0] + t;
  // One band takes the signal as it is: the mono sum and the feedback's output go straight
  // into its buffer, which split_bands then leaves as it is.
  const bool one_band = _band_count == 1;
  if (stereo_in) {
    const float* r = in[1] + t;
    float* const mono = one_band ? _band_buf[0] : _mono_buf;
    const __m128 half = _mm_set1_ps(0.5f);
    // The quads' end as a mask of n: as i + 4 <= n the loop's count came from n - 4, which the
    // compiler shares with the output's look and keeps on the stack across the sub-block.
    const long quad_end = n & ~3L;
    for (long i = 0; i < quad_end; i += 4) {
      _mm_store_ps(mono + i, _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(src + i), _mm_loadu_ps(r + i)), half));
    }
    // The rest from the quads' end itself, which the loop's count would otherwise be turned back into.
    for (long j = quad_end; j < n; ++j) mono[j] = (src[j] + r[j]) * 0.5f;
    src = mono;
  }
  const bool fdbk = _fdbk_on;
  const bool line_used = _line_wanted;  // and _line_used, as tick left it
  if (fdbk) {
    float* const mixed = one_band ? _band_buf[0] : _fdbk_buf;
    _fdbk_line.mix_feedback_piece(mixed, src, n);  // n <= MAX_BLOCK_LEN
    src = mixed;
  }
  split_bands(src, n, one_sub_block);
  const long len = _oversampling ? OVERSAMPLING * n : n;
  process_bands(n, len, meter);
  if (_oversampling) {
    mix_bands<true>(len);
    decimate(n);
  } else {
    mix_bands<false>(len);
  }
  float* y = _band_buf[0];
  _dc_blocker.use_filter().process_block(y, y, n);
  if (_tone_active) {
    // The four sections in one pass, the idle lane in place on band 1's buffer, which is
    // written again before it is next read.
    if (!one_sub_block && !_tone_chain_live) take_tone_chain();  // else tick's
    float* const tone_buf[2] = {y, _band_buf[1]};
    _tone_chain.process(tone_buf, tone_buf, n);
    if (!_tone_chain_kept) {
      put_back_tone_chain();
      _any_pending.store(true, std::memory_order_relaxed);  // the next call takes it up again
    }
  }
  float* o0 = out[0] + t;
  // A call of 4 to 8 frames whose output nothing else reads (no line, no mix into the host's):
  // the output's look and its copies in one pass, cleared together on a non-finite sample; one
  // of 9 to SHORT_RUN_MAX frames the same way out of line.
  if (one_sub_block && !line_used && !mix_flag) {
    if (static_cast<unsigned long>(n - 4) <= 4u) {
      float* const o1 = stereo_out ? out[1] + t : o0;
      if (rezi::FiniteInput::copy_and_look_short(o0, o1, y, n)) {
        float* const cleared[3] = {y, o0, o1};
        rezi::clear_channels(cleared, 3, n);
        mark_non_finite();
      }
      scan_output_clipping(y, n);
      _fdbk_line.update_write_pos(n);
      return;
    }
    if (static_cast<unsigned long>(n - 9) <= rezi::FiniteInput::SHORT_RUN_MAX - 9u) {
      copy_output_run(o0, stereo_out ? out[1] + t : o0, n);
      scan_output_clipping(y, n);
      _fdbk_line.update_write_pos(n);
      return;
    }
  }
  check_finite(n, one_sub_block);
  scan_output_clipping(y, n);
  const float* right = y;
  if (stereo_out && _stereo_boost) {
    _fdbk_line.generate_and_read_stereo(y, _band_buf[1], n);
    right = _band_buf[1];
  } else if (line_used) {
    _fdbk_line.generate_feedback(y, n);
  }
  // A short sub-block's copies inline, where the library's calls would cost more; both
  // channels of a stereo output in one pass.
  if (mix_flag) {
    for (long i = 0; i < n; ++i) o0[i] += y[i];
    if (stereo_out) {
      float* o1 = out[1] + t;
      for (long i = 0; i < n; ++i) o1[i] += right[i];
    }
  } else if (stereo_out) {
    float* const d[2] = {o0, out[1] + t};
    const float* const s[2] = {y, right};
    dsp::copy_floats_2<63>(d, s, 2, n);
  } else {
    dsp::copy_floats<63>(o0, y, n);
  }
  _fdbk_line.update_write_pos(n);
}

void ClawmereDsp::process_block(float** out, const float** in, long nbr_spl, bool mix_flag) {
  if (rezi::take_raised(_any_pending)) tick(nbr_spl);
  using Host = rezi::HostDspInterface;
  const unsigned second = _host_ptr == nullptr ? Host::SECOND_IN | Host::SECOND_OUT : _host_ptr->get_second_channels(0);
  const bool stereo_in = (second & Host::SECOND_IN) != 0;
  const bool stereo_out = (second & Host::SECOND_OUT) != 0;
  const bool meter = _rms_enabled.load(std::memory_order_relaxed);
  // A call within one sub-block, the usual one, runs it inline without the loop, whose set-up
  // (the members' addresses kept on the stack across it) would cost it more than its work;
  // longer calls loop out of line, where the sub-block's own loops come out as fast as before.
  // Both give the same sub-blocks.
  if (nbr_spl <= _fdbk_line.get_max_block_len()) {
    if (nbr_spl > 0) run_sub_block(out, in, 0, nbr_spl, mix_flag, stereo_in, stereo_out, meter, true);
    return;
  }
  run_sub_blocks(out, in, nbr_spl, mix_flag, stereo_in, stereo_out, meter);
}

[[gnu::noinline]] void ClawmereDsp::run_sub_blocks(float** out, const float** in, long nbr_spl, bool mix_flag,
                                                   bool stereo_in, bool stereo_out, bool meter) {
  for (long t = 0; t < nbr_spl;) {
    const long n = std::min(_fdbk_line.get_max_block_len(), nbr_spl - t);
    run_sub_block(out, in, t, n, mix_flag, stereo_in, stereo_out, meter, false);
    t += n;
  }
}

void ClawmereDsp::do_get_program(rezi::ProgramSlot& prog) { rezi::EffectDspTools::store_program(*this, prog, NBR_PARAM); }

void ClawmereDsp::do_set_program(const rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::load_program(*this, prog, NBR_PARAM);
}
