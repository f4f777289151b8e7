#pragma once
// The keyboard morph toolkit's hidden parameters: mode, MIDI channel, key offset (octave),
// velocity sensitivity and maximum morph time.

#include <cmath>
#include <string>
#include <vector>

#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

class TessAlgoMgrMultiInterface;

// floor(v + 0.5): how integer-valued settings are rounded wherever they are used.
inline int round_hp_int(double v) { return int(std::floor(v + 0.5)); }

class ParamMKbdMode : public NormalizedParamInterface {
public:
  // Reads the manager's mode names once.
  explicit ParamMKbdMode(const TessAlgoMgrMultiInterface& mgr);

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  // With a single mode there is nothing to divide: every normalised value is mode 0.
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
  int get_nbr_modes() const { return int(_name_list.size()); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  std::vector<std::string> _name_list;
};

class ParamMKbdMidiCh : public NormalizedParamInterface {
public:
  static const char* const CH_NAME_0[17];

  static double conv_n_to_d(float norm) { return std::floor(16.0 * norm + 0.5) - 1; }
  static float conv_d_to_n(double real) { return float((real + 1) / 16); }

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The names of the key offsets: -2 all octaves, -1 off, octaves 0 to 9.
class TessKbdOffset {
public:
  static const char* const _type_name_short_0[12];
  static const char* const _type_name_0[12];
};

// The key offset: LOW (-1 off, or -2 all octaves for the loop form), then octaves 0 to 9.
template <int LOW>
class ParamMKbdOffsetBase : public NormalizedParamInterface {
public:
  static constexpr int NBR_VAL = 9 - LOW;

  static double conv_n_to_d(float norm) { return std::floor(double(NBR_VAL) * norm + 0.5) + LOW; }
  static float conv_d_to_n(double real) { return float((real - LOW) / NBR_VAL); }

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamMKbdOffset : public ParamMKbdOffsetBase<-1> {};

// The offset with the keyboard loop: -2 folds every octave onto the algorithm's keys.
class ParamMKbdOffsetLoop : public ParamMKbdOffsetBase<-2> {};

class ParamMKbdSensit : public NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The maximum morph time in beats, 0 to 256 on an exponential law, shown in the plug-in's
// time unit.
template <TimeUnit::BasicUnitType U>
class ParamMKbdTime : public virtual NormalizedParamInterface {
public:
  static constexpr double K = 11.090354888959125;  // ln 65536

  // The knob position of a time in beats (the notches of the morph-time knob).
  static float conv_d_to_n(double beats) { return float(std::log(beats / 256.0 * 65535.0 + 1.0) / K); }

  virtual void init(double default_value, int index, TimeUnit& unit);
  using NormalizedParamInterface::init;

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  const TimeUnit* _unit = nullptr;
};

}  // namespace rezi
