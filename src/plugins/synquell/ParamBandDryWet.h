#pragma once

#include "rezi/MidiModParam.h"
#include "rezi/NormalizedParamInterface.h"

// The wet share of one effect band, 0..1, named after the band ("B1 Dry/Wet" .. "B4 Dry/Wet")
// and shown as the dry and wet percentages.
class ParamBandDryWet : public virtual rezi::ParamNumbered, public virtual rezi::MidiModParam {
public:
  // Default value, identifier, band number (0-based).
  void init(double default_value, int index, int band) override;
  using rezi::MidiModParam::init;

  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name_prefix(char* txt, long len) const override;
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
