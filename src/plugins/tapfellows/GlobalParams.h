#pragma once
// The tap delay's own parameters: the Flags switches, the level of the tap output in the final
// mix ("Predly lvl") and the feedback separation between the two lines. The tempo is the
// framework's rezi::ParamTempo.

#include "rezi/LfoParamBase.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/TapfellowsTxt.h"

// Bits: 6 beats (else seconds), 5 two lines, 4 sustained loop, 3 and 2 clear line 1 or 2,
// 1 and 0 mute line 1 or 2. Setting it switches the time unit at once.
class ParamFlags : public rezi::NormalizedParamInterface {
public:
  enum {
    BIT_MUTE_2 = 0,
    BIT_MUTE_1 = 1,
    BIT_CLEAR_2 = 2,
    BIT_CLEAR_1 = 3,
    BIT_LOOP = 4,
    BIT_DUAL = 5,
    BIT_BEATS = 6,
    MAX_VAL = 255
  };

  void init(double /*default_value*/, int /*group*/) override {}
  virtual void init(double default_value, int group, rezi::TimeUnit& time_unit);
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override { return ext_normalize_val(real); }
  static float ext_normalize_val(double real) { return float(real / 256); }
  // The bits of a real value, rounded (halves upward) into 0..255.
  static int conv_val_to_bits(double real);

protected:
  void do_set_val() override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  rezi::TimeUnit* _time_unit_ptr = nullptr;
};

class ParamDryLvl : public virtual rezi::NormalizedParamInterface, private ParamLvlMixin {
public:
  void get_name(char* txt, long len) const override;
};

// 0..1, shown as a percentage.
class ParamFdbkSeparation : public rezi::NormalizedParamInterface {
public:
  using Modifier = rezi::FullLfoParamBase::HalfSwingModifier;

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
