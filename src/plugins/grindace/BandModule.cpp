/*
 * Runs one frequency band through gate, dynamics, distortion, band gain and limiter, then mixes
 * the result into the band's dry buffer, which holds the output. Parameter changes raise flags,
 * and update_param_changes turns these into settings and gain ramps before a sub-block is
 * processed. The stereo path is split into a begin, a distortion and an end stage so that two,
 * three or four bands can go through the shared kernels together. Each stage works in place on the
 * wet buffers, so the stages must run in that order, once per sub-block.
 */
#include "grindace/BandModule.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <xmmintrin.h>

#include "grindace/DistTypeMap.h"
#include "grindace/FeedbackLine2.h"
#include "grindace/ParamBand.h"
#include "grindace/ParamRegister.h"
#include "rezi/PluginInternal.h"
#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

using MixUnal = zolt::dsp::BasicMixing;
using MixAlign = zolt::dsp::BasicMixingAlign;

// Rounds to the nearest integer before comparing, so a stored 0.5 or 0.999 counts as on, while
// 0.49 does not.
bool is_on(double v) { return std::floor(v + 0.5) == 1.0; }

}  // namespace

void BandMidSideModule::process_block_lr_to_ms(float* a_ptr, float* b_ptr, long nbr_spl) {
  MixAlign::add_sub_ip_2_2(a_ptr, b_ptr, nbr_spl);
  // Halving here lets the way back be a plain sum and difference: left 0.5 and right 0.1 become
  // mid 0.3 and side 0.2, which process_block_ms_to_lr turns into 0.5 and 0.1 again.
  MixAlign::scale_2_v(a_ptr, b_ptr, nbr_spl, 0.5f);
}

void BandMidSideModule::process_block_ms_to_lr(float* a_ptr, float* b_ptr, long nbr_spl) {
  MixAlign::add_sub_ip_2_2(a_ptr, b_ptr, nbr_spl);
}

BandModule::BandModule() {
  MixAlign::setup();
  // Each group flag passes its notification on to _flag_any, so one flag tells whether any of the
  // five groups has changed.
  for (rezi::NotificationFlagCascade* f :
       {&_flag_gate, &_flag_disto, &_flag_band_gain, &_flag_drywet, &_flag_switches}) {
    f->set_notified(&_flag_any);
  }
}

// Stops at the first part that fails and returns its code, leaving the later parts and the
// parameters unset. fbk_ptr may be null; update_band_mix checks it.
int BandModule::init(rezi::PluginInternal& plugin, FeedbackLine2* fbk_ptr, WorkBufArray& buf, int band) {
  _plugin_ptr = &plugin;
  _fbk_ptr = fbk_ptr;
  _band = band;
  WorkBufArray* const buf_ptr = &buf;
  int ret = _gate.init(buf_ptr, float(ParamBandGateTreshold::activation_threshold));
  if (ret != 0) return ret;
  ret = _dyn.init(plugin, buf, band);
  if (ret != 0) return ret;
  ret = _disto.init(buf_ptr);
  if (ret != 0) return ret;
  _disto.set_dc_removal(true);
  _meter.init(buf_ptr);
  _meter.set_attack_time(0.05f);
  _meter.set_hold_time(0.05f);
  _meter.set_release_time(0.02f);

  for (Resampler4x& c : _chain_arr) c.init();

  // Each parameter is tied to the flag of the group it belongs to, so a change recomputes that
  // group alone. A parameter moved to another flag must also be read in that flag's update method.
  _amount_ptr = add_param<ParamBandDistoAmount>(plugin, _flag_disto, 1.0, 0, band);
  _type_ptr = add_param<ParamBandDistoType>(plugin, _flag_disto, 0.0, 0, band);
  _bias_ptr = add_param<ParamBandDistoBias>(plugin, _flag_disto, 0.0, 0, band);
  _modifier_ptr = add_param<ParamBandDistoModifier>(plugin, _flag_disto, 0.0, 0, band);
  _gate_thr_ptr = add_param<ParamBandGateTreshold>(plugin, _flag_gate, 0.0, 0, band);
  _gate_atk_ptr = add_param<ParamBandTime<1l, 200l, 4l, 1l>>(plugin, _flag_gate, 0.001, 0, band, "Gate Atk Time");
  _gate_rls_ptr = add_param<ParamBandTime<2l, 400l, 4l, 1l>>(plugin, _flag_gate, 0.002, 0, band, "Gate Rls Time");
  _gate_amount_ptr = add_param<ParamBandGateInvert>(plugin, _flag_gate, 0.0, 0, band);
  _pan_ptr = add_param<ParamBandPan>(plugin, _flag_band_gain, 0.0, 0, band);
  _vol_ptr = add_param<ParamBandVolume>(plugin, _flag_band_gain, 1.0, 0, band);
  _drywet_ptr = add_param<ParamBandDryWet>(plugin, _flag_drywet, 1.0, 0, band);
  _ms_ptr = add_param<ParamBandMidSideFlag>(plugin, _flag_switches, 0.0, 0, band);
  _solo_ptr = add_param<ParamBandSolo>(plugin, _flag_switches, 0.0, 0, band);
  _mute_ptr = add_param<ParamBandMute>(plugin, _flag_switches, 0.0, 0, band);

  _buf_ptr = buf_ptr;
  // Each band has its own pair of dry buffers after the key pair 0 and 1: band 0 uses 2 and 3,
  // band 4 uses 10 and 11. A band index of 5 would run into buffers 12 and 13, the scratch of the
  // gate and of the 4x distortion.
  _dry[0] = &buf[2 + 2 * band][0];
  _dry[1] = &buf[3 + 2 * band][0];
  set_disto_rate();
  update_param();
  clear_buffers();

  _reserved_ptr = add_param<rezi::ParamReserved>(plugin, _flag_reserved, 0.0, 0);
  raise_tick();
  return 0;
}

