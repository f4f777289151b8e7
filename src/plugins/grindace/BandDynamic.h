#pragma once
// A band's dynamics stage and band limiter. Character (Shape) turns the stage from upward
// compression (below 0.5) through neutral to upward expansion (above 0.5); Intensity (Body)
// sets its threshold and the limiter's. Both follow RMS envelopes whose speed follows the
// band's upper edge. Gains are written to work buffer 10 (left, mono, linked) and 11 (right)
// and can be metered.

#include <atomic>

#include "dsp/EnvFollowerRms.h"
#include "dsp/ParamInertia.h"
#include "grindace/LevelDetector.h"
#include "grindace/WorkBufArray.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class PluginInternal;
}

class ParamBandCharacter;
class ParamBandIntensity;

class BandDynamic : public rezi::NotifiedInterface {
public:
  class DspTools {
  public:
    dsp::EnvFollowerRms _env_dyn;
    dsp::EnvFollowerRms _env_lim;
  };

  BandDynamic();
  ~BandDynamic() override = default;
  void notify(rezi::NotifierInterface& source) override;

  // Creates and registers the band's Shape and Body parameters. 0.
  int init(rezi::PluginInternal& plugin, WorkBufArray& buf, int band);
  void restore();
  void set_sample_freq(float fs);
  void notify_band_cutoff(float low, float high);
  void set_comp_link(bool flag);
  // Any thread.
  void set_rms_flag(bool flag) { _rms_flag.store(flag, std::memory_order_relaxed); }
  LevelDetector* use_rms_dynamic() { return &_meter_dyn; }
  LevelDetector* use_rms_limiter() { return &_meter_lim; }
  // The followers of channel chn (0 left or mono, 1 right).
  const DspTools& use_tools(int chn) const { return _tools_arr[chn]; }

  // A band at rest (no change taken, both smoothers still) costs its tick three tests.
  void tick(long nbr_spl) {
    if (is_busy()) tick_changes(nbr_spl);
  }
  // Whether the next tick has work: a change not taken yet or a glide.
  bool is_busy() const {
    return _changed.load(std::memory_order_relaxed) || dsp::ParamInertia::any_glides(_char_smooth, _int_smooth);
  }
  // note (null: none) is raised with every change the next tick must take, from any thread.
  void set_change_note(rezi::NotificationFlag* note) { _change_note = note; }
  void update_param();
  void process_dynamics(float* x_ptr, long nbr_spl);
  void process_dynamics_stereo(float* l_ptr, float* r_ptr, long nbr_spl);
  void process_limiter(float* x_ptr, long nbr_spl);
  void process_limiter_stereo(float* l_ptr, float* r_ptr, long nbr_spl);
  // process_limiter_stereo between a band's steady gains and its steady mix, in the one pass it
  // takes alone (an unlinked band, its followers its own): before it each sample of l_ptr and
  // r_ptr times g_l or g_r plus 1e-10, after it each sample of dry[0] and dry[1] (left, right)
  // times g_dry plus its limited sample times g_wet, each as the band's own passes give them.
  // False, with nothing done, where the limiter would not take that pass. The four factors come
  // in every lane of mix (g_l, g_r, g_dry, g_wet in its rows), read in memory where the pass uses
  // them. The dry buffers in an array, so that every argument has its register.
  bool process_limiter_stereo_between(float* l_ptr, float* r_ptr, long nbr_spl, const float (&mix)[4][4],
                                      float* const (&dry)[2]);
  // a.process_dynamics_stereo(a_l, a_r, n) and b.process_dynamics_stereo(b_l, b_r, n): two
  // unlinked bands on the same work buffers run their four followers as one, b's gains in the
  // upper halves of the gain buffers. The same for the limiters.
  static void process_dynamics_stereo_pair(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                           float* b_r, long nbr_spl);
  static void process_limiter_stereo_pair(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                          float* b_r, long nbr_spl);
  // The pair forms of a and b and process_dynamics_stereo (process_limiter_stereo) of c: three
  // unlinked bands on the same work buffers run their six followers as one, c's gains in the
  // last quarters of the gain buffers.
  static void process_dynamics_stereo_triple(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                             float* b_r, BandDynamic& c, float* c_l, float* c_r, long nbr_spl);
  static void process_limiter_stereo_triple(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                            float* b_r, BandDynamic& c, float* c_l, float* c_r, long nbr_spl);
  // The pair forms of d[0] and d[1] and of d[2] and d[3], band k on x[2 k] and x[2 k + 1]: four
  // unlinked bands on the same work buffers run their eight followers as one, band k's gains in
  // quarter k of the gain buffers.
  static void process_dynamics_stereo_quad(BandDynamic* const d[4], float* const x[8], long nbr_spl);
  static void process_limiter_stereo_quad(BandDynamic* const d[4], float* const x[8], long nbr_spl);
  void process_bypass(long nbr_spl);

