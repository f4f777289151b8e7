/*
 * Converts each control of the effect between a normalised float and the real value the audio code
 * works in, and between that value and its text. The value laws come in pairs, denormalize_val and
 * normalize_val, which must stay inverse to each other. Shared behaviour sits in mixins joined by
 * virtual inheritance, so a concrete class adds little more than its name. PhasedVoice::init
 * creates the voice parameters, initialises them and then registers them, either directly or
 * through an LFO that owns the modulation, and its ticks read the real values back.
 */
#pragma once
// The parameter classes of the phaser effect: their value laws, names, units and texts.

#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

// Linear gain 0..10 on a logarithmic law, shown in decibels ("-oo" for silence).
class ParamVolumeMixin : public virtual rezi::NormalizedParamInterface {
public:
  void get_unit(char* txt, long len) const override;
  // PhasedVoice counts a voice gain smaller than 1e-9 in size as zero, so the silent end of this
  // law has to land below that.
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// Both bases inherit the interface virtually, so the object holds one interface and the mixin's
// overrides serve it even though the mixin is private. Without virtual on either side there would
// be two interfaces, and the public one would not get the volume law.
class ParamMasterVol : public virtual rezi::NormalizedParamInterface, private ParamVolumeMixin {
public:
  void get_name(char* txt, long len) const override;
};

class ParamToneVol : public virtual rezi::NormalizedParamInterface, private ParamVolumeMixin {
public:
  void get_name(char* txt, long len) const override;
};

// -1..1, shown as a signed percentage.
class ParamToneX : public rezi::NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  // Linear with 0 at the centre: 0.25 gives -0.5 and 0.5 gives 0.
  double denormalize_val(float norm) const override { return 2.0 * norm - 1; }
  // No clamp: -0.5 gives 0.25, but 1.5 would give 1.25, so the caller keeps the value in range.
  float normalize_val(double real) const override { return float((real + 1) * 0.5); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 0..1, shown as a percentage.
class ParamToneY : public rezi::NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// A parameter of voice N, named "V N ...".
class ParamVoiceMixin : public virtual rezi::ParamNumbered {
protected:
  void do_get_name_prefix(char* txt, long len) const override;
};

// The name prefix comes from one mixin and the decibel law from the other. PhasedVoice::init gives
// every voice but index 0 a default gain of 0.
class ParamVoiceGain : public virtual rezi::ParamNumbered, private ParamVoiceMixin, private ParamVolumeMixin {
protected:
  void do_get_name(char* txt, long len) const override;
};

// -1..1: "L 30", "Mid", "R 50".
class ParamVoicePan : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  void get_unit(char* txt, long len) const override;
  // A norm of 0.75 gives 0.5. At that value, with a master volume of 1, the voice's matrix sends
  // half of its left signal to the right and leaves the right whole; at 1 all of the left goes
  // there.
  double denormalize_val(float norm) const override { return 2.0 * norm - 1; }
  float normalize_val(double real) const override { return float((real + 1) * 0.5); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The phase network: 0, 1 or 2.
class ParamVoiceDepth : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  // The voice rounds the value to an index into its phase networks and clamps it, so a fourth mode
  // without a fourth network would sound like the third.
  enum { NBR_MODES = 3 };
  static const char* const MODE_NAME_ARR[NBR_MODES];

  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// Off or on.
class ParamVoiceOscHold : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  // The voice holds its oscillator when the value rounds to exactly 1; any other result lets it
  // run.
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The oscillator period, 1/256 to 256 beats, shown in the plug-in's time unit.
class ParamVoiceOscRate : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  // Must stay above 0, because the voice divides by the period, converted to time, to get its
  // frequency. The range spans a factor of 65536, or 16 octaves.
  static constexpr double MIN_BEATS = 1.0 / 256;
  static constexpr double MAX_BEATS = 256;

  // The init to call for this class: an overload, not an override, since the period's text depends
  // on the time unit. PhasedVoice passes the plug-in's own unit and a default of 1.6 beats.
  virtual void init(double default_value, int index, int number, rezi::TimeUnit& time_unit);
  // Does nothing, so a three-argument call, even through the base class, sets neither default,
  // index nor time unit.
  void init(double /*default_value*/, int /*index*/, int /*number*/) override {}
  using rezi::ParamNumbered::init;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  // Null until an init that receives a time unit sets it.
  rezi::TimeUnit* _time_unit_ptr = nullptr;
};

// -2..2 turns, shown in degrees folded into -180..180.
class ParamVoiceManPh : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  void get_unit(char* txt, long len) const override;
  // The real value is not folded, only its text: 0.25 and 1.25 turns both read as 90 degrees. A
  // sweep can therefore pass half a turn without a jump in the phase.
  double denormalize_val(float norm) const override { return 4.0 * norm - 2; }
  float normalize_val(double real) const override { return float((real + 2) * 0.25); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 0..1, finer towards the top.
class ParamVoiceFdbkLvl : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  static const float MIN_VALUE;
  static const float MAX_VALUE;

  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 0..1 turn of the feedback colour.
class ParamVoiceFdbkCol : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  void get_unit(char* txt, long len) const override;
  // The voice takes the cosine and sine of this turn, so 0 and 1 are the same colour and 0.25
  // gives a cosine of 0 and a sine of 1.
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 40..10240 Hz, exponential.
class ParamVoiceFiltFreq : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  // Also fixed as numbers in the voice's bp_gain_modifier: its 0.025 is 1/40 and its 0.18033688 is
  // 1/ln(256), which make its log term run from 0 at 40 Hz to 1 at 10240 Hz, with 0.5 at 640 Hz.
  // Change either bound and those factors must follow.
  static constexpr double MIN_FREQ = 40;
  static constexpr double MAX_FREQ = 10240;

  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The band-pass Q, 0.1..10; below 0.11 the band-pass is off.
class ParamVoiceFiltBw : public virtual rezi::ParamNumbered, private ParamVoiceMixin {
public:
  // The voice's default width. At 0.1 it lies under the threshold of is_on, so a new voice starts
  // with its band-pass off.
  static const double MIN_VALUE;
  // More than a range end: bp_gain_modifier divides by twice this value, so changing it also
  // shifts the level of every voice whose band-pass is on.
  static const double MAX_VALUE;

  // Inline: the frequency LFO's take asks at every tick.
  static bool is_on(double val) { return val >= 0.11000000000000001; }
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
