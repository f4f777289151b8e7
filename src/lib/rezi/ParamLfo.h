#pragma once
// The user parameters of the LFO modulation wrapper, named after the modulated parameter
// followed by their suffix (Cutoff LFO Per); each can itself be MIDI-modulated.

#include <cmath>

#include "basic/fnc.h"
#include "rezi/MidiAutoParam.h"
#include "rezi/ModParamPctTpl.h"
#include "rezi/ModParamText.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

struct ParamLfoFractionLaw {
  static double conv_n_to_d(float norm) { return norm; }
  static float conv_d_to_n(double real) { return float(real); }
};

// A fraction 0..1 used linearly, printed as a percentage ("%.2f", cut to 5 characters).
class ParamLfoPctBase : public ModParamPctTpl<ParamLfoFractionLaw> {
public:
  static double conv_n_to_d(float norm) { return ParamLfoFractionLaw::conv_n_to_d(norm); }
  static float conv_d_to_n(double real) { return ParamLfoFractionLaw::conv_d_to_n(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  // A number / 100, limited to 0..1; a text without a number leaves ok untouched.
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamLfoDepth : public ParamLfoPctBase {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " LFO Amt", len); }
};

class ParamLfoSh : public ParamLfoPctBase {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " LFO S&H", len); }
};

class ParamLfoSmooth : public ParamLfoPctBase {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " LFO Smooth", len); }
};

// 0.99 or more is off.
class ParamLfoResync : public ParamLfoPctBase {
public:
  static constexpr double OFF_THRESHOLD = 0.99;

protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " LFO Resync", len); }
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The waveform, 0..9.
class ParamLfoWf : public ParamNamed, public virtual MidiAutoParam {
public:
  enum { NBR_WF = 10 };
  // Waveform id of each value.
  static const int WF_TYPE[NBR_WF];

  void init(double default_value, int index, const char* name) override;
  using MidiModParam::init;
  void get_unit(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override { return float(real * 0.1111111111111111); }
  // The waveform id of a real value, always one of the table's.
  static int conv_val_to_wf(double real);

protected:
  void do_get_name_prefix(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " LFO WF", len); }
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* /*txt*/, bool& /*ok*/) const override { return 0; }
};

// Time parameters in beats, shown and typed in the plug-in's time unit.
template <TimeUnit::BasicUnitType U, class Law>
class ParamLfoTimeTpl : public virtual MidiAutoParam, public virtual ParamNamed {
public:
  virtual void init(double default_value, int index, const char* name, TimeUnit& time_unit) {
    _time_unit_ptr = &time_unit;
    init_named(*this, default_value, index, name);
  }
  void init(double /*default_value*/, int /*index*/, const char* /*name*/) override {}
  using MidiModParam::init;
  void get_unit(char* txt, long len) const override { mod_param_text::unit_text(txt, len, _time_unit_ptr); }
  double denormalize_val(float norm) const override { return Law::conv_n_to_d(norm); }
  float normalize_val(double real) const override { return Law::conv_d_to_n(real); }

protected:
  void do_get_name_prefix(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, Law::SUFFIX, len); }
  void do_print_val(char* txt, long len, double real) const override {
    mod_param_text::print_beats(txt, len, _time_unit_ptr, real);
  }
  double do_scan_val(const char* txt, bool& ok) const override {
    return mod_param_text::scan_beats(txt, ok, _time_unit_ptr, Law::MIN_BEATS, Law::MAX_BEATS);
  }

  TimeUnit* _time_unit_ptr = nullptr;
};

// Period: 14 octaves from 1/64 beat to 256 beats.
struct ParamLfoPerLaw {
  static constexpr const char* SUFFIX = " LFO Per";
  static constexpr double MIN_BEATS = 0.015625;
  static constexpr double MAX_BEATS = 256;
  static double conv_n_to_d(float norm) { return std::exp((14.0 * norm - 6) * 0.6931471805599453); }
  static float conv_d_to_n(double beats) {
    beats = mod_param_text::limit(beats, MIN_BEATS, MAX_BEATS);
    return float((std::log(beats) * 1.4426950408889634 + 6) * 0.07142857142857142);
  }
};

// Fade-in delay: 0 to 256 beats over 12 octaves.
struct ParamLfoFadeInLaw {
  static constexpr const char* SUFFIX = " LFO Delay";
  static constexpr double MIN_BEATS = 0;
  static constexpr double MAX_BEATS = 256;
  static constexpr double CURVE_LOG = 8.317766166719343;  // ln 4096
  static double conv_n_to_d(float norm) {
    return 256 * (std::exp(double(norm) * CURVE_LOG) - 1) / (std::exp(CURVE_LOG) - 1);
  }
  static float conv_d_to_n(double beats) {
    beats = mod_param_text::limit(beats, MIN_BEATS, MAX_BEATS);
    return float(std::log(beats * 0.00390625 * (std::exp(CURVE_LOG) - 1) + 1) / CURVE_LOG);
  }
};

template <TimeUnit::BasicUnitType U>
class ParamLfoPer : public ParamLfoTimeTpl<U, ParamLfoPerLaw> {};
template <TimeUnit::BasicUnitType U>
class ParamLfoFadeIn : public ParamLfoTimeTpl<U, ParamLfoFadeInLaw> {};

}  // namespace rezi