  // The two gain laws at the current settings, of one level (with the proportional part below
  // low_lvl for the dynamics) and over a block, in place from levels to gains: four lanes at a
  // time, each gain the one dyn_gain or lim_gain gives. FROM_SQR: buf holds squared levels (a
  // follower's process_block_sqr), whose square roots are the levels, and each gain also
  // scales its sample of x_ptr.
  float dyn_gain(float lvl, float low_lvl, float low_scale) const;
  float lim_gain(float lvl) const;
  template <bool FROM_SQR>
  void dyn_gains(float* buf, float* x_ptr, long nbr_spl, float low_lvl, float low_scale) const;
  template <bool FROM_SQR>
  void lim_gains(float* buf, float* x_ptr, long nbr_spl) const;
  // dyn_gains<true> (with the stage's proportional part below 1e-4) and lim_gains<true> on the two
  // channels buf[0], x_ptr[0] and buf[1], x_ptr[1] of one band, in one loop (the buffers all
  // distinct), each channel's gains as alone.
  void dyn_gains_2(float* const buf[2], float* const x_ptr[2], long nbr_spl) const;
  void lim_gains_2(float* const buf[2], float* const x_ptr[2], long nbr_spl) const;
  // dyn_gains_2 and lim_gains_2 of the nbr_bands bands d[k], each on buf + 2 k and x_ptr + 2 k,
  // in one call.
  static void dyn_gains_bands(const BandDynamic* const d[], float* const buf[], float* const x_ptr[], int nbr_bands,
                              long nbr_spl);
  static void lim_gains_bands(const BandDynamic* const d[], float* const buf[], float* const x_ptr[], int nbr_bands,
                              long nbr_spl);
  // dyn_gains_bands on NB bands: with all of them neutral, one loop over the groups takes every
  // channel of every band in turn, the law's figures (the same for all) set up once.
  // lim_gains_bands on NB bands in one loop over the groups, every channel of every band in turn.
  // Two bands (NB 2) take a multiple of four samples alone.
  template <int NB>
  static void lim_gains_bands_n(const BandDynamic* const d[NB], float* const buf[2 * NB], float* const x_ptr[2 * NB],
                                long nbr_spl);
  template <int NB>
  static void dyn_gains_bands_n(const BandDynamic* const d[NB], float* const buf[2 * NB], float* const x_ptr[2 * NB],
                                long nbr_spl);
  void clear_buffers();
  void set_default_state();

private:
  template <bool FROM_SQR, int NC>
  inline void dyn_gains_in(float* const buf[], float* const x_ptr[], long nbr_spl, float low_lvl,
                           float low_scale) const;
  template <bool FROM_SQR, int NC>
  inline void lim_gains_in(float* const buf[], float* const x_ptr[], long nbr_spl) const;
  inline void dyn_gains_2_in(float* const buf[2], float* const x_ptr[2], long nbr_spl) const;
  // process_dynamics_stereo's ways out of its fused pass: its end past the groups (from sample j)
  // with the meter, and the linked band or followers held elsewhere.
  [[gnu::noinline]] void end_dynamics_stereo(float* l_ptr, float* r_ptr, long j, long nbr_spl);
  [[gnu::noinline]] void process_dynamics_stereo_apart(float* l_ptr, float* r_ptr, long nbr_spl);
  // The same for process_limiter_stereo.
  [[gnu::noinline]] void end_limiter_stereo(float* l_ptr, float* r_ptr, long j, long nbr_spl);
  [[gnu::noinline]] void process_limiter_stereo_apart(float* l_ptr, float* r_ptr, long nbr_spl);
  // process_limiter_stereo_between's end past the groups (from sample j) with the meter.
  [[gnu::noinline]] void end_limiter_stereo_between(float* l_ptr, float* r_ptr, long j, long nbr_spl, float g_l,
                                                    float g_r, float* dry_l, float* dry_r, float g_dry, float g_wet);
  void process_block_unlink(float* x_ptr, float* gain_ptr, DspTools& tools, long nbr_spl) const;
  void process_block_link(float* l_ptr, float* r_ptr, long nbr_spl);
  void process_block_lim_unlink(float* x_ptr, float* gain_ptr, DspTools& tools, long nbr_spl) const;
  void process_block_lim_link(float* l_ptr, float* r_ptr, long nbr_spl);
  // A linked band's level, the mean of its two followers' (member env of each channel's tools),
  // into the gain buffer, which it returns; the right channel's buffer serves as scratch.
  float* linked_levels(dsp::EnvFollowerRms DspTools::*env, const float* l_ptr, const float* r_ptr, long nbr_spl);
  static void apply_linked_gains(const float* gain_ptr, float* l_ptr, float* r_ptr, long nbr_spl);
  void meter(LevelDetector& det, bool stereo_unlinked, long nbr_spl) {
    meter(det, stereo_unlinked, gain_buf(0), gain_buf(1), nbr_spl);
  }
  // Inline: with the meters off it costs a test, not a call.
  void meter(LevelDetector& det, bool stereo_unlinked, const float* g_l, const float* g_r, long nbr_spl) {
    if (_rms_flag.load(std::memory_order_relaxed)) meter_on(det, stereo_unlinked, g_l, g_r, nbr_spl);
  }
  static void meter_on(LevelDetector& det, bool stereo_unlinked, const float* g_l, const float* g_r, long nbr_spl);
  float* gain_buf(int chn) { return &(*_buf_ptr)[10 + chn][0]; }
  // The followers of the NB bands' channels as one (env_dyn or env_lim; band d[k] on x[2k] and
  // x[2k + 1]), then each band's gain law (dyn_gains or lim_gains, from the squared levels) and
  // meter; a linked band, or a block longer than the buffers' share of a band, sends the bands
  // through alone (three: the first two as a pair). The followers run in d[0]'s lanes (_lanes_dyn
  // or _lanes_lim).
  template <int NB, class Env, class Gains>
  static void process_stereo_bands(BandDynamic* const d[NB], float* const x[2 * NB], long nbr_spl, Env env,
                                   dsp::EnvFollowerRmsLanes BandDynamic::*held, Gains gains,
                                   LevelDetector BandDynamic::*det,
                                   void (BandDynamic::*alone)(float*, float*, long));
  template <int NB>
  static void process_dynamics_stereo_bands(BandDynamic* const d[NB], float* const x[2 * NB], long nbr_spl);
  template <int NB>
  static void process_limiter_stereo_bands(BandDynamic* const d[NB], float* const x[2 * NB], long nbr_spl);

