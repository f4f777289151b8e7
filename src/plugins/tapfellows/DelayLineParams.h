#pragma once
// The parameters of a delay line: level, pan, time and feedback, named "D<line> ...".

#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/TapfellowsTxt.h"

// A parameter of delay line N, named "DN ...".
class ParamDlyMixin : public virtual rezi::ParamNumbered {
protected:
  void do_get_name_prefix(char* txt, long len) const override;
};

class ParamDlyLvl : public virtual rezi::ParamNumbered, private ParamDlyMixin, private ParamLvlMixin {
protected:
  void do_get_name(char* txt, long len) const override;
};

class ParamDlyPan : public virtual rezi::ParamNumbered, private ParamDlyMixin, private ParamPanMixin {
protected:
  void do_get_name(char* txt, long len) const override;
};

// 1/128 to 4 beats on a logarithmic law, shown in the plug-in's time unit.
class ParamDlyTime : public virtual rezi::ParamNumbered, private ParamDlyMixin, public ParamBeatsMixin {
public:
  static constexpr double MIN_BEATS = 1.0 / 128;
  static constexpr double MAX_BEATS = 4;

  double denormalize_val(float norm) const override { return ext_denormalize_val(norm); }
  float normalize_val(double real) const override { return ext_normalize_val(real); }
  static double ext_denormalize_val(float norm);
  static float ext_normalize_val(double real);

protected:
  void do_get_name(char* txt, long len) const override;
  double get_min_beats() const override { return MIN_BEATS; }
  double get_max_beats() const override { return MAX_BEATS; }
};

// 0..1, shown as a percentage.
class ParamDlyFdbk : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
