#pragma once
// The parameters of the modulation blocks (named "Pb", the block number from 1, then their own
// name) and the two block selectors of every modulatable value (named after the value).
// Texts that cannot be read give ok false and leave the value to the caller.

#include "rezi/NormalizedParamInterface.h"
#include "rezi/ParamModTimeBase.h"
#include "rezi/TimeUnit.h"

namespace fourbrine {

class ParamBlockMixin : public virtual rezi::ParamNumbered {
protected:
  void do_get_name_prefix(char* txt, long len) const override;
};

// The signal a block watches, 0 .. 7: "Input", "Band 1" .. "Band 4", "Output", "M-pitch",
// "M-vel".
class ParamBlockSrc : public virtual rezi::NormalizedParamInterface, public virtual ParamBlockMixin {
public:
  enum { NBR_SRC = 8, SRC_MIDI_PITCH = 6, SRC_MIDI_VELO = 7 };
  static const char* const _name_list[NBR_SRC];

  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The gain of the event detector's level difference, 1 .. 64, shown as an attenuation in dB.
class ParamBlockEventSensitivity : public ParamBlockMixin {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The event smoother's density, 0 .. 1, shown in percent.
class ParamBlockEventDensity : public ParamBlockMixin {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// A follower time in beats, 0 .. 256, on the curve of the modulation times, shown and typed in
// the plug-in's time unit.
template <rezi::TimeUnit::BasicUnitType U>
class ParamBlockTimeBase : public ParamBlockMixin {
public:
  using Curve = rezi::ParamModTimeBase<U>;

  virtual void init(double default_value, int index, int number, rezi::TimeUnit& time_unit) {
    _time_unit_ptr = &time_unit;
    rezi::ParamNumbered::init(default_value, index, number);
  }
  // The time unit is needed: the form without it does nothing.
  void init(double /*default_value*/, int /*index*/, int /*number*/) override {}
  using rezi::NormalizedParamInterface::init;
  void get_unit(char* txt, long len) const override { rezi::mod_param_text::unit_text(txt, len, _time_unit_ptr); }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }

  static double conv_n_to_d(float norm) { return Curve::conv_n_to_d(norm); }
  static float conv_d_to_n(double beats) { return Curve::conv_d_to_n(beats); }

protected:
  void do_print_val(char* txt, long len, double real) const override {
    rezi::mod_param_text::print_beats(txt, len, _time_unit_ptr, real);
  }
  double do_scan_val(const char* txt, bool& ok) const override {
    ok = false;
    return rezi::mod_param_text::scan_beats(txt, ok, _time_unit_ptr, 0, Curve::MAX_BEATS);
  }

  rezi::TimeUnit* _time_unit_ptr = nullptr;
};

using BlockTimeBase = ParamBlockTimeBase<rezi::TimeUnit::UnitType_BEAT>;

template <rezi::TimeUnit::BasicUnitType U>
class ParamBlockEfAtk : public virtual ParamBlockTimeBase<U> {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " atk", len); }
};

template <rezi::TimeUnit::BasicUnitType U>
class ParamBlockEfHold : public virtual ParamBlockTimeBase<U> {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " hld", len); }
};

template <rezi::TimeUnit::BasicUnitType U>
class ParamBlockEfDcy : public virtual ParamBlockTimeBase<U> {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " rel", len); }
};

// Which block (0 .. 5, shown 1 .. 6) feeds a modulatable value's envelope or follower.
class ParamModBlockSel : public rezi::ParamNamed {
public:
  enum { NBR_BLOCKS = 6 };

  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name_prefix(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamModXadsrSrc : public ParamModBlockSel {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " ADSR Src", len); }
};

class ParamModEfSrc : public ParamModBlockSel {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " EF Src", len); }
};

}  // namespace fourbrine
