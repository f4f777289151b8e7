#pragma once
// The parameters of a tap: time, level and pan, named "Tap <n> ...".

#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/TapfellowsTxt.h"

class ParamTapMixin : public virtual rezi::ParamNumbered {
protected:
  void do_get_name_prefix(char* txt, long len) const override;
};

// 0 to 4 beats on an exponential law, shown in the plug-in's time unit.
class ParamTapTime : public virtual rezi::ParamNumbered, private ParamTapMixin, public ParamBeatsMixin {
public:
  static constexpr double MAX_BEATS = 4;

  double denormalize_val(float norm) const override { return ext_denormalize_val(norm); }
  float normalize_val(double real) const override { return ext_normalize_val(real); }
  static double ext_denormalize_val(float norm);
  static float ext_normalize_val(double real);

protected:
  void do_get_name(char* txt, long len) const override;
  double get_min_beats() const override { return 0; }
  double get_max_beats() const override { return MAX_BEATS; }
};

class ParamTapLvl : public virtual rezi::ParamNumbered, private ParamTapMixin, private ParamLvlMixin {
protected:
  void do_get_name(char* txt, long len) const override;
};

class ParamTapPan : public virtual rezi::ParamNumbered, private ParamTapMixin, private ParamPanMixin {
protected:
  void do_get_name(char* txt, long len) const override;
};
