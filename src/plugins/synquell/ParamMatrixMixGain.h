#pragma once

#include "rezi/MidiModParam.h"

// The gain of one cell of the 4 x 4 matrix from a synth bus to an effect band. The real value
// v is the normalised value; the cell's linear gain is (100^v - 1) / 99, shown in decibels.
class ParamMatrixMixGain : public rezi::MidiModParam {
public:
  enum { NBR_BUS = 4 };
  static const char* const _synth_bus_name_0[NBR_BUS];
  static const char* const _filter_bus_name_0[NBR_BUS];

  static double ext_denormalize_val(float norm);
  static float ext_normalize_val(double real);
  // The linear gain of a real value, and the real value of a linear gain.
  static double conv_val_to_gain(double real);
  static double conv_gain_to_val(double gain);

  using rezi::MidiModParam::init;
  virtual void init(double default_value, int index, int synth_bus, int band);

  // Written only when both bus indices are set (0..3); the empty text otherwise.
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return ext_denormalize_val(norm); }
  float normalize_val(double real) const override { return ext_normalize_val(real); }
  int get_synth_bus() const { return _synth_bus; }
  int get_band() const { return _band; }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  int _synth_bus = -1;
  int _band = -1;
};