void BandModule::restore() {
  // A null _buf_ptr marks the module as not ready: process_block_stereo, process_block_mono and
  // set_default_state return at once on it. The parameter pointers are dropped here, not deleted.
  _buf_ptr = nullptr;
  _amount_ptr = nullptr;
  _type_ptr = nullptr;
  _bias_ptr = nullptr;
  _modifier_ptr = nullptr;
  _gate_thr_ptr = nullptr;
  _gate_atk_ptr = nullptr;
  _gate_rls_ptr = nullptr;
  _gate_amount_ptr = nullptr;
  _pan_ptr = nullptr;
  _vol_ptr = nullptr;
  _drywet_ptr = nullptr;
  _ms_ptr = nullptr;
  _solo_ptr = nullptr;
  _mute_ptr = nullptr;
  _reserved_ptr = nullptr;
  _dyn.restore();
  _disto.restore();
  _gate.restore();
  _meter.restore();
  _plugin_ptr = nullptr;
  _fbk_ptr = nullptr;
}

// The distortion runs on the upsampled signal when oversampling is on, so its rate must follow:
// 44100 becomes 176400. Both a new sample rate and a new oversampling state have to come through
// here.
void BandModule::set_disto_rate() { _disto.set_sample_freq(_ovrspl ? 4 * _sample_freq : _sample_freq); }

void BandModule::set_sample_freq(float fs) {
  _sample_freq = fs;
  _dyn.set_sample_freq(fs);
  _gate.set_sample_freq(fs);
  _meter.set_sample_freq(fs);
  set_disto_rate();
  update_param();
}

void BandModule::notify_oversampling(bool flag) {
  if (flag == _ovrspl) return;
  _ovrspl = flag;
  set_disto_rate();
}

void BandModule::notify_master_vol(float gain) {
  _master_vol = gain;
  // The master volume is part of the wet and dry gains, so a change goes through update_master_mix
  // and gets its ramp instead of a jump.
  _flag_drywet.set();
}

void BandModule::notify_comp_link(bool flag) {
  _link = flag;
  _dyn.set_comp_link(flag);
  // The dynamics take the link at once, but the gate takes it with its other settings, at the next
  // update_gate.
  _flag_gate.set();
}

void BandModule::notify_band_cutoff(float low, float high) { _dyn.notify_band_cutoff(low, high); }

void BandModule::set_rms_flag(bool flag) {
  // Relaxed order is enough because the flag stands alone: no other data is handed over through
  // it.
  _rms_flag.store(flag, std::memory_order_relaxed);
  _dyn.set_rms_flag(flag);
}

// Recomputes just the groups whose flag is up. Each flag is lowered before its values are read, so
// a change that arrives during the update raises it again and is picked up next time. Lowering it
// afterwards could lose that change. The update methods read the parameter pointers without a
// check and so need a completed init.
void BandModule::update_param_changes() {
  // Taken before the five, so that a change after this is seen now or at the next sub-block.
  _flag_any.reset();
  if (_flag_gate()) {
    _flag_gate.reset();
    update_gate();
  }
  if (_flag_disto()) {
    _flag_disto.reset();
    update_disto();
  }
  if (_flag_band_gain()) {
    _flag_band_gain.reset();
    update_band_mix();
  }
  if (_flag_drywet()) {
    _flag_drywet.reset();
    update_master_mix();
  }
  if (_flag_switches()) {
    _flag_switches.reset();
    update_switches();
  }
}

void BandModule::update_gate() {
  _gate.update_settings(float(_gate_thr_ptr->get_val()), float(_gate_atk_ptr->get_val()),
                        float(_gate_rls_ptr->get_val()), float(_gate_amount_ptr->get_val()), _link);
}

