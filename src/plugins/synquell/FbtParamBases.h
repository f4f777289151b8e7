#pragma once
// Shared bases of the instrument's parameter classes: the percent law, the gain law and the
// oscillator name prefix. Laws clamp their input to the normalised range 0..1 (or the real
// range for the inverse laws) before they run.

#include <cmath>

#include "rezi/MidiModParam.h"
#include "synquell/FbtParamTxt.h"

// The percent law between MIN and MAX over a parameter base; the concrete class gives the
// name and the print.
template <class BASE, int MIN, int MAX>
class FbtPercentParam : public BASE {
public:
  using BASE::BASE;
  void get_unit(char* txt, long len) const override { FbtParamTxt::copy(txt, len, "%"); }
  double denormalize_val(float norm) const override { return FbtPercentLaw<MIN, MAX>::denormalize(norm); }
  float normalize_val(double real) const override { return FbtPercentLaw<MIN, MAX>::normalize(real); }

protected:
  double do_scan_val(const char* txt, bool& ok) const override { return FbtPercentLaw<MIN, MAX>::scan(txt, ok); }
};

template <int MIN, int MAX>
class ParamPercentBase : public FbtPercentParam<rezi::MidiModParam, MIN, MAX> {};

// Gain law: x = MAXG (2^(OCT n) - 1) / (2^OCT - 1), from 0 to MAXG; printed in decibels with
// "-oo" for silence.
template <int MAXG, int OCT>
class ParamGainMixin : public rezi::MidiModParam {
public:
  static constexpr double LN_BASE = OCT * 0.6931471805599453;

  static double conv_n_to_d(float norm) {
    const float n = FbtParamTxt::clamp_norm(norm);
    return MAXG * (std::exp(LN_BASE * n) - 1) / (std::exp(LN_BASE) - 1);
  }
  static float conv_d_to_n(double real) {
    const double x = float(FbtParamTxt::clamp_real(real, 0, MAXG));
    return float(std::log(1 + double((1 << OCT) - 1) * x / MAXG) / LN_BASE);
  }

  void get_unit(char* txt, long len) const override { FbtParamTxt::copy(txt, len, "dB"); }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override { FbtParamTxt::print_db_oo(txt, len, real); }
  double do_scan_val(const char* txt, bool& ok) const override {
    return FbtParamTxt::scan_gain(txt, ok, 0, MAXG, true);
  }
};

// A parameter whose unit, curve and texts are those of the law, over a parameter base.
template <class BASE, class LAW>
class FbtLawParam : public BASE {
public:
  using BASE::BASE;
  void get_unit(char* txt, long len) const override { FbtParamTxt::copy(txt, len, LAW::UNIT); }
  double denormalize_val(float norm) const override { return LAW::denormalize(norm); }
  float normalize_val(double real) const override { return LAW::normalize(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override { LAW::print(txt, len, real); }
  double do_scan_val(const char* txt, bool& ok) const override { return LAW::scan(txt, ok); }
};

// A parameter whose real value is an index into a table of NBR names; BASE is the parameter
// base it is built on.
template <class BASE, int NBR>
class FbtParamEnum : public BASE {
public:
  template <class... Args>
  explicit FbtParamEnum(const char* const* name_arr, Args... base_args) : BASE(base_args...), _name_arr(name_arr) {}
  void get_unit(char* txt, long len) const override { FbtParamTxt::copy(txt, len, ""); }
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override { return FbtEnumLaw<NBR>::denormalize(norm); }
  float normalize_val(double real) const override { return FbtEnumLaw<NBR>::normalize(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override {
    FbtEnumLaw<NBR>::print(txt, len, real, _name_arr);
  }
  double do_scan_val(const char* txt, bool& ok) const override { return FbtEnumLaw<NBR>::scan(txt, ok, _name_arr); }

private:
  const char* const* _name_arr;
};

// A parameter of one of the two oscillators: its name starts with "Osc " and the oscillator
// number plus one.
class ParamOscBase : public rezi::MidiModParam {
public:
  explicit ParamOscBase(int osc_nbr) : _osc_nbr(osc_nbr) {}
  void get_name(char* txt, long len) const override;
  int get_osc_nbr() const { return _osc_nbr; }

protected:
  // The name after the prefix.
  virtual void do_get_name(char* txt, long len) const = 0;

private:
  int _osc_nbr;
};

template <int MIN, int MAX>
class ParamOscPercentBase : public FbtPercentParam<ParamOscBase, MIN, MAX> {
public:
  explicit ParamOscPercentBase(int osc_nbr) : FbtPercentParam<ParamOscBase, MIN, MAX>(osc_nbr) {}
};
