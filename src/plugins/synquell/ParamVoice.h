/*
 * Gives each voice-wide parameter its range, curve and text on top of the framework's parameter
 * classes. Parameters with a curve of their own override the conversions between normalised and
 * real values; the others take the conversions from a template base and add a name and, for some,
 * a print format. A host or editor works with normalised values, while printing and scanning work
 * with real ones, so both directions of a conversion must agree. The polyphony mode and the voice
 * count derive from the plain parameter interface, whereas the filter, portamento and sub
 * transposition parameters build on MidiModParam.
 */
#pragma once
// The voice-wide parameters: sub oscillator, oscillator spread and balance, noise, voice
// filter, amplifier, portamento, polyphony mode and polyphony.

#include <string>

#include "rezi/FreqUnit.h"
#include "synquell/FbtParamBases.h"

// Filter type: low, high or band pass; named at construction (voice filter, sub brightness).
class ParamFilterType : public FbtParamEnum<rezi::MidiModParam, 3> {
public:
  // The values index _mode_name_0, so their order must match the table's, and NBR_ELT must equal
  // the 3 given to the base class.
  enum Mode { LOW_PASS = 0, HIGH_PASS, BAND_PASS, NBR_ELT };
  static const char* const _mode_name_0[NBR_ELT];
  explicit ParamFilterType(const char* name_0);
  void get_name(char* txt, long len) const override;

private:
  // The parameter's own copy of the name, so the text given to the constructor need not outlive
  // it.
  std::string _name;
};

// Cutoff, 20..20480 Hz over ten octaves, shown and typed in the shared frequency unit.
class ParamFilterCutoff : public rezi::MidiModParam {
public:
  explicit ParamFilterCutoff(rezi::FreqUnit& freq_unit) : _freq_unit(freq_unit) {}
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  // Held by reference, so the unit object must outlive the parameter. The unit text, the printing
  // and the scanning all go through it, which keeps what is shown and what may be typed in the
  // same unit.
  rezi::FreqUnit& _freq_unit;
};

// Resonance as a linear gain, 0.25..64, shown in decibels.
class ParamFilterReso : public rezi::MidiModParam {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  // The real value stays the linear gain here; decibels exist only in the text. A gain of 1 is
  // thus 0 dB.
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The real value is 0..1 and only the printing multiplies it by 100, so code that reads the value
// must not treat it as a percentage.
class ParamOscSubBrightness : public FbtPercentParam<rezi::MidiModParam, 0, 1> {
public:
  void get_name(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
};

// The noise amount and the voice volume use the same ParamGainMixin<4, 8>, so other arguments here
// would give this gain a different law from theirs.
class ParamOscSubGain : public ParamGainMixin<4, 8> {
public:
  void get_name(char* txt, long len) const override;
};

class ParamOscSubTranspCoarse : public FbtLawParam<rezi::MidiModParam, FbtTranspCoarseLaw> {
public:
  void get_name(char* txt, long len) const override;
};

// The law's argument is false here but true in ParamOscTranspFine, so the two fine transpositions
// do not share one instance of the law.
class ParamOscSubTranspFine : public FbtLawParam<rezi::MidiModParam, FbtTranspFineLaw<false>> {
public:
  void get_name(char* txt, long len) const override;
};

class ParamOscSpread : public ParamPercentBase<0, 1> {
public:
  void get_name(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
};

// Bipolar, with 0 as the centre; the ends -1 and 1 print as -100.00 and +100.00.
class ParamOscBal : public ParamPercentBase<-1, 1> {
public:
  void get_name(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
};

class ParamNoiseAmount : public ParamGainMixin<4, 8> {
public:
  void get_name(char* txt, long len) const override;
};

// Noise colour, -1 (red) .. 1 (violet), printed with the name of the colour.
class ParamNoiseColor : public ParamPercentBase<-1, 1> {
public:
  void get_name(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
};

// Has the same range and print format as ParamOscBal, but is a separate parameter for the noise.
class ParamNoiseBalance : public ParamPercentBase<-1, 1> {
public:
  void get_name(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
};

// The base's count of 2 must match the size of the name table, where index 0 is "Off" and 1 is
// "On".
class ParamNoiseStereo : public FbtParamEnum<rezi::MidiModParam, 2> {
public:
  static const char* const _mode_name_0[2];
  ParamNoiseStereo() : FbtParamEnum(_mode_name_0) {}
  void get_name(char* txt, long len) const override;
};

class ParamVoiceVol : public ParamGainMixin<4, 8> {
public:
  void get_name(char* txt, long len) const override;
};

// Portamento time, 0..4 s on a curve of base 64, shown in milliseconds.
class ParamPortaTime : public rezi::MidiModParam {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  // Prints whole milliseconds, so a time of 0.4444 s shows as 444 and typing that text back gives
  // 0.444 s.
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The real value is the index into the names: 0 is Poly, 1 Legato and 2 Mono. Reordering the table
// would change what an already stored value selects.
class ParamPolyMode : public FbtParamEnum<rezi::NormalizedParamInterface, 3> {
public:
  static const char* const _mode_name_0[3];
  ParamPolyMode() : FbtParamEnum(_mode_name_0) {}
  void get_name(char* txt, long len) const override;
};

// Number of voices, 1..32.
class ParamPolyphony : public rezi::NormalizedParamInterface {
public:
  static constexpr int MIN_VOICES = 1;
  // The conversions in the source file use 31 and 1/31 as literals, which come from MAX_VOICES -
  // MIN_VOICES, so a new limit has to be carried over there by hand.
  static constexpr int MAX_VOICES = 32;

  // These two are static, so a voice count can be converted without a parameter object. The
  // virtual conversions below forward to them, which gives both routes the same rounding.
  static double conv_n_to_d(float norm);
  static float conv_d_to_n(double real);

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  // Reads whole numbers only: "8.7" gives 8, since scanning stops at the decimal point.
  double do_scan_val(const char* txt, bool& ok) const override;
};