void BandModule::update_disto() {
  // The parameter is a floating-point slot number, so it is rounded to the nearest slot first; the
  // slot is then mapped to the type the distortion expects.
  const int slot = int(std::floor(_type_ptr->get_val() + 0.5));
  const int type = DistTypeMap::convert_slot_to_type(slot);
  _disto.set_pre_gain(float(_amount_ptr->get_val()));
  _disto.set_dist_type(type);
  _disto.set_bias(float(_bias_ptr->get_val()));
  _disto.set_additional_param(float(_modifier_ptr->get_val()));
}

void BandModule::update_band_mix() {
  const float v = float(_vol_ptr->get_val());
  const float p = float(_pan_ptr->get_val());
  // Moves the start of the new ramp to where the old one has got to, so that a change in mid-ramp
  // causes no jump. A ramp from 0 to 1 interrupted after 64 samples restarts from 64 / 256 = 0.25.
  // This must come before _gain_pos is zeroed and the steps are replaced.
  for (int c = 0; c < Chn_NBR; ++c) _gain_cur[c] += float(_gain_pos) * _gain_step[c];
  _gain_pos = 0;
  _gain_tgt[Chn_MONO] = v;
  // Panning lowers the channel on the far side and never boosts the near one: p = 0.5 gives v *
  // 0.5 on the left and v on the right, and p = 0 leaves both at v.
  _gain_tgt[Chn_L] = v * std::min(1 - p, 1.0f);
  _gain_tgt[Chn_R] = v * std::min(1 + p, 1.0f);
  // The factor is 1/256, so a step added 256 times covers the whole distance to the target.
  for (int c = 0; c < Chn_NBR; ++c) _gain_step[c] = (_gain_tgt[c] - _gain_cur[c]) * 0.00390625f;
  // The limiter's combined pass reads these rows as left gain, right gain, dry and wet. They hold
  // the targets, not the ramped values, so they apply only once both ramps have ended.
  for (float& lane : _tgt_lanes[0]) lane = _gain_tgt[Chn_L];
  for (float& lane : _tgt_lanes[1]) lane = _gain_tgt[Chn_R];
  // The feedback line gets the band volume without the pan, and gets the new value at once, not as
  // a ramp.
  if (_fbk_ptr != nullptr) _fbk_ptr->notify_band_vol(v, _band);
}

void BandModule::update_master_mix() {
  const float w = float(_drywet_ptr->get_val());
  // Same restart from the present point as in update_band_mix, for the mix gains.
  for (int c = 0; c < Mix_NBR; ++c) _mix_cur[c] += float(_mix_pos) * _mix_step[c];
  _mix_pos = 0;
  // Smooth curve with flat ends: w = 0.25 gives 0.0625 * 2.5 = 0.156 wet and 0.844 dry. The two
  // gains add up to the master volume at every setting.
  const float g = w * w * (3 - 2 * w);
  _mix_tgt[Mix_WET] = g * _master_vol;
  _mix_tgt[Mix_DRY] = (1 - g) * _master_vol;
  for (int c = 0; c < Mix_NBR; ++c) _mix_step[c] = (_mix_tgt[c] - _mix_cur[c]) * 0.00390625f;
  for (float& lane : _tgt_lanes[2]) lane = _mix_tgt[Mix_DRY];
  for (float& lane : _tgt_lanes[3]) lane = _mix_tgt[Mix_WET];
}

void BandModule::update_switches() {
  _solo = is_on(_solo_ptr->get_val());
  _mute = is_on(_mute_ptr->get_val());
  _mid_side = is_on(_ms_ptr->get_val());
  // Tells the holder of the note that the switches were read again. The processing below acts on
  // _mid_side alone; solo and mute are just stored here.
  if (_switches_note != nullptr) *_switches_note = true;
}

// Splits a sub-block into a ramped part and a steady part and hands each to fnc with its start and
// end gains. With 56 ramp samples left and a block of 128, fnc gets samples 0 to 55 as a ramp and
// then 72 samples at the target. It advances pos, so each ramp may be run just once per sub-block.
// nbr must not exceed Chn_NBR, the size of the local arrays.
template <class F>
void BandModule::run_ramp(std::int64_t& pos, const float* cur, const float* step, const float* tgt, int nbr,
                          long nbr_spl, F fnc) {
  float beg[Chn_NBR];
  float end[Chn_NBR];
  if (pos >= RAMP_LEN) {
    // Passing the same pointer twice marks a steady gain: the callbacks compare the addresses, not
    // the values. A ramp whose gains happen to be equal still takes the ramp branch.
    fnc(0, nbr_spl, tgt, tgt, true);
    return;
  }
  const long k = long(std::min<std::int64_t>(nbr_spl, RAMP_LEN - pos));
  for (int c = 0; c < nbr; ++c) {
    // Gains are worked out from the ramp's start each time, not added up sample by sample, so
    // rounding errors do not build up over the sub-blocks.
    beg[c] = cur[c] + float(pos) * step[c];
    end[c] = cur[c] + float(pos + k) * step[c];
  }
  fnc(0, k, beg, end, true);
  pos += k;
  // The steady rest starts at offset k, which need not be a multiple of four, so it is reported as
  // unaligned.
  if (k < nbr_spl) fnc(k, nbr_spl - k, tgt, tgt, false);
}

