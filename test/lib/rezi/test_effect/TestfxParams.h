#pragma once

#include "test_product/TesttoneParams.h"

// Polarity: 0 normal, 1 inverted. Indexed, and a morph leaves it alone.
class TestfxParamPolarity : public TesttoneParamBase {
public:
  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  bool is_morphable() const override { return false; }
  double denormalize_val(float norm) const override { return norm >= 0.5f ? 1.0 : 0.0; }
  float normalize_val(double real) const override { return real >= 0.5 ? 1.0f : 0.0f; }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
