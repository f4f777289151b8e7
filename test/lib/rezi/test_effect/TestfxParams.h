/*
 * Declares the text side of a two-state switch; everything but unit, printing and scanning comes
 * from its base.
 */
#pragma once

#include "test_product/TesttoneParams.h"

// Polarity: 0 normal, 1 inverted.
class TestfxParamPolarity : public TesttoneParamSwitch {
public:
  void get_unit(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
