#pragma once
// Instrument programs for the store/load tests, a GUI-side host bridge that keeps every bank
// handed to the DSP, a DSP that keeps its current program and the key LEDs' last reset.

#include "support/BankHost.h"
#include "support/Numbered.h"
#include "rezi/NormalizedParamInterface.h"
#include "../../lib/rezi/mod/StubDsp.h"
#include "rezi/BankManager.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProgramSlot.h"
#include "rezi/TessLedMgr.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FbtPresetCodec.h"
#include "synquell/FbtPresetStLdMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace preset_test {

using zolt::test::BankHost;

// The DSP's current program and name, and its background object.
class ProgDsp : public rezi::test::StubDsp {
public:
  rezi::ProgramSlot cur;
  std::string name = "current";
  FBTessalyBkg bkg;
  int set_count = 0;

  void set_program_name(const std::string& n) override { name = n; }
  std::string get_program_name() const override { return name; }
  void do_set_program(const rezi::ProgramSlot& p) override {
    cur = p;
    ++set_count;
  }
  void do_get_program(rezi::ProgramSlot& p) override {
    const std::string keep = p.get_name();
    p = cur;
    p.set_name(keep.c_str());
  }
  rezi::BkgInterface* do_get_bkg() const override { return const_cast<FBTessalyBkg*>(&bkg); }
};

class LedSpy : public rezi::TessLedMgrInterface {
public:
  int last = -2;
  int get_nbr_key() const override { return 12; }
  float get_key_led_value(int) const override { return 0; }
  void activate(bool) override {}
  bool is_active() const override { return true; }
  void reset_async(int key) override { last = key; }
};

// Every value v, polyphony poly, oscillator 0 playing sample key from path (default "s<key>").
inline rezi::ProgramSlot make_prog(const std::string& name, float v, long key, int poly = 0,
                                   const std::string& path = "") {
  FbtPreset p;
  for (int i = 0; i < 1216; ++i) {
    p.set_param(i, v);
  }
  p.set_polyphony(poly);
  FbtPresetSampleSet s;
  s.set_activity(true);
  s.set_id(key);
  s.set_name(path.empty() ? zolt::test::numbered("s", key).c_str() : path.c_str());
  p.set_spl_set(0, s);
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(p, slot);
  slot.set_name(name.c_str());
  return slot;
}

inline FbtPreset decode(const rezi::ProgramSlot& slot) {
  FbtPresetCodec codec;
  FbtPreset p;
  EXPECT_EQ(codec.program_slot_to_fbt_preset(slot, p), 0);
  return p;
}

// The GUI bank "G0".."G11" (every value 0.1 + step i, sample 500 + i), the DSP's current
// program "cur" (0.7, sample 900), and the instrument's store/load manager over both, author
// "Tester".
inline void setup_stld(rezi::BankManager& gui_bank, ProgDsp& dsp, rezi::HostGuiInterface& host, FbtPresetStLdMgr& mgr,
                       float step = 0) {
  for (int i = 0; i < gui_bank.get_nbr_prog(); ++i) {
    gui_bank[i] = make_prog(zolt::test::numbered("G", i), 0.1f + step * float(i), 500 + i);
  }
  dsp.cur = make_prog("cur", 0.7f, 900);
  mgr.set_bank_man(gui_bank);
  mgr.set_host(host);
  mgr.set_dsp(dsp);
  mgr.init("Tester");
}

}  // namespace preset_test
