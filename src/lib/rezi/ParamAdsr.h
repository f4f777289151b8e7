#pragma once
// The user parameters of the envelope modulation wrapper. Each is named after the modulated
// parameter followed by its suffix (Cutoff ADSR Amt) and can itself be MIDI-modulated.

#include "basic/fnc.h"
#include "rezi/MidiAutoParam.h"
#include "rezi/ModParamPctTpl.h"
#include "rezi/ParamModTimeBase.h"

namespace rezi {

// Shared by the bipolar parameters (-1 .. +1, linear).
struct ParamAdsrBipolarLaw {
  static double conv_n_to_d(float norm) { return 2.0 * norm - 1; }
  static float conv_d_to_n(double real) { return float((real + 1) * 0.5); }
};

// The parameters from -1 to +1 (linear), printed as percentages.
class ParamAdsrBipolar : public ModParamPctTpl<ParamAdsrBipolarLaw> {};

// Amount and velocity sensitivity: "%+3.2f" of the percentage; a text without a number is
// refused.
class ParamAdsrSignedPct : public ParamAdsrBipolar {
protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamAdsrAmt : public ParamAdsrSignedPct {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " ADSR Amt", len); }
};

class ParamAdsrVelo : public ParamAdsrSignedPct {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " ADSR Vel", len); }
};

// "%.1f" of the percentage, cut to 5 characters; a text without a number leaves ok untouched.
class ParamAdsrSusLvl : public ParamAdsrBipolar {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " ADSR Sus-L", len); }
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// Time parameters: lengths in beats, 0 .. 256.
template <TimeUnit::BasicUnitType U, class Suffix>
class ParamAdsrTimeTpl : public MidiAutoParam, public ParamModTimeBase<U> {
public:
  void init(double default_value, int index, const char* name, TimeUnit& time_unit) override {
    ParamModTimeBase<U>::init(default_value, index, name, time_unit);
    MidiModParam::init(default_value, index);  // the named part is set by the time base
  }
  using ParamModTimeBase<U>::init;
  using MidiModParam::init;

protected:
  void do_get_name_prefix(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, Suffix::TXT, len); }
};

struct ParamAdsrAtkSuffix {
  static constexpr const char* TXT = " ADSR Atk-T";
};
struct ParamAdsrDcySuffix {
  static constexpr const char* TXT = " ADSR Dcy-T";
};
struct ParamAdsrSusTimeSuffix {
  static constexpr const char* TXT = " ADSR Sus-T";
};
struct ParamAdsrRlsSuffix {
  static constexpr const char* TXT = " ADSR Rel-T";
};

template <TimeUnit::BasicUnitType U>
class ParamAdsrAtk : public ParamAdsrTimeTpl<U, ParamAdsrAtkSuffix> {};
template <TimeUnit::BasicUnitType U>
class ParamAdsrDcy : public ParamAdsrTimeTpl<U, ParamAdsrDcySuffix> {};
template <TimeUnit::BasicUnitType U>
class ParamAdsrSusTime : public ParamAdsrTimeTpl<U, ParamAdsrSusTimeSuffix> {};
template <TimeUnit::BasicUnitType U>
class ParamAdsrRls : public ParamAdsrTimeTpl<U, ParamAdsrRlsSuffix> {};

}  // namespace rezi
