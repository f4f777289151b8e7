#pragma once
// The parameter classes of the frequency shifter: their value laws, names, units and texts.
// The tempo and the Amount LFO's three parameters are the framework's.

#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

// -5000..5000 Hz on a signed law that is fine around 0: 1000^|2x - 1|, scaled to 5000 Hz.
class ParamShiftFreqMixin : public virtual rezi::NormalizedParamInterface {
public:
  static constexpr double MAX_FREQ = 5000;

  // The law's magnitude for |y| in 0..1, also the Amount LFO's depth in hertz.
  static double conv_mag(double y);

  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamAmount : public virtual rezi::NormalizedParamInterface, public ParamShiftFreqMixin {
public:
  void get_name(char* txt, long len) const override;
};

class ParamEnvAmount : public virtual rezi::NormalizedParamInterface, public ParamShiftFreqMixin {
public:
  void get_name(char* txt, long len) const override;
};

// 0.01..10 s, logarithmic, shown and typed in milliseconds.
class ParamEnvTimeMixin : public virtual rezi::NormalizedParamInterface {
public:
  static constexpr double MIN_TIME = 0.01;
  static constexpr double MAX_TIME = 10;

  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamEnvAtkTime : public virtual rezi::NormalizedParamInterface, public ParamEnvTimeMixin {
public:
  void get_name(char* txt, long len) const override;
};

class ParamEnvRelTime : public virtual rezi::NormalizedParamInterface, public ParamEnvTimeMixin {
public:
  void get_name(char* txt, long len) const override;
};

// 0 "Feedback" (the shifter only in the delay's loop), 1 "Direct".
class ParamDlyRouting : public rezi::NormalizedParamInterface {
public:
  enum { NBR_ROUTINGS = 2 };
  static const char* const _name_list_0[NBR_ROUTINGS];

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 1/128..4 beats, shown and typed in the plug-in's time unit at its tempo.
class ParamDlyTime : public rezi::NormalizedParamInterface {
public:
  static constexpr double MIN_BEATS = 1.0 / 128;
  static constexpr double MAX_BEATS = 4;

  // Initialised only with the time unit.
  void init(double /*default_value*/, int /*index*/) override {}
  virtual void init(double default_value, int index, rezi::TimeUnit& time_unit);
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  rezi::TimeUnit* _time_unit_ptr = nullptr;
};

// 0..1, linear, shown and typed as a percentage.
class ParamDlyFdbk : public rezi::NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The wet share 0..1, shown as dry/wet percentages ("30/70") and typed as the wet percentage.
class ParamDryWetMix : public rezi::NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
