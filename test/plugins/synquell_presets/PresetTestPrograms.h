#pragma once
// Instrument programs for the store/load tests, and a GUI-side host bridge that keeps every
// bank handed to the DSP.

#include "support/BankHost.h"
#include "rezi/BankManager.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProgramSlot.h"
#include "synquell/FbtPresetCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace preset_test {

using zolt::test::BankHost;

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
  s.set_name(path.empty() ? ("s" + std::to_string(key)).c_str() : path.c_str());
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

}  // namespace preset_test
