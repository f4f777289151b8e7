#pragma once
// The last stage of a band: places the band's output into the effect's output with the band's
// gain and pan. Every change is reached by a linear ramp of 256 processed frames, and a change
// that arrives while a ramp runs is taken when it ends. Three forms: mono band to mono output,
// mono band to stereo output (a pan law) and stereo band to stereo output (a balance law).
//
// The gain and pan values come from the band's modulated parameters through set_values, which
// marks the update that the next tick starts. Bound to the plug-in by init, the unit owns the
// band's " Gain" and " Pan" values and hands their modulated results over at each tick.

#include <array>
#include <cstddef>
#include <cstdint>

#include "dsp/BasicMixingSseVec.h"
#include "dsp/StereoLevel.h"
#include "fb_lib/StLevel.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/FullFourbParamBase.h"
#include "fourbrine/WakeRaisingFlag.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamWake.h"

namespace rezi {
class PluginInternal;
}

namespace fourbrine {

class StereoLevelUnit : public rezi::NotifiedInterface {
public:
  enum { RAMP_LEN = 256 };

  // The modifiers of the two values: base and the sum of the LFO, ADSR and four times the
  // envelope-follower terms, clamped to the parameter's range (a NaN gives the low end).
  class GainModifier {
  public:
    static float apply(float base, float mod_sum, float val_min, float val_max);
  };
  class PanModifier {
  public:
    static float apply(float base, float mod_sum, float val_min, float val_max);
  };

  StereoLevelUnit() = default;
  ~StereoLevelUnit() override = default;
  StereoLevelUnit(const StereoLevelUnit&) = delete;
  StereoLevelUnit& operator=(const StereoLevelUnit&) = delete;

  // Registers the band's gain and pan values (15 parameters each, gain first) and binds them.
  int init(rezi::PluginInternal& plugin, int band, rezi::ModChannelContainerInterface& ef_channels,
           rezi::ModChannelContainerInterface& event_channels);
  void set_sample_freq(float fs);
  void update_time();
  // Gain 1 for the first band and 0 for the others, pan 0, modulation at its defaults.
  void set_default_state();

  void set_band(int band) { _band = band; }
  int get_band() const { return _band; }
  // The modulated gain and pan the next ramp goes to; raises the update.
  void set_values(float gain, float pan);

  void notify(rezi::NotifierInterface& source) override;
  // Once per sub-block; here so that the engine's loop over the bands inlines it.
  void tick(long nbr_spl) { tick_awake(nbr_spl); }
  // The engine's units rest behind one wake, which the values' group and change flag of each
  // raise after themselves (at set-up, before the first tick_units).
  void join_rest(rezi::ParamWake& rest) {
    _rest = &rest;
    _param_group.set_parent(&rest);
    _values_changed.set_wake(&rest);
  }
  // tick of units that joined rest (unit k its member k), in one test while none has anything
  // to do: while rest was not raised since the last pass, only the units that had something
  // left to do at it are ticked.
  template <std::size_t NBR>
  static void tick_units(rezi::ParamWake& rest, std::array<StereoLevelUnit, NBR>& units, long nbr_spl) {
    static_assert(NBR >= 1 && NBR <= 64, "a wake's mask holds 1 to 64 members");
    const std::uint64_t mask = rest.begin_pass(~std::uint64_t(0) >> (64 - NBR));
    if (mask != 0) tick_units_pass(rest, mask, units.data(), int(NBR), nbr_spl);
  }
  void update_params(bool force_flag);
  void save_params();
  void calculate_stereo_pans();

  void process_block_mono_mono(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag);
  void process_block_mono_stereo(float* const* out_ptr_arr, const float* in_ptr, long nbr_spl, bool add_flag);
  // The usual block, the matrix steady over whole vectors with the SSE kernels chosen, runs
  // their loop here, inline in the engine's loop over the bands.
  void process_block_stereo_stereo(float* const* out_ptr_arr, const float* const* in_ptr_arr, long nbr_spl, bool add_flag) {
    if (_ramp_left < 1 && (nbr_spl & 3) == 0 && CpuOpt::is_sse()) {
      if (add_flag) {
        steady_mat<true>(out_ptr_arr, in_ptr_arr, nbr_spl);
      } else {
        steady_mat<false>(out_ptr_arr, in_ptr_arr, nbr_spl);
      }
      return;
    }
    process_block_stereo_stereo_any(out_ptr_arr, in_ptr_arr, nbr_spl, add_flag);
  }
  void process_block_stereo_stereo_any(float* const* out_ptr_arr, const float* const* in_ptr_arr, long nbr_spl,
                                       bool add_flag);
  // No ramp runs: process_block_stereo_stereo takes a block of whole vectors through its steady
  // matrix (with the SSE kernels chosen).
  bool is_steady() const { return _ramp_left < 1; }
  // The count of the ramp's frames left: 0 when steady, never below (a block takes at most what
  // is left).
  const long* use_ramp_left() const { return &_ramp_left; }
  // process_block_stereo_stereo of 1 to 4 steady units on a block of whole vectors with the SSE
  // kernels chosen, unit k on the stereo pair in[2 k], in[2 k + 1], the first copying and the
  // others mixing: the output pair is written once, the sum of a vector kept in registers across
  // the units, added in the order of those calls.
  static void process_steady_stereo_sum(StereoLevelUnit* const unit[], int nbr, float* const* out_ptr_arr,
                                        const float* const in[], long nbr_spl);
  // process_steady_stereo_sum of two units (nbr is 2): a host's block of 8 in straight steps,
  // without the choice by the count on the way.
  static void process_steady_stereo_sum_2(StereoLevelUnit* const unit[], int nbr, float* const* out_ptr_arr,
                                          const float* const in[], long nbr_spl);
  // process_steady_stereo_sum of four units on a host's block of 8, units[k] on rows 2 k and
  // 2 k + 1 of the working buffers from rows on (rows of BufMgr::BUF_LEN frames), into out_l and
  // out_r: the same sum, the matrices and the inputs found at their places in the array and the
  // buffers rather than through pointers to them.
  static void steady_stereo_sum_8_rows(const StereoLevelUnit* units, float* out_l, float* out_r,
                                       const float* rows);
  void process_block_mm_vv(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag, float gain_beg, float gain_step);
  void process_block_mm_cv(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag, float gain, bool aligned_flag);
  void process_block_ms_vv(float* out_l_ptr, float* out_r_ptr, const float* in_ptr, long nbr_spl, bool add_flag,
                           const fb_lib::StLevel& lvl_beg, const fb_lib::StLevel& lvl_step);
  void process_block_ms_cv(float* out_l_ptr, float* out_r_ptr, const float* in_ptr, long nbr_spl, bool add_flag,
                           const fb_lib::StLevel& lvl, bool aligned_flag);