// Both channels scaled in one pass, each by its own gain (scale_1_v on each).
template <bool ND>
void BandModule::scale_2_each(float* l_ptr, float* r_ptr, long nbr_spl, float g_l, float g_r) {
  const __m128 gl = _mm_set1_ps(g_l);
  const __m128 gr = _mm_set1_ps(g_r);
  const __m128 d = _mm_set1_ps(1e-10f);
  // The groups' end from the length, not from the loop's count: the rest starts there.
  const long end_grp = nbr_spl & ~3L;
  // For 10 samples end_grp is 8: two groups of four, then samples 8 and 9 singly. Loads and stores
  // are the unaligned kind, so the pointers may start anywhere.
  long i = 0;
  for (; i < end_grp; i += 4) {
    __m128 l = _mm_mul_ps(gl, _mm_loadu_ps(l_ptr + i));
    __m128 r = _mm_mul_ps(gr, _mm_loadu_ps(r_ptr + i));
    if constexpr (ND) {
      // The tiny offset keeps a fading signal from sinking into denormal numbers, which can be
      // very slow to compute with. The single-sample loop must add the same amount, or the result
      // would depend on the block length.
      l = _mm_add_ps(l, d);
      r = _mm_add_ps(r, d);
    }
    _mm_storeu_ps(l_ptr + i, l);
    _mm_storeu_ps(r_ptr + i, r);
  }
  for (i = end_grp; i < nbr_spl; ++i) {
    float l = g_l * l_ptr[i];
    float r = g_r * r_ptr[i];
    if constexpr (ND) {
      l += 1e-10f;
      r += 1e-10f;
    }
    l_ptr[i] = l;
    r_ptr[i] = r;
  }
}

// The aligned flag can be ignored here: a ramped part starts at offset 0 of the sub-block, and the
// steady part goes to scale_2_each, which accepts any offset.
void BandModule::process_band_gain_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  run_ramp(_gain_pos, _gain_cur, _gain_step, _gain_tgt, 2, nbr_spl,
           [&](long first, long nbr, const float* beg, const float* end, bool /*aligned*/) {
             if (beg == end) {
               scale_2_each(l_ptr + first, r_ptr + first, nbr, beg[Chn_L], beg[Chn_R]);
             } else {
               MixAlign::scale_1_vlr(l_ptr + first, nbr, beg[Chn_L], end[Chn_L]);
               MixAlign::scale_1_vlr(r_ptr + first, nbr, beg[Chn_R], end[Chn_R]);
             }
           });
}

void BandModule::process_band_gain_mono(float* x_ptr, long nbr_spl) {
  // The mono gain sits at index 2 of the three; the ramp runs over all three.
  run_ramp(_gain_pos, _gain_cur, _gain_step, _gain_tgt, 3, nbr_spl,
           [&](long first, long nbr, const float* beg, const float* end, bool aligned) {
             if (beg == end) {
               (aligned ? MixAlign::scale_1_v : MixUnal::scale_1_v)(x_ptr + first, nbr, beg[Chn_MONO]);
             } else {
               MixAlign::scale_1_vlr(x_ptr + first, nbr, beg[Chn_MONO], end[Chn_MONO]);
             }
           });
}

// A steady mix in one pass: each dry sample times g_dry, plus its wet sample times g_wet (the
// two kernels scale_2_v then mix_2_2_v, in the same operations).
// Inline into its one caller, where a call cost a short sub-block more than its few products.
[[gnu::always_inline]] inline void BandModule::scale_mix_2(float* dry_l, float* dry_r, const float* wet_l,
                                                           const float* wet_r, long nbr_spl, float g_dry,
                                                           float g_wet) {
  const __m128 gd = _mm_set1_ps(g_dry);
  const __m128 gw = _mm_set1_ps(g_wet);
  const long end_grp = nbr_spl & ~3L;  // as scale_2_each's
  long i = 0;
  for (; i < end_grp; i += 4) {
    const __m128 l = _mm_mul_ps(gd, _mm_loadu_ps(dry_l + i));
    const __m128 r = _mm_mul_ps(gd, _mm_loadu_ps(dry_r + i));
    // The result replaces the dry sample, while the wet one is only read. The dry value was scaled
    // into a register first, so storing over it is harmless.
    _mm_storeu_ps(dry_l + i, _mm_add_ps(_mm_mul_ps(gw, _mm_loadu_ps(wet_l + i)), l));
    _mm_storeu_ps(dry_r + i, _mm_add_ps(_mm_mul_ps(gw, _mm_loadu_ps(wet_r + i)), r));
  }
  for (i = end_grp; i < nbr_spl; ++i) {
    const float l = g_dry * dry_l[i];
    const float r = g_dry * dry_r[i];
    dry_l[i] = g_wet * wet_l[i] + l;
    dry_r[i] = g_wet * wet_r[i] + r;
  }
}

