// The tap delay's generated factory bank: eight named programs of 121 values in range, program
// 0 the default state, and each program through the DSP object echoing a click with finite,
// bounded audio.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TapfellowsTestSupport.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/effect/FactoryChecks.h"
#include "support/HostDspDouble.h"
#include "tapfellows/Algo.h"

namespace {

rezi::BankManager load_bank() {
  rezi::BankManager bank(8);
  EXPECT_EQ(rezi::ZwpbFileOp::load_bank(TAPFELLOWS_BANK, bank, nullptr, false), 0) << TAPFELLOWS_BANK;
  return bank;
}

// A program on a fresh DSP object, in blocks of 512, the same input on both channels: the two
// output channels.
std::vector<std::vector<float>> render_program(const rezi::ProgramSlot& prog, const std::vector<float>& in) {
  zolt::test::HostDspDouble& host = *new zolt::test::HostDspDouble;  // the DSP object deletes it
  Algo dsp;
  dsp.set_host(host);
  EXPECT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  dsp.set_sample_freq(float(tfl_test::FS));
  dsp.do_set_program(prog);
  constexpr long BLK = 512;
  const long len = long(in.size());
  std::vector<float> l(in.size()), r(in.size());
  for (long pos = 0; pos < len; pos += BLK) {
    const long m = std::min(BLK, len - pos);
    float* dst[2] = {&l[std::size_t(pos)], &r[std::size_t(pos)]};
    const float* src[2] = {&in[std::size_t(pos)], &in[std::size_t(pos)]};
    dsp.do_process_replacing(dst, src, m, false);
  }
  dsp.restore();
  return {l, r};
}

}  // namespace

TEST(TapfellowsBank, EightProgramsTheFirstTheDefaultState) {
  const rezi::BankManager bank = load_bank();
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  zolt::test::HostDspDouble& host = *new zolt::test::HostDspDouble;  // the DSP object deletes it
  Algo dsp;
  dsp.set_host(host);
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  std::set<std::string> names;
  int two_lines = 0;
  for (int p = 0; p < 8; ++p) {
    const rezi::ProgramSlot& slot = bank[p];
    SCOPED_TRACE(slot.get_name());
    names.insert(slot.get_name());
    ASSERT_EQ(slot.get_nbr_param(), Algo::NBR_PARAM);
    EXPECT_EQ(slot.get_extra_byte_size(), 0);
    for (int i = 0; i < Algo::NBR_PARAM; ++i) {
      EXPECT_GE(slot.get_param(i), 0.0f) << i;
      EXPECT_LE(slot.get_param(i), 1.0f) << i;
      if (p == 0) { EXPECT_EQ(slot.get_param(i), dsp.get_param_ref(i).get_val_norm()) << i; }
    }
    const int flags = int(std::lround(slot.get_param(Algo::PARAM_FLAGS) * 256.0f));
    two_lines += (flags & 0x20) != 0 ? 1 : 0;
  }
  dsp.restore();
  EXPECT_EQ(names.size(), 8u);
  EXPECT_EQ(std::string(bank[0].get_name()), "Init");
  EXPECT_GE(two_lines, 2);
}

// A click at 44.1 kHz and 120 BPM: every program gives a first echo within two seconds that is
// no louder than +6 dB over the click, and stays finite.
TEST(TapfellowsBank, EveryProgramEchoesAClick) {
  const rezi::BankManager bank = load_bank();
  constexpr long LEN = 88200;
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(bank[p].get_name());
    std::vector<float> in(LEN, 0.0f);
    in[0] = 0.5f;
    const std::vector<std::vector<float>> out = render_program(bank[p], in);
    const std::vector<float>& l = out[0];
    const std::vector<float>& r = out[1];
    float peak_tail = 0;
    for (long i = 0; i < LEN; ++i) {
      ASSERT_TRUE(std::isfinite(l[std::size_t(i)]) && std::isfinite(r[std::size_t(i)])) << i;
      if (i > 200) peak_tail = std::max({peak_tail, std::fabs(l[std::size_t(i)]), std::fabs(r[std::size_t(i)])});
    }
    EXPECT_GT(peak_tail, 0.01f);
    EXPECT_LT(peak_tail, 1.0f);
  }
}

// Every program on real material (zolt::fxh::expect_program_bounded_and_whole); its parts are
// line 1, line 2 when the program runs two lines, and every tap with a level, each switched off
// by its level to 0 and heard on a drum hit's echoes.
TEST(TapfellowsBank, EveryProgramStaysBoundedAndUsesItsLinesAndTaps) {
  const rezi::BankManager bank = load_bank();
  constexpr int D1_LEVEL = 55, D2_LEVEL = 88;
  // The parts are heard on a drum hit and its echoes over three seconds.
  std::vector<float> hit = zolt::fxh::drum_hit(8192, 0.35, tfl_test::FS);
  hit.resize(3 * 44100, 0.0f);
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(bank[p].get_name());
    const int flags = int(std::lround(bank[p].get_param(Algo::PARAM_FLAGS) * 256.0f));
    std::vector<std::pair<std::string, int>> levels = {{"line 1", D1_LEVEL}};
    if ((flags & 0x20) != 0) levels.push_back({"line 2", D2_LEVEL});
    for (int t = 0; t < 4; ++t) levels.push_back({"tap " + std::to_string(t + 1), 11 + 12 * t});
    std::vector<zolt::fxh::ProgramPart> parts;
    for (const auto& [name, index] : levels) {
      if (bank[p].get_param(index) <= 0) continue;
      parts.push_back({name, bank[p]});
      parts.back().off.set_param(index, 0.0f);
    }
    zolt::fxh::expect_program_bounded_and_whole(render_program, bank[p], parts, tfl_test::FS, &hit);
  }
}