  void tick_changes(long nbr_spl);

  ParamBandCharacter* _char_ptr = nullptr;
  ParamBandIntensity* _int_ptr = nullptr;
  dsp::ParamInertia _char_smooth;
  dsp::ParamInertia _int_smooth;
  WorkBufArray* _buf_ptr = nullptr;
  float _sample_freq = 44100;
  // Raised through raise() alone, from the thread that changes a parameter.
  std::atomic<bool> _changed{true};
  rezi::NotificationFlag* _change_note = nullptr;
  void raise() {
    _changed = true;
    if (_change_note != nullptr) _change_note->set();
  }
  float _char = 0.5f;
  float _int = 0;
  bool _law_set = false;  // the law's figures below follow _char and _int
  float _t_rel = 0.08f;
  bool _link = false;
  float _low_edge = 0;
  float _high_edge = 22000;
  float _slope_below = 0;
  float _slope_above = 0;
  float _offset = 0;
  // Both slopes and the offset 0 (Shape at its middle): the law's exponent is 0 throughout.
  bool _neutral = true;
  float _thr = 0;
  float _level_06 = -0.746666669845581f;
  float _lim_k = 0;
  float _lim_thr_log = 0;
  float _lim_thr = 1;
  // The limiter's threshold, its log and its k in every lane, read in memory where the pass
  // between the steady gains and mix uses them (its loop keeps its registers for the signal).
  alignas(16) float _lim_lanes[3][4] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  DspTools _tools_arr[2];
  // The followers of the bands run side by side from this one (the first of them), kept in their
  // lanes from block to block.
  dsp::EnvFollowerRmsLanes _lanes_dyn;
  dsp::EnvFollowerRmsLanes _lanes_lim;
  std::atomic<bool> _rms_flag{false};
  LevelDetector _meter_dyn;
  LevelDetector _meter_lim;
};