// Leaves the finished band signal in the dry buffers. In a ramp the dry signal must be scaled
// before the wet one is added, since scaling afterwards would apply the dry gain to both.
void BandModule::process_master_stereo(float* dry_l, float* dry_r, const float* wet_l, const float* wet_r,
                                       long nbr_spl) {
  run_ramp(_mix_pos, _mix_cur, _mix_step, _mix_tgt, 2, nbr_spl,
           [&](long first, long nbr, const float* beg, const float* end, bool /*aligned*/) {
             if (beg == end) {
               scale_mix_2(dry_l + first, dry_r + first, wet_l + first, wet_r + first, nbr, beg[Mix_DRY],
                           beg[Mix_WET]);
             } else {
               MixAlign::scale_2_vlr(dry_l + first, dry_r + first, nbr, beg[Mix_DRY], end[Mix_DRY]);
               MixAlign::mix_2_2_vlr(dry_l + first, dry_r + first, wet_l + first, wet_r + first, nbr, beg[Mix_WET],
                                     end[Mix_WET]);
             }
           });
}

void BandModule::process_master_mono(float* dry, const float* wet, long nbr_spl) {
  run_ramp(_mix_pos, _mix_cur, _mix_step, _mix_tgt, 2, nbr_spl,
           [&](long first, long nbr, const float* beg, const float* end, bool aligned) {
             if (beg == end) {
               (aligned ? MixAlign::scale_1_v : MixUnal::scale_1_v)(dry + first, nbr, beg[Mix_DRY]);
               (aligned ? MixAlign::mix_1_1_v : MixUnal::mix_1_1_v)(dry + first, wet + first, nbr, beg[Mix_WET]);
             } else {
               MixAlign::scale_1_vlr(dry + first, nbr, beg[Mix_DRY], end[Mix_DRY]);
               MixAlign::mix_1_1_vlr(dry + first, wet + first, nbr, beg[Mix_WET], end[Mix_WET]);
             }
           });
}

void BandModule::add_denormal(float* x_ptr, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) x_ptr[i] += 1e-10f;
}

// add_denormal on both channels in one loop, four samples at a time, then the rest one by one.
[[gnu::always_inline]] inline void BandModule::add_denormal_2(float* l_ptr, float* r_ptr, long nbr_spl) {
  const __m128 d = _mm_set1_ps(1e-10f);
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    _mm_storeu_ps(l_ptr + i, _mm_add_ps(_mm_loadu_ps(l_ptr + i), d));
    _mm_storeu_ps(r_ptr + i, _mm_add_ps(_mm_loadu_ps(r_ptr + i), d));
  }
  for (; i < nbr_spl; ++i) {
    l_ptr[i] += 1e-10f;
    r_ptr[i] += 1e-10f;
  }
}

[[gnu::always_inline]] inline void BandModule::gate_stereo(float* wet_l, float* wet_r, const float* key_l,
                                                           const float* key_r, long nbr_spl) {
  // Parameter changes are taken in here, ahead of the gate. The paired, triple and quad begin
  // methods do not do this themselves, so every band needs its gate step first.
  update_param();
  if (_gate.is_active()) gate_active_stereo(wet_l, wet_r, key_l, key_r, nbr_spl);
}

void BandModule::gate_active_stereo(float* wet_l, float* wet_r, const float* key_l, const float* key_r,
                                    long nbr_spl) {
  _gate.process_block_stereo(wet_l, wet_r, key_l, key_r, nbr_spl);
  // A closed gate can leave exact zeros or minute values, so the offset is put back before the
  // dynamics run.
  add_denormal_2(wet_l, wet_r, nbr_spl);
}

[[gnu::always_inline]] inline void BandModule::end_pre_limiter_stereo(float* wet_l, float* wet_r, long nbr_spl) {
  // With no mid/side decoding in between and no ramp running, the gains and the offset can be
  // merged into one pass with the same result as the three steps below.
  if (!_mid_side && _gain_pos >= RAMP_LEN) {
    // The steady gains and the offset in one pass.
    scale_2_each<true>(wet_l, wet_r, nbr_spl, _gain_tgt[Chn_L], _gain_tgt[Chn_R]);
    return;
  }
  // In mid/side mode the left gain acts on the mid and the right gain on the side, because
  // decoding comes afterwards. Pan then sets the balance of the two: p = 1 removes the mid, p = -1
  // the side. Decoding before the gains would turn it into an ordinary pan.
  process_band_gain_stereo(wet_l, wet_r, nbr_spl);
  if (_mid_side) BandMidSideModule::process_block_ms_to_lr(wet_l, wet_r, nbr_spl);
  add_denormal_2(wet_l, wet_r, nbr_spl);
}

