#pragma once
// The distortion between the comb voices and the filter: a gain set in decibels by "Dist Gain"
// and swung by its own LFO, ramped linearly over each sub-block, then an asymmetric soft
// clipper read from a table of cubic pieces (tanh above 0, a scaled arctangent below). Its
// output stays within about -0.975 and 1.

#include <cmath>
#include <numbers>

#include "dsp/InterpFncFiniteAsym.h"
#include "gaspwell/GaspwellParams.h"
#include "rezi/FullLfoParam.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

class DistoStage {
public:
  using DistoGainModifier = ModifierDecade;
  using GainParam = rezi::FullLfoParam<DistoGainModifier>;
  struct BoostFnc {
    double operator()(double x) const {
      return x > 0 ? std::tanh(x) : (2 / std::numbers::pi) * std::atan(x * (std::numbers::pi / 2));
    }
  };
  // A sample that is not a number leaves as the top of the curve, 1.
  using Shaper = dsp::InterpFncFiniteAsym<-16, 16, BoostFnc, dsp::InterpNanPolicy::HIGH_END>;

  DistoStage() { Shaper::init_coef(); }
  virtual ~DistoStage() = default;
  DistoStage(const DistoStage&) = delete;
  DistoStage& operator=(const DistoStage&) = delete;

  int init(rezi::PluginInternal& plugin);
  void set_nbr_chn(int nbr_chn) { _nbr_chn = nbr_chn; }
  void set_sample_freq(float fs);
  void clear_buffers() { _gain.clear_buffers(); }
  void set_default_state() { _gain.set_default_state(1.0); }
  // Gain and shaping in place on the first channel-count buffers.
  void process(float** buf_arr, long nbr_spl);
  static void process_distortion(float* buf, long nbr_spl);
  void restore() {}

  const GainParam& use_gain() const { return _gain; }

private:
  // The frames of C channels (1 or 2) times g's gains, through the curve, in place.
  template <int C, class G>
  static void shape(float* const buf_arr[], long nbr_spl, const G& g);

  GainParam _gain;
  rezi::NotificationFlag _flag;
  float _sample_freq = 0;
  int _nbr_chn = 1;
};
