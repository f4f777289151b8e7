#pragma once

#include <cmath>

#include "basic/fnc.h"
#include "rezi/ModParamText.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

// A modulation time stored in beats, 0 to 256 over a curve of 16 octaves, shown and typed in
// the plug-in's time unit.
template <TimeUnit::BasicUnitType U>
class ParamModTimeBase : public virtual ParamNamed {
public:
  static constexpr double MAX_BEATS = 256;
  static constexpr double CURVE_LOG = 11.090354888959125;  // ln 65536

  virtual void init(double default_value, int index, const char* name, TimeUnit& time_unit) {
    _time_unit_ptr = &time_unit;
    ParamNamed::init(default_value, index, name);
  }
  void get_unit(char* txt, long len) const override { mod_param_text::unit_text(txt, len, _time_unit_ptr); }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }
  // The wrappers give the time unit: the form without it does nothing.
  void init(double /*default_value*/, int /*index*/, const char* /*name*/) override {}
  ~ParamModTimeBase() override = default;

  static double conv_n_to_d(float norm) {
    return MAX_BEATS * (std::exp(double(norm) * CURVE_LOG) - 1) / (std::exp(CURVE_LOG) - 1);
  }
  static float conv_d_to_n(double beats) {
    beats = mod_param_text::limit(beats, 0, MAX_BEATS);
    return float(std::log(beats * 0.00390625 * (std::exp(CURVE_LOG) - 1) + 1) / CURVE_LOG);
  }

protected:
  void do_print_val(char* txt, long len, double real) const override {
    mod_param_text::print_beats(txt, len, _time_unit_ptr, real);
  }
  double do_scan_val(const char* txt, bool& ok) const override {
    return mod_param_text::scan_beats(txt, ok, _time_unit_ptr, 0, MAX_BEATS);
  }

  TimeUnit* _time_unit_ptr = nullptr;
};

}  // namespace rezi