  void clear_buffers();
  void restore() {}

  FullFourbParam<GainModifier>& use_gain_param() { return _gain_param; }
  FullFourbParam<PanModifier>& use_pan_param() { return _pan_param; }
  float get_gain() const { return _gain; }
  float get_pan() const { return _pan; }
  long get_ramp_left() const { return _ramp_left; }

private:
  // The SSE kernel's steady matrix (copy_mat_2_2_v, or mix_mat_2_2_v with MIX) on a multiple of
  // four frames.
  template <bool MIX>
  void steady_mat(float* const* out_ptr_arr, const float* const* in_ptr_arr, long nbr_spl) const {
    dsp::sse_vec::mat_const_vectors<MIX>(out_ptr_arr[0], out_ptr_arr[1], in_ptr_arr[0], in_ptr_arr[1], nbr_spl >> 2, _mat);
  }
  // steady_stereo_sum on a host's block of 8.
  template <int NBR>
  static void steady_stereo_sum_8(StereoLevelUnit* const unit[], float* const* out_ptr_arr, const float* const in[]);
  template <int NBR>
  static void steady_stereo_sum(StereoLevelUnit* const unit[], float* const* out_ptr_arr, const float* const in[],
                                long nbr_spl);
  // tick, telling whether the unit has something to do at the next one without a raise of its
  // values' group, its change flag or the rest wake: a value that stays awake. A change waiting
  // for the end of the ramp is not (the ramp's end raises the rest wake, see end_ramp), so that
  // the unit of a band that does not run, whose ramp waits, rests.
  bool tick_awake(long nbr_spl) {
    std::uint64_t values_awake = 0;
    if (_bound_flag) {
      values_awake = tick_group(_param_group, nbr_spl, [&](auto tick) {
        tick(_gain_param);
        tick(_pan_param);
      });
      if (_values_changed.get_state()) pull_values();
    }
    if (_ramp_left == 0 && _update_flag) start_ramp();
    return values_awake != 0;
  }
  // A ramp just ended: a change waiting for it is taken at the next tick, which the rest wake
  // (when the unit joined one) is raised for.
  void end_ramp() {
    if (_update_flag && _rest != nullptr) _rest->raise();
  }
  // The pass of tick_units over the units of mask (out of nbr), after its begin_pass.
  static void tick_units_pass(rezi::ParamWake& rest, std::uint64_t mask, StereoLevelUnit* units, int nbr,
                              long nbr_spl);
  void start_ramp();
  // Takes the values' modulated results when they changed.
  void pull_values();
  // Matrix at the given number of frames into the running ramp.
  dsp::StereoLevel matrix_at(long pos) const;

  float _gain_src = 0;
  float _pan_src = 0;
  bool _update_flag = false;
  float _gain = 0;
  float _gain_old = 0;
  float _pan = 0;
  float _pan_old = 0;
  fb_lib::StLevel _lvl{0, 0};
  fb_lib::StLevel _lvl_old{0, 0};
  fb_lib::StLevel _lvl_step{0, 0};
  dsp::StereoLevel _mat{0, 0, 0, 0};
  // _mat's four gains each in all lanes (l_to_l, l_to_r, r_to_l, r_to_r), kept with it.
  __m128 _mat_vec[4] = {};
  dsp::StereoLevel _mat_old{0, 0, 0, 0};
  dsp::StereoLevel _mat_step{0, 0, 0, 0};
  int _band = -1;
  long _ramp_left = RAMP_LEN;
  bool _bound_flag = false;
  rezi::ParamWake* _rest = nullptr;  // join_rest's
  // The values' group wake (see tick_group); before them, so that it outlives them.
  rezi::ParamWake _param_group;
  FullFourbParam<GainModifier> _gain_param;
  FullFourbParam<PanModifier> _pan_param;
  // Raised by both values, on any thread, a value's after its wake; it raises the engine's rest
  // wake in turn (join_rest). Taken at the next tick.
  WakeRaisingFlag _values_changed;
};

}  // namespace fourbrine
