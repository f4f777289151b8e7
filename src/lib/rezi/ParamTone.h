#pragma once
// The tone filter's two parameters: "Tone Freq" (2000 .. 8000 Hz, two octaves) and
// "Tone Shape" (0 .. 1), in the multiband and the four-band distortion.

#include "rezi/NormalizedParamInterface.h"

class ParamToneFrq : public rezi::NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamToneColor : public rezi::NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
