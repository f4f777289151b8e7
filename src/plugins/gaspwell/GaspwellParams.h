#pragma once
// The parameter classes of the comb resonator effect: their value laws, names, units and texts,
// and the modifiers that apply an LFO swing to a modulated parameter.

#include <cmath>

#include "dsp/TimesExp.h"
#include "rezi/NormalizedParamInterface.h"

// One of nbr named values; the real value is the index, the normalised value index / (nbr - 1).
class ParamChoice : public rezi::NormalizedParamInterface {
public:
  ParamChoice(const char* name, const char* const names[], int nbr) : _name(name), _names(names), _nbr(nbr) {}
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override { return std::floor(double(_nbr - 1) * norm + 0.5); }
  float normalize_val(double real) const override { return float(std::floor(real + 0.5) / double(_nbr - 1)); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  const char* _name;
  const char* const* _names;
  int _nbr;
};

// "Classic", "MIDI Mono", "MIDI Poly".
class ParamCombMode : public ParamChoice {
public:
  enum { NBR_MODES = 3 };
  static const char* const NAME_ARR[NBR_MODES];
  ParamCombMode() : ParamChoice("Comb Mode", NAME_ARR, NBR_MODES) {}
};

// "Positive", "Negative".
class ParamCombPolarity : public ParamChoice {
public:
  static const char* const NAME_ARR[2];
  ParamCombPolarity() : ParamChoice("Fdbk Polarity", NAME_ARR, 2) {}
};

// "LP", "BP", "HP", "Peak".
class ParamFilterType : public ParamChoice {
public:
  enum { NBR_TYPES = 4 };
  static const char* const NAME_ARR[NBR_TYPES];
  ParamFilterType() : ParamChoice("Filter Type", NAME_ARR, NBR_TYPES) {}
};

// A linear gain shown in decibels ("-oo" for silence); a scanned text is held within lo..hi.
class ParamGainDb : public rezi::NormalizedParamInterface {
public:
  ParamGainDb(const char* name, double scan_lo, double scan_hi) : _name(name), _scan_lo(scan_lo), _scan_hi(scan_hi) {}
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  const char* _name;
  double _scan_lo;
  double _scan_hi;
};

// Linear gain 1..10 (0 .. 20 dB).
class ParamDistoGain : public ParamGainDb {
public:
  ParamDistoGain() : ParamGainDb("Dist Gain", 1, 10) {}
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
};

// Linear gain 0..4 (silence .. +12 dB), finer towards silence.
class ParamMasterVol : public ParamGainDb {
public:
  ParamMasterVol() : ParamGainDb("Master Volume", 0, 4) {}
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
};

// 20 .. 20480 Hz over ten octaves; shown as the name given at init followed by " Freq".
class ParamFreq : public rezi::ParamNamed {
public:
  static constexpr double MIN_FREQ = 20;
  static constexpr double MAX_FREQ = 20480;

  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name_prefix(char* txt, long len) const override;
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// A fraction 0..1 shown in percent, named at init.
class ParamPercent : public rezi::ParamNamed {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name_prefix(char* txt, long len) const override;
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// LFO swings (base b, offset o = waveform value x depth, Lfo in -1..1).

// b x 16^o: up to four octaves either way, for values its users clamp into a range of normal
// floats and round to a float, which they find as libm's exp gives them (exact): 16^o as
// dsp::TimesExp gives it, which is exact's past |o| = 1.08 and near a point halfway between two
// floats. A clamp keeps them apart from no float: each bound is a float.
// Out of line: its users' ticks are in line in many places.
struct ModifierOct4 {
  [[gnu::noinline]] double operator()(double b, double o) const { return in_line(b, o); }
  // The same, in line: for the one road that runs it at most sub-blocks (rezi::FullLfoParam's
  // periodic quick tick).
  [[gnu::always_inline]] static double in_line(double b, double o) { return times_exp(b, o * 2.772588722239781); }
  // b x 16^o with libm's exp.
  static double exact(double b, double o) { return b * std::exp(o * 2.772588722239781); }
  // b x e^z for a value its user rounds to a normal float at once (or clamps into a range of
  // them, each bound a float), the same float as b * std::exp(z) gives (dsp::TimesExp).
  [[gnu::always_inline]] static double times_exp(double b, double z) { return dsp::TimesExp::eval(b, z); }
};

// b + o / 2.
struct ModifierLinHalf {
  double operator()(double b, double o) const { return b + 0.5 * o; }
};

// b x 10^o: up to 20 dB either way.
struct ModifierDecade {
  double operator()(double b, double o) const { return b * std::exp(o * 2.302585092994046); }
};
