#pragma once

#include <cmath>

namespace rezi {

// An LFO whose phase presets read and restore (phase 0..1).
class LfoParamBase {
public:
  virtual ~LfoParamBase() = default;
  virtual void set_phase(float phase) = 0;
  virtual float get_cur_phase() const = 0;
};

// A parameter with its own LFO; it recomputes what depends on the tempo in update_time().
class FullLfoParamBase {
public:
  // Hands the depth's real value on as the LFO amplitude.
  struct DefaultAmpModifier {
    float operator()(double depth) const { return float(depth); }
  };

  // A modulated value brought into [lo, hi]. The upper bound is tested first, so a NaN gives
  // hi. Only a running LFO (depth above 0) goes through a Modifier: with depth 0 the main
  // value passes unclamped.
  static constexpr double clamp_mod(double v, double lo, double hi) { return (v <= hi) ? (v > lo ? v : lo) : hi; }

  // The Modifiers of the usual swings, base b and LFO offset m (waveform times depth). R gives
  // the range: a type with static constexpr double LO and HI.
  // b (1 + m): the swing scales the value.
  template <class R>
  struct ScaleModifier {
    double operator()(double b, double m) const { return clamp_mod(b * (1 + m), R::LO, R::HI); }
  };
  // b 4^m: two octaves of swing either way for a frequency-like value.
  template <class R>
  struct ExpModifier {
    double operator()(double b, double m) const { return clamp_mod(b * std::exp2(2 * m), R::LO, R::HI); }
  };
  // b + m / 2 within 0..1.
  struct HalfSwingModifier {
    double operator()(double b, double m) const { return clamp_mod(b + 0.5 * m, 0.0, 1.0); }
  };
  // b + (1 - |b|) m: a stereo position whose swing narrows towards either side.
  struct PanModifier {
    double operator()(double b, double m) const { return clamp_mod(b + (1 - std::fabs(b)) * m, -1.0, 1.0); }
  };

  virtual ~FullLfoParamBase() = default;
  // Requests an LFO phase in cycles (0..1), taken at the next tick.
  virtual void set_phase(float phase) = 0;
  virtual void update_time() = 0;
};

}  // namespace rezi
