#pragma once
// The distortion of a delay line: an overdrive (tanh curve driven harder as the level rises)
// blended with a puncher (a sine that folds the signal, faster as the level rises) by the
// continuous type. Two RMS detectors bring the shaped block back to the input's level, at
// most 0.75 RMS. Level changes cross-fade over one 256-frame tick.
//
// Threads: tick and processing on the audio thread; notify from any thread only raises the
// change flag.

#include <algorithm>
#include <atomic>
#include <cmath>

#include "dsp/CopyFloats.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/InterpFncPeriodic.h"
#include "dsp/RmsDetector.h"
#include "rezi/FullLfoParam.h"
#include "rezi/PluginInternal.h"
#include "tapfellows/DelayLineParams.h"

// Continuous 0 (overdrive) .. 1 (puncher).
class ParamDlyDistType : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  enum { NBR_TYPES = 2 };
  static const char* const TYPE_NAME_0[NBR_TYPES];

  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 0..1, shown as a percentage.
class ParamDlyDistLvl : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class DistortionStage : public rezi::NotifiedInterface, public rezi::NotifierInterface {
public:
  enum { NBR_PARAM = 5, FADE_LEN = 256 };
  using Base = rezi::FullLfoParamBase;
  using LvlModifier = Base::HalfSwingModifier;
  using LvlParam = rezi::FullLfoParam<LvlModifier, rezi::TimeUnit::UnitType_BEAT, Base::DefaultAmpModifier>;

  struct BoostFnc {
    double operator()(double x) const { return std::tanh(x); }
  };
  // One period over the phase 0..1; the table's positions are sixteenths of it.
  struct PunchFnc {
    double operator()(double u) const { return std::sin(2 * 3.141592653589793 * u); }
  };
  using BoostTable = dsp::InterpFncFiniteAsym<-8, 8, BoostFnc, dsp::InterpNanPolicy::ZERO>;
  using PunchTable = dsp::InterpFncPeriodic<4, PunchFnc>;

  DistortionStage();
  ~DistortionStage() override = default;
  DistortionStage(const DistortionStage&) = delete;
  DistortionStage& operator=(const DistortionStage&) = delete;

  void init(int index, rezi::PluginInternal& plugin);
  void set_default_state();
  void set_sample_freq(float fs);
  void update_time();
  void tick(long nbr_spl);
  // Inline: a delay line runs it on every chunk, a host's short block being one chunk.
  void process_block(float* buf, long nbr_spl);
  // process_block for a block whose input level is finite, which it is unless a sample is not
  // finite (the level's mean square stays a NaN or an infinity from such a sample on). False for
  // any other: the block and the stage are then left as they were.
  bool process_finite_block(float* buf, long nbr_spl);
  void clear_buffers();

  void notify(rezi::NotifierInterface& source) override;

  // The shaping alone, in place, without the level compensation.
  void process_disto(float* buf, long nbr_spl);
  // Multiplies by a gain that moves linearly from old_gain (first sample) towards new_gain.
  static void process_post_gain(float* buf, long nbr_spl, float old_gain, float new_gain);
  // Defined for every float: a NaN gives 0, the tanh ends hold beyond -8..8.
  static float shape_overdrive(float u) { return BoostTable::eval(u); }
  static float shape_puncher(float u) { return PunchTable::eval_any(u); }

  float get_output_gain() const { return _gain; }

private:
  static constexpr float MIN_RMS = 1e-9f;  // below it the output's RMS gives no gain

  void process_analysed(float* buf, long nbr_spl, float r_in);
  void save_old();
  // After a period's levels are set (tick, clear, init): whether the shaper runs on the
  // period's blocks, the output detector taken from the input's as it starts to.
  void update_shaping();
  void update();
  void set_weights();
  void process_disto_overdrive(float* buf, long nbr_spl);
  void process_disto_puncher(float* buf, long nbr_spl);
  void process_disto_mix(float* buf, long nbr_spl);
  template <float (*SHAPE)(float)>
  void process_disto_single(float* buf, long nbr_spl, float in_gain, float in_gain_old, float weight, float& fade_in,
                            float inc, float& fade_out, float dec) const;

  ParamDlyDistType* _type_param = nullptr;
  LvlParam _lvl_param;
  std::atomic<bool> _change_flag{false};
  dsp::RmsDetector _det_in;
  dsp::RmsDetector _det_out;
  float _lvl_limit = 0.75f;
  float _type = 0;
  float _type_old = 0;
  float _lvl = 0;
  float _lvl_old = 0;
  bool _shaping = false;  // _lvl or _lvl_old is not 0: the shaper runs on the block
  float _drive = 0.25f;
  float _drive_old = 0.25f;
  float _od_weight = 4;
  float _od_fade_out = 4;
  float _od_dec = 0;
  float _od_fade_in = 0;
  float _od_inc = 0;
  float _punch = 0.25f;
  float _punch_old = 0.25f;
  float _pu_weight = 4;
  float _pu_fade_out = 4;
  float _pu_dec = 0;
  float _pu_fade_in = 0;
  float _pu_inc = 0;
  float _gain = 1;
  float _gain_old = 1;
};

inline void DistortionStage::process_block(float* buf, long nbr_spl) {
  if (nbr_spl <= 0) return;
  process_analysed(buf, nbr_spl, _det_in.analyse_block(buf, nbr_spl));
}

inline bool DistortionStage::process_finite_block(float* buf, long nbr_spl) {
  if (nbr_spl <= 0) return true;
  const dsp::RmsDetector det_in = _det_in;
  const float r_in = _det_in.analyse_block_inline(buf, nbr_spl);
  if (!std::isfinite(r_in)) {
    _det_in = det_in;
    return false;
  }
  process_analysed(buf, nbr_spl, r_in);
  return true;
}

// The block once the input detector has taken it (r_in, its RMS).
inline void DistortionStage::process_analysed(float* buf, long nbr_spl, float r_in) {
  _gain_old = _gain;
  float r_out = r_in;
  if (_shaping) {
    process_disto(buf, nbr_spl);
    r_out = _det_out.analyse_block(buf, nbr_spl);
  }
  // Otherwise the output is the input: its detector is taken from the input's as the level
  // leaves 0 (update_shaping), so that it starts from the signal's RMS and not from an empty
  // detector (a gain jump).
  _gain = (std::fabs(r_out) >= MIN_RMS) ? std::min(r_in, _lvl_limit) / r_out : 0.0f;
  // A gain that stays at 1 (the shaper off, the signal within the limit) leaves the block as it
  // is, one that stays at 0 (a line gone quiet) makes it silence: a host's short blocks pass
  // without the call.
  if (_gain_old == _gain) {
    if (_gain == 1) return;
    if (_gain == 0) {
      dsp::zero_floats<63>(buf, nbr_spl);
      return;
    }
  }
  process_post_gain(buf, nbr_spl, _gain_old, _gain);
}
