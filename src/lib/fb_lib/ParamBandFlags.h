#pragma once
// The switches of the multi-band effect's routing: the process mode ("Mono", "Stereo",
// "Dual Mono") and each band's power switch (B1 Power .. B4 Power, "On" or "Off").

#include "fb_lib/ParamVoiceMixin.h"
#include "rezi/NormalizedParamInterface.h"

namespace fb_lib {

class ParamStereoModeFlag : public rezi::NormalizedParamInterface {
public:
  enum { NBR_VAL = 3 };
  static const char* const _name_list_0[NBR_VAL];

  static float conv_d_t_n(double d);
  static double conv_n_t_d(float n);

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  float normalize_val(double d) const override { return conv_d_t_n(d); }
  double denormalize_val(float n) const override { return conv_n_t_d(n); }

protected:
  void do_print_val(char* txt, long len, double d) const override;
  // "Dual Mono", "Mono" or "Stereo" anywhere in the text, in any case; ok false otherwise.
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamVoiceActivityFlag : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  enum { NBR_VAL = 2 };
  static const char* const _name_list_0[NBR_VAL];

  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  float normalize_val(double d) const override;
  double denormalize_val(float n) const override;

protected:
  using ParamVoiceMixin::do_get_name_prefix;
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double d) const override;
  // "On" or "Off" anywhere in the text, in any case; ok false otherwise.
  double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace fb_lib
