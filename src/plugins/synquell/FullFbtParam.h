#pragma once

#include "dsp/FastExp2.h"
#include "rezi/NormalizedParamInterface.h"
#include "synquell/FullFbtParamBase.h"

// Modulation laws of FullFbtParam. A law offers
//   void setup(FullFbtParamBase& owner, rezi::NormalizedParamInterface& main, double min, double max);
//   double compute(float base, float lfo, float env, float midi) const;
// where base is the smoothed normalised base value and the three modulation terms are in
// normalised units; compute returns the real value, which the parameter then clamps to the
// main parameter's real range. The scale of a law is A / B.

// Law with the owner, the main parameter and the real range.
class ParModBase {
public:
  void setup(FullFbtParamBase& owner, rezi::NormalizedParamInterface& main_param, double min_val, double max_val) {
    _owner_ptr = &owner;
    _main_ptr = &main_param;
    _min_val = min_val;
    _max_val = max_val;
  }

protected:
  double clamp(double v) const { return v < _min_val ? _min_val : (v > _max_val ? _max_val : v); }

  FullFbtParamBase* _owner_ptr = nullptr;
  rezi::NormalizedParamInterface* _main_ptr = nullptr;
  double _min_val = 0;
  double _max_val = 0;
};

// Real value = base in real units + (A/B) x modulation sum.
template <int A, int B>
class ParModAdditive : public ParModBase {
public:
  double compute(float base, float lfo, float env, float midi) const {
    const float m = (lfo + env) + midi;
    return clamp(_main_ptr->denormalize_val(base) + double(m) * (double(A) / double(B)));
  }
};

// Normalised value = base + (A/B) x modulation sum, then converted to real units.
template <int A, int B>
class ParModAdditiveNorm : public ParModBase {
public:
  double compute(float base, float lfo, float env, float midi) const {
    const float n = base + ((lfo + env) + midi) * (float(A) / float(B));
    return _main_ptr->denormalize_val(n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n));
  }
};

// Real value = base in real units x 2^((A/B) x modulation sum).
template <int A, int B>
class ParModMulExp : public ParModBase {
public:
  double compute(float base, float lfo, float env, float midi) const {
    const float x = ((lfo + env) + midi) * (float(A) / float(B));
    return clamp(_main_ptr->denormalize_val(base) * double(dsp::fast_exp2(x)));
  }
};

// A modulated parameter whose base value and modulation are combined by the law.
template <class Law>
class FullFbtParam : public FullFbtParamBase {
public:
  // Registers the fourteen parameters from the plug-in's next free index, wires the parameter
  // to the plug-in's LFO and tempo lists, the modulation channel (note triggers) and the
  // instrument's registry, and computes the value once. id_offset is added to the main
  // parameter's identifier to identify the modulation parameters.
  void init(ParamSPtr main_param, rezi::PluginInternal& plugin, int id_offset, rezi::ModChannel& channel) {
    init_base(main_param, plugin, id_offset, channel);
    compute_min_max(_min_val, _max_val);
    _law.setup(*this, *_main_param, _min_val, _max_val);
    update_val();
  }

  void set_poly_mode(bool poly_flag) {
    if (auto* mm = dynamic_cast<rezi::MidiModParam*>(_main_param.get())) mm->set_poly_mode(poly_flag);
    use_lfo_wrapper().set_poly_mode(poly_flag);
    use_adsr_wrapper().set_poly_mode(poly_flag);
    count_change();  // the MIDI values were cleared without a notice
  }

  void update_val() override {
    float l = 0;
    float e = 0;
    float m = 0;
    collect_mod(l, e, m);
    double v = _law.compute(get_base_val(), l, e, m);
    v = v < _min_val ? _min_val : (v > _max_val ? _max_val : v);
    store_val(v, _main_param->normalize_val(v));
  }

  const Law& use_law() const { return _law; }

private:
  Law _law;
  double _min_val = 0;
  double _max_val = 0;
};