[[gnu::always_inline]] inline void BandModule::end_post_limiter_stereo(float* dry_l, float* dry_r, float* wet_l,
                                                                       float* wet_r, long nbr_spl) {
  // Metered after the limiter and before the mix, so the level shown includes the band gain but
  // neither the dry signal nor the master volume.
  if (_rms_flag.load(std::memory_order_relaxed)) _meter.process_stereo(wet_l, wet_r, int(nbr_spl));
  if (_mix_pos >= RAMP_LEN) {
    // The steady mix inline, as process_master_stereo takes it.
    scale_mix_2(dry_l, dry_r, wet_l, wet_r, nbr_spl, _mix_tgt[Mix_DRY], _mix_tgt[Mix_WET]);
    return;
  }
  process_master_stereo(dry_l, dry_r, wet_l, wet_r, nbr_spl);
}

// Distorts at four times the rate: 32 samples become 128 in the scratch buffers, are shaped there
// and come back as 32. Buffer 12 may also have held the gate's linked key, which is no longer
// needed by now. Each channel keeps its own resampler, as the two must not share filter history.
void BandModule::process_disto_stereo_4x(float* wet_l, float* wet_r, long nbr_spl) {
  float* const l4 = &(*_buf_ptr)[12][0];
  float* const r4 = &(*_buf_ptr)[13][0];
  // A sub-block holds at most 128 samples: its 4x form fits one work buffer.
  _chain_arr[0].upsample(l4, wet_l, nbr_spl);
  _chain_arr[1].upsample(r4, wet_r, nbr_spl);
  _disto.process_block_stereo(l4, r4, nbr_spl * 4);
  _chain_arr[0].downsample(wet_l, l4, nbr_spl);
  _chain_arr[1].downsample(wet_r, r4, nbr_spl);
}

void BandModule::process_disto_mono(float* wet, long nbr_spl) {
  if (!_ovrspl) {
    _disto.process_block_mono(wet, nbr_spl);
    return;
  }
  // Mono needs a single scratch buffer and uses the first resampler alone.
  float* const x4 = &(*_buf_ptr)[12][0];
  _chain_arr[0].upsample(x4, wet, nbr_spl);
  _disto.process_block_mono(x4, nbr_spl * 4);
  _chain_arr[0].downsample(wet, x4, nbr_spl);
}

[[gnu::always_inline]] inline void BandModule::begin_stereo(float* wet_l, float* wet_r, const float* key_l,
                                                            const float* key_r, long nbr_spl) {
  gate_stereo(wet_l, wet_r, key_l, key_r, nbr_spl);
  _dyn.process_dynamics_stereo(wet_l, wet_r, nbr_spl);
  // Encoding comes after the dynamics, so the gate and dynamics work on left and right, and the
  // distortion on mid and side.
  if (_mid_side) BandMidSideModule::process_block_lr_to_ms(wet_l, wet_r, nbr_spl);
}

[[gnu::always_inline]] inline void BandModule::end_stereo(float* dry_l, float* dry_r, float* wet_l, float* wet_r,
                                                          long nbr_spl) {
  end_pre_limiter_stereo(wet_l, wet_r, nbr_spl);
  _dyn.process_limiter_stereo(wet_l, wet_r, nbr_spl);
  end_post_limiter_stereo(dry_l, dry_r, wet_l, wet_r, nbr_spl);
}

// Runs one band from start to end. The wet signal is expected in buffers 14 and 15 and the key in
// 0 and 1; the output ends up in the band's own dry pair.
void BandModule::process_block_stereo(long nbr_spl) {
  if (_buf_ptr == nullptr || nbr_spl <= 0) return;
  WorkBufArray& b = *_buf_ptr;
  float* const wet_l = &b[14][0];
  float* const wet_r = &b[15][0];
  const float* const key_l = &b[0][0];
  const float* const key_r = &b[1][0];
  begin_stereo(wet_l, wet_r, key_l, key_r, nbr_spl);
  process_disto_stereo(wet_l, wet_r, nbr_spl);
  // Steady gains and mix: the gains, the limiter and the mix in the limiter's one pass, the
  // band's meter (of the limited signal, which the mix leaves as it is) after them.
  if (!_mid_side && _gain_pos >= RAMP_LEN && _mix_pos >= RAMP_LEN &&
      _dyn.process_limiter_stereo_between(wet_l, wet_r, nbr_spl, _tgt_lanes, _dry)) {
    if (_rms_flag.load(std::memory_order_relaxed)) _meter.process_stereo(wet_l, wet_r, int(nbr_spl));
    return;
  }
  // Reached when a ramp is running, in mid/side mode, or when the combined limiter pass returns
  // false. In that last case the gains have yet to be applied, and this does it.
  end_stereo(_dry[0], _dry[1], wet_l, wet_r, nbr_spl);
}

