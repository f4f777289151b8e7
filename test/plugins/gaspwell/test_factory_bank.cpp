// The comb resonator's generated factory bank: eight programs of 37 values in range, program 0
// the default state, and each program measured on a render: finite, heard, no louder than the
// input allows, and the fixed-pitch ones ringing at their comb's harmonics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GaspwellTestSupport.h"
#include "gaspwell/GaspwellDsp.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/EffectDspRig.h"
#include "support/effect/FactoryChecks.h"

using namespace gaspwell_test;

namespace {

using Rig = zolt::test::EffectDspRig<GaspwellDsp, true>;

rezi::BankManager load_bank() {
  rezi::BankManager bank(8);
  EXPECT_EQ(rezi::ZwpbFileOp::load_bank(GASPWELL_BANK, bank, nullptr, false), 0) << GASPWELL_BANK;
  return bank;
}

}  // namespace

TEST(GaspwellBank, EightNamedProgramsInRangeTheFirstTheDefaultState) {
  const rezi::BankManager bank = load_bank();
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  Rig rig;
  rezi::ProgramSlot def;
  rig.dsp.do_get_program(def);
  std::set<std::string> names;
  for (int p = 0; p < 8; ++p) {
    const rezi::ProgramSlot& slot = bank[p];
    SCOPED_TRACE(slot.get_name());
    names.insert(slot.get_name());
    ASSERT_EQ(slot.get_nbr_param(), GaspwellDsp::NBR_PARAM);
    for (int i = 0; i < GaspwellDsp::NBR_PARAM; ++i) {
      EXPECT_GE(slot.get_param(i), 0.0f) << i;
      EXPECT_LE(slot.get_param(i), 1.0f) << i;
      if (p == 0) { EXPECT_EQ(slot.get_param(i), def.get_param(i)) << i; }
    }
  }
  EXPECT_EQ(names.size(), 8u);
  EXPECT_EQ(std::string(bank[0].get_name()), "Gaspwell default");
}

// Each program on half a second of noise at 0.25 (and, for the MIDI modes, an A3 held from the
// first frame): the output is finite, heard, below +6 dBFS; a program's comb at a fixed pitch
// f rings at f rather than between its harmonics, and the negative-feedback pipe keeps only
// the odd ones (3f over 2f).
TEST(GaspwellBank, EveryProgramSoundsAsDesigned) {
  const rezi::BankManager bank = load_bank();
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  const struct {
    const char* name;
    double comb;  // Hz, 0: no fixed-pitch check
    bool odd_only;
    bool midi;
  } cases[] = {
      {"Gaspwell default", 440, false, false}, {"Metal Tube", 220, false, false},
      {"Hollow Pipe", 220, true, false},       {"Slow Flanger", 0, false, false},
      {"Mono String", 220, false, true},       {"Poly Harp", 220, false, true},
      {"Growl Box", 0, false, false},          {"Resonant Sweep", 0, false, false},
  };
  std::vector<float> in = noise(22050, 11);
  for (float& x : in) x *= 0.25f;
  for (int p = 0; p < 8; ++p) {
    const auto& c = cases[p];
    SCOPED_TRACE(c.name);
    ASSERT_EQ(std::string(bank[p].get_name()), c.name);
    Rig rig;
    rig.dsp.do_set_program(bank[p]);
    rezi::MidiReceiverInterface& midi = *rig.owner;
    if (c.midi) midi.do_send_midi_note_on(0, 57, 57.0f, 0, 1, false);
    std::vector<float> l, r;
    rig.render(l, r, in, in);
    for (const std::vector<float>* chn : {&l, &r}) {
      float peak = 0;
      for (float x : *chn) {
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::fabs(x));
      }
      EXPECT_LT(peak, 2.0f);
      const std::vector<float> tail(chn->begin() + 4410, chn->end());
      EXPECT_GT(rms(tail.data(), long(tail.size())), 0.005);  // -46 dBFS
      if (c.comb > 0) {
        EXPECT_GT(band_power(tail, c.comb), 4 * band_power(tail, 1.5 * c.comb));
        if (c.odd_only) { EXPECT_GT(band_power(tail, 3 * c.comb), 4 * band_power(tail, 2 * c.comb)); }
      }
    }
  }
}

// Every program on real material (zolt::fxh::expect_program_bounded_and_whole), the MIDI modes
// with an A3 held from the first frame: the comb is the one part, and its ring never lifts a
// signal more than 9 dB above the input's peak.
TEST(GaspwellBank, EveryProgramStaysWithin9DbOfItsInput) {
  const rezi::BankManager bank = load_bank();
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(bank[p].get_name());
    const auto render = [](const rezi::ProgramSlot& prog, const std::vector<float>& in) {
      Rig rig;
      rig.dsp.do_set_program(prog);
      rezi::MidiReceiverInterface& midi = *rig.owner;
      midi.do_send_midi_note_on(0, 57, 57.0f, 0, 1, false);
      std::vector<float> l, r;
      rig.render(l, r, in, in);
      return std::vector<std::vector<float>>{l, r};
    };
    zolt::fxh::expect_program_bounded_and_whole(render, bank[p], {}, 44100);
  }
}
