#pragma once
// A stand-in for a keyboard morph's key LEDs whose twelve values the test sets.

#include "rezi/TessLedMgr.h"

namespace zolt::test {

struct TessLedsDouble : rezi::TessLedMgrInterface {
  float val[12] = {};
  int get_nbr_key() const override { return 12; }
  float get_key_led_value(int key) const override { return key >= 0 && key < 12 ? val[key] : 0.0f; }
  void activate(bool) override {}
  bool is_active() const override { return true; }
  void reset_async(int) override {}
};

}  // namespace zolt::test