void BandModule::begin_block_stereo(float* wet_l, float* wet_r, const float* key_l, const float* key_r,
                                    long nbr_spl) {
  begin_stereo(wet_l, wet_r, key_l, key_r, nbr_spl);
}

// Both bands must have had their gate step already. Each band is then encoded by its own mid/side
// switch, so the two may differ.
void BandModule::begin_dyn_stereo_pair(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b,
                                       float* b_wet_l, float* b_wet_r, long nbr_spl) {
  BandDynamic::process_dynamics_stereo_pair(a._dyn, a_wet_l, a_wet_r, b._dyn, b_wet_l, b_wet_r, nbr_spl);
  if (a._mid_side) BandMidSideModule::process_block_lr_to_ms(a_wet_l, a_wet_r, nbr_spl);
  if (b._mid_side) BandMidSideModule::process_block_lr_to_ms(b_wet_l, b_wet_r, nbr_spl);
}

void BandModule::begin_dyn_stereo_triple(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b,
                                         float* b_wet_l, float* b_wet_r, BandModule& c, float* c_wet_l,
                                         float* c_wet_r, long nbr_spl) {
  BandDynamic::process_dynamics_stereo_triple(a._dyn, a_wet_l, a_wet_r, b._dyn, b_wet_l, b_wet_r, c._dyn, c_wet_l,
                                              c_wet_r, nbr_spl);
  if (a._mid_side) BandMidSideModule::process_block_lr_to_ms(a_wet_l, a_wet_r, nbr_spl);
  if (b._mid_side) BandMidSideModule::process_block_lr_to_ms(b_wet_l, b_wet_r, nbr_spl);
  if (c._mid_side) BandMidSideModule::process_block_lr_to_ms(c_wet_l, c_wet_r, nbr_spl);
}

// Works at the plain sample rate, with no 4x path. A band with oversampling on has its distortion
// set to four times the rate, so it must not be passed here.
void BandModule::process_disto_stereo_pair(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b,
                                           float* b_wet_l, float* b_wet_r, long nbr_spl) {
  BandDistoModule::process_block_stereo_pair(a._disto, a_wet_l, a_wet_r, b._disto, b_wet_l, b_wet_r, nbr_spl);
}

void BandModule::process_disto_stereo_triple(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b,
                                             float* b_wet_l, float* b_wet_r, BandModule& c, float* c_wet_l,
                                             float* c_wet_r, long nbr_spl) {
  // Only the third band may be oversampled: it then goes through its own 4x path while a and b are
  // taken as a pair. The switch of a and b is not looked at, so the caller must make sure theirs
  // is off.
  if (c._ovrspl) {
    process_disto_stereo_pair(a, a_wet_l, a_wet_r, b, b_wet_l, b_wet_r, nbr_spl);
    c.process_disto_stereo(c_wet_l, c_wet_r, nbr_spl);
    return;
  }
  BandDistoModule::process_block_stereo_triple(a._disto, a_wet_l, a_wet_r, b._disto, b_wet_l, b_wet_r, c._disto,
                                               c_wet_l, c_wet_r, nbr_spl);
}

// Buffers are laid out as left and right for each band in turn: band entry 3 uses wet[6] and
// wet[7]. The same layout holds for the other quad methods.
void BandModule::begin_dyn_stereo_quad(BandModule* const band[4], float* const wet[8], long nbr_spl) {
  BandDynamic* const d[4] = {&band[0]->_dyn, &band[1]->_dyn, &band[2]->_dyn, &band[3]->_dyn};
  BandDynamic::process_dynamics_stereo_quad(d, wet, nbr_spl);
  for (int k = 0; k < 4; ++k) {
    if (band[k]->_mid_side) BandMidSideModule::process_block_lr_to_ms(wet[2 * k], wet[2 * k + 1], nbr_spl);
  }
}

void BandModule::end_block_stereo_quad(BandModule* const band[4], float* const wet[8], long nbr_spl) {
  // All four bands must be through their gains before the limiter call, as that call limits them
  // together. The meters and mixes follow in a second loop because they need the limited signal.
  for (int k = 0; k < 4; ++k) band[k]->end_pre_limiter_stereo(wet[2 * k], wet[2 * k + 1], nbr_spl);
  BandDynamic* const d[4] = {&band[0]->_dyn, &band[1]->_dyn, &band[2]->_dyn, &band[3]->_dyn};
  BandDynamic::process_limiter_stereo_quad(d, wet, nbr_spl);
  for (int k = 0; k < 4; ++k) {
    band[k]->end_post_limiter_stereo(band[k]->_dry[0], band[k]->_dry[1], wet[2 * k], wet[2 * k + 1], nbr_spl);
  }
}

