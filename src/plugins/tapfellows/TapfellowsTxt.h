#pragma once
// Value laws and texts that the tap, delay-line and global parameters of the tap delay share.
// Scans refuse a text without a number and the non-finite ones ("nan", "inf").

#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace tfl_txt {

// The whole text occurs within word, case ignored ("" and "-" lie within "-oo").
bool within_ci(const char* txt, const char* word);

// A frequency: "%d" from 999.5 Hz on, else "%f" cut to 5 characters ("440.0", "40.00").
void print_freq(char* txt, long len, double freq);
// Decibels typed as a linear gain in [0, hi]; a text within "-oo" (the empty one too) is 0.
double scan_gain_oo(const char* txt, bool& ok, double hi);

// Beats shown in the time unit, cut to len_cut characters.
void print_beats(char* txt, long len, double beats, const rezi::TimeUnit* unit_ptr, int len_cut);
// A time typed in the time unit (or with "ms" or "s") as beats in [lo, hi].
double scan_beats(const char* txt, bool& ok, const rezi::TimeUnit* unit_ptr, double lo, double hi);

}  // namespace tfl_txt

// Linear gain 0..4 on a logarithmic law, shown in decibels ("-oo" for silence).
class ParamLvlMixin : public virtual rezi::NormalizedParamInterface {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// -1 (left) .. +1 (right): "L 30", "Mid", "R 50".
class ParamPanMixin : public virtual rezi::NormalizedParamInterface {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return 2.0 * double(norm) - 1; }
  float normalize_val(double real) const override { return float((real + 1) * 0.5); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// A time in beats, shown and typed in the plug-in's time unit and limited to the class's range
// when typed. Initialised only with the time unit.
class ParamBeatsMixin : public virtual rezi::ParamNumbered {
public:
  virtual void init(double default_value, int group, int number, rezi::TimeUnit& time_unit);
  void init(double /*default_value*/, int /*group*/, int /*number*/) override {}
  using rezi::ParamNumbered::init;
  void get_unit(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
  virtual double get_min_beats() const = 0;
  virtual double get_max_beats() const = 0;

private:
  rezi::TimeUnit* _time_unit_ptr = nullptr;
};
