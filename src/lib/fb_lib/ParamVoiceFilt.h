#pragma once
// Filter parameters of a band: type, cutoff, resonance and fatness.

#include "fb_lib/ParamVoiceBase.h"
#include "fb_lib/ParamVoiceMixin.h"

namespace rezi {
class FreqUnit;
}

namespace fb_lib {

// The filter type 0..29, a stepped value; not MIDI-modulated.
class ParamVoiceFiltType : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  static double conv_n_to_d(float n);
  static float conv_d_to_n(double d);

  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float n) const override { return conv_n_to_d(n); }
  float normalize_val(double d) const override { return conv_d_to_n(d); }

protected:
  using ParamVoiceMixin::do_get_name_prefix;
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double d) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The cutoff, 20 .. 20480 Hz on ten octaves, shown in the shared frequency unit.
class ParamVoiceFiltCutoff : public ParamVoiceBase {
public:
  static constexpr double MIN_FREQ = 20;
  static constexpr double MAX_FREQ = 20480;
  static double conv_n_to_d(float n);
  static float conv_d_to_n(double d);

  void init(double default_val, int class_tag, int band, rezi::FreqUnit& freq_unit);
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float n) const override { return conv_n_to_d(n); }
  float normalize_val(double d) const override { return conv_d_to_n(d); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double d) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  // The cutoff needs its unit: the form without it stays out of reach.
  using ParamVoiceBase::init;

  rezi::FreqUnit* _freq_unit_ptr = nullptr;
};

class ParamVoiceFiltReso : public ParamVoicePercent {
protected:
  void do_get_name(char* txt, long len) const override;
};

class ParamVoiceFiltFatness : public ParamVoicePercent {
protected:
  void do_get_name(char* txt, long len) const override;
};

}  // namespace fb_lib
