#pragma once
// The hidden setting parameters of per-parameter MIDI control.

#include <string>
#include <vector>

#include "rezi/NormalizedParamInterface.h"

namespace rezi {

class MPCPresetConf;

// The MIDI source, -1 (none) to 20. Any normalised value gives a valid source.
class ParamMPCMidiSrc : public virtual NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override { return float((real + 1) / 21); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* /*txt*/, bool& /*ok*/) const override { return 0; }
};

// The sensibility, -4 to 4, steep near the ends.
class ParamMPCSensibility : public virtual NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The curve, 0 to 25.
class ParamMPCCurve : public virtual NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override { return float(0.04 * real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* /*txt*/, bool& /*ok*/) const override { return 0; }
};

// The preset number: -1 "Custom", 0 .. n - 1 the factory presets.
class ParamMPCPresetNbr : public virtual NormalizedParamInterface {
public:
  explicit ParamMPCPresetNbr(const MPCPresetConf& conf);

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
  int get_max_nbr() const { return _max_nbr; }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  int _max_nbr;
  std::vector<std::string> _name_arr;
};

}  // namespace rezi
