#pragma once

#include <algorithm>
#include <cstddef>

#include "dsp/LfoOscInterface.h"
#include "dsp/LfoOscNoise.h"
#include "dsp/LfoOscPeriodic.h"

namespace dsp {

// LFO of one modulated parameter: one waveform generator of ten kinds, held in storage of
// its own (a change of kind allocates nothing and keeps the phase), followed by
// sample-and-hold and smoothing stages whose times are fractions of the period.
// Ticked and read once per block.
//
// Kinds: 0 sine, 1 triangle, 2 square, 3 saw, 4 half cosine, 5 white noise, 6 brown noise,
// 7 red noise, 8 n-phase, 9 chaos. Any other kind selects the sine.
class LfoModule {
public:
  enum { NBR_TYPES = 10 };

  LfoModule();
  ~LfoModule();
  LfoModule(const LfoModule&) = delete;
  LfoModule& operator=(const LfoModule&) = delete;

  void set_type(int type);
  int get_type() const { return _type; }
  void set_sample_freq(float fs);
  void set_period(float per);
  void set_phase(double phase);
  void set_variation(int index, float val);
  bool is_using_variation(int index) const;
  void clear_buffers();
  void apply_osc_settings();
  void update_snh();
  void update_smooth();
  // Without sample-and-hold a block is one step of the generator and the smoothing.
  void tick(long nbr_spl) {
    if (_snh_on) {
      tick_snh(nbr_spl);
      return;
    }
    if (is_phase_kind()) {
      static_cast<LfoOscPhaseBase*>(_osc)->tick_phase(nbr_spl);
    } else {
      _osc->tick(nbr_spl);
    }
    if (_smooth_on) smooth_step(nbr_spl);
  }
  float get_val() const {
    if (_smooth_on) {
      return _smooth_val;
    }
    if (_snh_on) {
      return _snh_val;
    }
    if (_type == 0) return static_cast<const LfoOscSin*>(_osc)->get_sine();
    return _osc->get_val();
  }
  double get_phase() const {
    return is_phase_kind() ? static_cast<const LfoOscPhaseBase*>(_osc)->get_phase_direct() : _osc->get_phase();
  }

  // Fractions of the period, written by the owner, who then calls update_snh or
  // update_smooth. A sample-and-hold time of 0.000001 or less is off, a smoothing of 0 or
  // less is off.
  float _snh = 0;
  float _smooth = 0;

private:
  static constexpr std::size_t kOscSize =
      std::max({sizeof(LfoOscSin), sizeof(LfoOscTriangle), sizeof(LfoOscSquare),
                sizeof(LfoOscSaw), sizeof(LfoOscHalfCos), sizeof(LfoOscNoiseWhite),
                sizeof(LfoOscNoiseBrown), sizeof(LfoOscNoiseRed), sizeof(LfoOscNPhase),
                sizeof(LfoOscChaosin)});
  static constexpr std::size_t kOscAlign =
      std::max({alignof(LfoOscSin), alignof(LfoOscTriangle), alignof(LfoOscSquare),
                alignof(LfoOscSaw), alignof(LfoOscHalfCos), alignof(LfoOscNoiseWhite),
                alignof(LfoOscNoiseBrown), alignof(LfoOscNoiseRed), alignof(LfoOscNPhase),
                alignof(LfoOscChaosin)});

  // Kinds 0 to 4 (the periodic shapes but the n-phase): their generators are phase
  // accumulators, stepped and read above without the table of virtual functions (and the sine,
  // the usual kind, valued so too).
  bool is_phase_kind() const { return unsigned(_type) <= 4u; }
  void construct_osc(int type);
  // The block split at the last hold instant inside it.
  void tick_snh(long nbr_spl);
  void smooth_step(long nbr_spl);
  void snh_step(long nbr_spl);

  alignas(kOscAlign) unsigned char _osc_storage[kOscSize];
  LfoOscInterface* _osc = nullptr;
  float _sample_freq = -1;
  float _period = 1.0f;
  float _variation[2] = {0, 0};
  int _type = -1;
  double _snh_pos = 0;
  double _snh_step = 0;
  float _snh_val = 0;
  float _smooth_val = 0;
  float _smooth_coef = 0;
  bool _snh_on = false;
  bool _smooth_on = false;
};

}  // namespace dsp
