/*
 * A concrete parameter for the modulation tests: it fills in the hooks its bases call, so that a
 * test can set a value, read the modulation back and see how often do_set_val() ran. Text goes one
 * way: values print with two decimals, but scanning does not parse.
 */
#pragma once
// A MIDI-modulated parameter with a linear law 0..10, named "Test".

#include <atomic>
#include <cstdio>

#include "basic/fnc.h"
#include "rezi/MidiAutoParam.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi::test {

class ModTestParam : public virtual MidiAutoParam, public virtual ParamNamed {
public:
  // Both bases are set up from the same default and index; the name goes in through ParamNamed
  // alone.
  void init(double default_value, int index, const char* name) override {
    ParamNamed::init(default_value, index, name);
    MidiModParam::init(default_value, index);
  }
  using MidiModParam::init;
  void get_unit(char* txt, long len) const override { basic::strncpy_0(txt, "u", len); }
  double denormalize_val(float norm) const override { return 10.0 * norm; }
  // Neither direction limits its argument: 12.0 gives 1.2.
  float normalize_val(double real) const override { return float(real / 10.0); }
  // The modulation kept by the parameter itself (not per voice).
  float base_mod() const { return NormalizedParamInterface::do_get_mod(-1); }
  // Atomic, so a test may read the count while another thread sets values.
  std::atomic<int> nbr_set_val{0};

protected:
  void do_set_val() override {
    ++nbr_set_val;
    MidiAutoParam::do_set_val();
  }
  void do_get_name_prefix(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  void do_print_val(char* txt, long len, double real) const override {
    std::snprintf(txt, std::size_t(len), "%.2f", real);
  }
  // Leaves the flag as the caller set it.
  double do_scan_val(const char*, bool&) const override { return 0; }
};

}  // namespace rezi::test
