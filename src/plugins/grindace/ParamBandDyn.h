#pragma once
// The two parameters of a band's dynamics stage: Shape (character, neutral at 0.5) and Body
// (intensity), both 0..1. Named "B<band> Shape" and "B<band> Body".

#include "rezi/NormalizedParamInterface.h"

class ParamBandCharacter : public rezi::ParamNumbered {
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

class ParamBandIntensity : public rezi::ParamNumbered {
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
