// The factory bank generator: it writes a bank the bank reader takes, program 0 is the default
// state, every program sounds and stays finite, and every program meets the check of real
// material.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ClawmereTestSupport.h"
#include "clawmere/ClawmereDsp.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/EffectDspRig.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/effect/FactoryChecks.h"

namespace {

using Rig = zolt::test::EffectDspRig<ClawmereDsp, true>;

// Runs the generator as a separate process, then reads its file back through the bank loader, so
// writer and reader are checked against each other. The ASSERTs stop the test where later lines
// would otherwise read a bank that failed to load.
TEST(ClawmereBank, FactoryProgramsLoadAndSound) {
  const std::string path = zolt::test::make_temp_dir("clawmere_bank") + "/static_presets.zwpb";
  const ProgramRun run = run_argv({CLAWMERE_MAKE_BANK, path});
  ASSERT_EQ(run.status, 0) << run.output;
  rezi::BankManager bank(8);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0);
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  EXPECT_STREQ(bank[0].get_name(), "Init");
  Rig def;
  rezi::ProgramSlot def_prog;
  def.dsp.do_get_program(def_prog);
  // Checked before the loop, which reads slots 0 to 39 of both programs.
  ASSERT_EQ(bank[0].get_nbr_param(), 40);
  for (int i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(bank[0].get_param(i), def_prog.get_param(i)) << i;
  const auto in = clm_test::sine(220, 8192, 0.3);
  for (int p = 0; p < bank.get_nbr_prog(); ++p) {
    // A new rig for each program, so no filter or feedback state carries over from the one before.
    Rig rig;
    rig.dsp.do_set_program(bank[p]);
    std::vector<float> l, r;
    rig.render(l, r, in, in);
    for (std::size_t i = 0; i < l.size(); ++i) ASSERT_TRUE(std::isfinite(l[i]) && std::isfinite(r[i])) << p;
    // Level and peak are taken over frames 4096 to 8191 only, which leaves the start-up out.
    EXPECT_GT(clm_test::rms(&l[4096], 4096), 0.01) << bank[p].get_name();
    EXPECT_LT(clm_test::peak(&l[4096], 4096), 2.0f) << bank[p].get_name();
  }
  // Without an output path the generator must exit with status 2.
  EXPECT_EQ(run_argv({CLAWMERE_MAKE_BANK}).status, 2);
}

// zolt::fxh::expect_program_bounded_and_whole: each program within 9 dB of its input's peak, each
// band it splits off heard (switched off: its volume at -oo) and its feedback heard.
TEST(ClawmereBank, EveryProgramStaysBoundedAndUsesWhatItSetsUp) {
  // Band b's volume is at 16 + 7 * b: 16, 23, 30 and 37.
  constexpr int FDBK_AMNT = 5, SPLIT_0 = 9, VOLUME_0 = 16, BAND_STRIDE = 7;
  const std::string path = zolt::test::make_temp_dir("clawmere_bank") + "/static_presets.zwpb";
  ASSERT_EQ(run_argv({CLAWMERE_MAKE_BANK, path}).status, 0);
  rezi::BankManager bank(8);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0);
  const auto render = [](const rezi::ProgramSlot& prog, const std::vector<float>& in) {
    Rig rig;
    rig.dsp.do_set_program(prog);
    std::vector<float> l, r;
    rig.render(l, r, in, in);
    return std::vector<std::vector<float>>{l, r};
  };
  for (int p = 1; p < bank.get_nbr_prog(); ++p) {
    const rezi::ProgramSlot& prog = bank[p];
    SCOPED_TRACE(prog.get_name());
    // A split at its normalised maximum of 1 is off, and the count stops at the first such split:
    // values 0.4, 0.7, 1 give three bands. The bound of 4 is tested first, so only slots 9 to 11
    // are read.
    int nbr_bands = 1;
    while (nbr_bands < 4 && prog.get_param(SPLIT_0 + nbr_bands - 1) < 1.0f) ++nbr_bands;
    std::vector<zolt::fxh::ProgramPart> parts;
    // A lone band is not listed as a part, since muting it would silence the whole program.
    for (int b = 0; b < nbr_bands && nbr_bands > 1; ++b) {
      parts.push_back({"band " + std::to_string(b + 1), prog});
      parts.back().off.set_param(VOLUME_0 + BAND_STRIDE * b, 0.0f);
    }
    if (prog.get_param(FDBK_AMNT) > 0) {
      parts.push_back({"the feedback", prog});
      parts.back().off.set_param(FDBK_AMNT, 0.0f);
    }
    zolt::fxh::expect_program_bounded_and_whole(render, prog, parts, 44100);
  }
}

}  // namespace
