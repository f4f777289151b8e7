// The phaser's generated factory bank: eight programs, each 123 values in range and the four
// voices' phases, and the render of each program kept as golden figures. After an intended
// change of a program or of the sound, write them again with
//   DRIFTLING_GOLDEN_WRITE=1 build/test/plugins/driftling/test_driftling --gtest_filter=DriftlingBank.*
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DriftlingHost.h"
#include "DriftlingTestSupport.h"
#include "driftling/DriftlingDsp.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/GoldenFigures.h"
#include "support/effect/FactoryChecks.h"

namespace {

rezi::BankManager load_bank() {
  rezi::BankManager bank(8);
  EXPECT_EQ(rezi::ZwpbFileOp::load_bank(DRIFTLING_BANK, bank, nullptr, false), 0) << DRIFTLING_BANK;
  return bank;
}

// A program on a fresh DSP object, in blocks of 441 (whole blocks only), the same input on both
// channels: the two output channels.
std::vector<std::vector<float>> render_program(const rezi::ProgramSlot& prog, const std::vector<float>& in) {
  auto& host = *new driftling_test::DriftlingHost;  // the DSP object deletes it
  DriftlingDsp dsp;
  dsp.set_host(host);
  EXPECT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  dsp.set_sample_freq(44100);
  dsp.do_set_program(prog);
  std::vector<float> l(in.size()), r(in.size());
  for (std::size_t pos = 0; pos + 441 <= in.size(); pos += 441) {
    float* dst[2] = {&l[pos], &r[pos]};
    const float* src[2] = {&in[pos], &in[pos]};
    dsp.do_process_replacing(dst, src, 441, false);
  }
  return {l, r};
}

}  // namespace

TEST(DriftlingBank, EightProgramsOfTheEffectsLayout) {
  const rezi::BankManager bank = load_bank();
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  std::set<std::string> names;
  for (int p = 0; p < 8; ++p) {
    const rezi::ProgramSlot& slot = bank[p];
    SCOPED_TRACE(slot.get_name());
    names.insert(slot.get_name());
    ASSERT_EQ(slot.get_nbr_param(), 123);
    for (int i = 0; i < 123; ++i) {
      EXPECT_GE(slot.get_param(i), 0.0f) << i;
      EXPECT_LE(slot.get_param(i), 1.0f) << i;
    }
    ASSERT_EQ(slot.get_extra_byte_size(), 16);
    for (int v = 0; v < 4; ++v) {
      rezi::ProgramSlot copy = slot;
      const float ph = rezi::be::read_f32_bits(copy.use_extra_byte_buf() + 4 * v);
      // Radians, as a voice takes them: "Stereo Swirl" spreads the voices a quarter turn apart.
      EXPECT_TRUE(ph >= 0.0f && ph < 6.2831855f) << v;
      if (std::string(slot.get_name()) == "Stereo Swirl") { EXPECT_NEAR(ph, 1.5707964f * float(v), 1e-6f) << v; }
    }
  }
  EXPECT_EQ(names.size(), 8u);
  EXPECT_EQ(std::string(bank[0].get_name()), "Init");
}

// Each program through the DSP object: a 220 Hz sine and noise at 44.1 kHz, each channel's RMS
// over four windows of 2205 frames and its peak, within 1e-4 of the stored figures.
TEST(DriftlingBank, EveryProgramRendersAsStored) {
  const rezi::BankManager bank = load_bank();
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  const auto sine = driftling_test::sine(220, 8820, 0.3);
  const auto noise = driftling_test::noise(8820, 9);
  std::vector<float> in(sine.size());
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = sine[i] + 0.2f * noise[i];
  std::vector<double> figures;
  for (int p = 0; p < 8; ++p) {
    const std::vector<std::vector<float>> out = render_program(bank[p], in);
    for (const std::vector<float>* c : {&out[0], &out[1]}) {
      float peak = 0;
      for (float x : *c) {
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::fabs(x));
      }
      for (long w = 0; w < 4; ++w) figures.push_back(driftling_test::rms(c->data() + 2205 * w, 2205));
      figures.push_back(peak);
    }
  }
  zolt::test::expect_golden_figures(std::string(DRIFTLING_GOLDEN_DIR) + "/bank_render.txt", figures, 1e-4, 1e-7,
                                    "DRIFTLING_GOLDEN_WRITE",
                                    "Driftling factory programs 0-7: L then R, 4 RMS windows and the peak each");
}

// Every program on real material (zolt::fxh::expect_program_bounded_and_whole); each voice the
// program sounds (its gain above -oo) is a part, switched off by its gain to 0.
TEST(DriftlingBank, EveryProgramStaysBoundedAndUsesItsVoices) {
  const rezi::BankManager bank = load_bank();
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(bank[p].get_name());
    std::vector<zolt::fxh::ProgramPart> parts;
    for (int v = 0; v < 4; ++v) {
      const int gain = 11 + 28 * v;
      if (bank[p].get_param(gain) <= 0) continue;
      parts.push_back({"voice " + std::to_string(v + 1), bank[p]});
      parts.back().off.set_param(gain, 0.0f);
    }
    zolt::fxh::expect_program_bounded_and_whole(render_program, bank[p], parts, 44100);
  }
}