void BandModule::process_disto_stereo_quad(BandModule* const band[4], float* const wet[8], long nbr_spl) {
  BandDistoModule* const m[4] = {&band[0]->_disto, &band[1]->_disto, &band[2]->_disto, &band[3]->_disto};
  // Calls the shared kernel without looking at the oversampling switches, so all four bands must
  // have it off.
  BandDistoModule::process_block_stereo_quad(m, wet, nbr_spl);
}

// Unlike the pair, triple and quad forms, this one mixes into the buffers passed in, not into the
// band's own dry pair.
void BandModule::end_block_stereo(float* dry_l, float* dry_r, float* wet_l, float* wet_r, long nbr_spl) {
  end_stereo(dry_l, dry_r, wet_l, wet_r, nbr_spl);
}

void BandModule::end_block_stereo_pair(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b, float* b_wet_l,
                                       float* b_wet_r, long nbr_spl) {
  a.end_pre_limiter_stereo(a_wet_l, a_wet_r, nbr_spl);
  b.end_pre_limiter_stereo(b_wet_l, b_wet_r, nbr_spl);
  BandDynamic::process_limiter_stereo_pair(a._dyn, a_wet_l, a_wet_r, b._dyn, b_wet_l, b_wet_r, nbr_spl);
  a.end_post_limiter_stereo(a._dry[0], a._dry[1], a_wet_l, a_wet_r, nbr_spl);
  b.end_post_limiter_stereo(b._dry[0], b._dry[1], b_wet_l, b_wet_r, nbr_spl);
}

void BandModule::end_block_stereo_triple(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b,
                                         float* b_wet_l, float* b_wet_r, BandModule& c, float* c_wet_l,
                                         float* c_wet_r, long nbr_spl) {
  a.end_pre_limiter_stereo(a_wet_l, a_wet_r, nbr_spl);
  b.end_pre_limiter_stereo(b_wet_l, b_wet_r, nbr_spl);
  c.end_pre_limiter_stereo(c_wet_l, c_wet_r, nbr_spl);
  BandDynamic::process_limiter_stereo_triple(a._dyn, a_wet_l, a_wet_r, b._dyn, b_wet_l, b_wet_r, c._dyn, c_wet_l,
                                             c_wet_r, nbr_spl);
  a.end_post_limiter_stereo(a._dry[0], a._dry[1], a_wet_l, a_wet_r, nbr_spl);
  b.end_post_limiter_stereo(b._dry[0], b._dry[1], b_wet_l, b_wet_r, nbr_spl);
  c.end_post_limiter_stereo(c._dry[0], c._dry[1], c_wet_l, c_wet_r, nbr_spl);
}

// Same order of steps as in stereo, but without mid/side: that switch has no effect here, nor does
// pan, as the mono gain is the plain volume. The gate uses one key, and the output replaces dry.
void BandModule::process_block_mono(float* dry, float* wet, const float* key, long nbr_spl) {
  if (_buf_ptr == nullptr || nbr_spl <= 0) return;
  update_param();
  if (_gate.is_active()) {
    _gate.process_block(wet, key, nbr_spl);
    add_denormal(wet, nbr_spl);
  }
  _dyn.process_dynamics(wet, nbr_spl);
  process_disto_mono(wet, nbr_spl);
  process_band_gain_mono(wet, nbr_spl);
  add_denormal(wet, nbr_spl);
  _dyn.process_limiter(wet, nbr_spl);
  if (_rms_flag.load(std::memory_order_relaxed)) _meter.process_mono(wet, int(nbr_spl));
  process_master_mono(dry, wet, nbr_spl);
}

void BandModule::process_bypass_meters(long nbr_spl) {
  // Feeds the meter silence for the length of the block, so its reading can fall while the band is
  // bypassed instead of staying at the last level.
  _meter.process_zero(int(nbr_spl));
  _dyn.process_bypass(nbr_spl);
}

// Clears the signal memory of each part, including both resamplers. Settings and running gain
// ramps are kept, so a ramp goes on from where it was.
void BandModule::clear_buffers() {
  _dyn.clear_buffers();
  _disto.clear_buffers();
  _gate.clear_buffers();
  _meter.clear_buffers();
  for (Resampler4x& c : _chain_arr) c.clear_buffers();
}

void BandModule::set_default_state() {
  // After restore the parameter pointers are null as well, so this check also guards the calls
  // below.
  if (_buf_ptr == nullptr) return;
  _amount_ptr->set_val(1);
  _type_ptr->set_val(0);
  _bias_ptr->set_val(0);
  _modifier_ptr->set_val(0);
  _gate_thr_ptr->set_val(0);
  _gate_atk_ptr->set_val(0.001);
  _gate_rls_ptr->set_val(0.002);
  _gate_amount_ptr->set_val(1);
  _pan_ptr->set_val(0);
  _vol_ptr->set_val(1);
  _drywet_ptr->set_val(1);
  _ms_ptr->set_val(0);
  _solo_ptr->set_val(0);
  _mute_ptr->set_val(0);
  _reserved_ptr->set_val(0);
  clear_buffers();
}
