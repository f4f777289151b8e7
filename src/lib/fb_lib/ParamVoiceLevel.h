#pragma once
// Level, pan, distortion and delay parameters of a band.

#include "fb_lib/ParamVoiceBase.h"
#include "fb_lib/ParamVolumeMixin.h"

namespace rezi {
class TimeUnit;
}

namespace fb_lib {

// Linear gain 0..10 along the volume curve.
class ParamVoiceGain : public ParamVoiceBase, public ParamVolumeMixin<10> {
protected:
  void do_get_name(char* txt, long len) const override;
};

// Pan -1 (left) .. +1 (right).
class ParamVoicePan : public ParamVoiceBase {
public:
  static double conv_n_to_d(float n) { return 2.0 * ParamTxt::clamp_norm(n) - 1; }
  static float conv_d_to_n(double d) { return float((ParamTxt::clamp(d, -1, 1) + 1) * 0.5); }

  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, "%"); }
  double denormalize_val(float n) const override { return conv_n_to_d(n); }
  float normalize_val(double d) const override { return conv_d_to_n(d); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double d) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 0 overdrive .. 1 puncher.
class ParamVoiceDistType : public ParamVoicePercent {
public:
  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, ""); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double d) const override;
};

class ParamVoiceDistLvl : public ParamVoicePercent {
protected:
  void do_get_name(char* txt, long len) const override;
};

class ParamVoiceDistDensity : public ParamVoicePercent {
protected:
  void do_get_name(char* txt, long len) const override;
};

// Tap-delay time in beats, 0..4 along d = 4 (64^n - 1) / 63, shown in the plug-in's time unit.
class ParamVoiceDlyTime : public ParamVoiceBase {
public:
  static constexpr double MAX_BEATS = 4;
  static constexpr double K = 4.1588830833596715;  // ln 64

  static double conv_n_to_d(float n);
  static float conv_d_to_n(double d);

  // The time unit is needed: the three-argument form does nothing.
  void init(double /*default_val*/, int /*class_tag*/, int /*band*/) override {}
  virtual void init(double default_val, int class_tag, int band, rezi::TimeUnit& time_unit);
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float n) const override { return conv_n_to_d(n); }
  float normalize_val(double d) const override { return conv_d_to_n(d); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double d) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  rezi::TimeUnit* _time_unit_ptr = nullptr;
};

}  // namespace fb_lib
