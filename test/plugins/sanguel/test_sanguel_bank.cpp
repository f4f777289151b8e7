// The factory bank as its generator writes it, every program on real material
// (zolt::fxh::expect_program_bounded_and_whole): within 9 dB of its input's peak, and the
// shifted (wet) path and the delay's feedback it sets up are heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SanguelRig.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/effect/FactoryChecks.h"

TEST(SanguelBank, EveryProgramStaysBoundedAndUsesWhatItSetsUp) {
  using S = SanguelDsp;
  const std::string path = zolt::test::make_temp_dir("sanguel_bank") + "/static_presets.zwpb";
  const ProgramRun run = run_argv({SANGUEL_MAKE_BANK, path});
  ASSERT_EQ(run.status, 0) << run.output;
  rezi::BankManager bank(8);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0);
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  const auto render = [](const rezi::ProgramSlot& prog, const std::vector<float>& in) {
    sanguel_test::Rig rig;
    rig.dsp.do_set_program(prog);
    std::vector<float> l, r;
    rig.render(l, r, in, in, 512);
    return std::vector<std::vector<float>>{l, r};
  };
  for (int p = 1; p < bank.get_nbr_prog(); ++p) {
    const rezi::ProgramSlot& prog = bank[p];
    SCOPED_TRACE(prog.get_name());
    std::vector<zolt::fxh::ProgramPart> parts;
    // The shifted path: the mix all dry.
    parts.push_back({"the shifted path", prog});
    parts.back().off.set_param(S::PARAM_DRY_WET, 0.0f);
    if (prog.get_param(S::PARAM_DLY_FDBK) > 0) {
      parts.push_back({"the delay's feedback", prog});
      parts.back().off.set_param(S::PARAM_DLY_FDBK, 0.0f);
    }
    // Echoes are heard after a drum hit rather than under a sweep.
    const std::vector<float> hit = zolt::fxh::drum_hit(65536, 0.25 / 0.7, 44100);
    zolt::fxh::expect_program_bounded_and_whole(render, prog, parts, 44100,
                                                prog.get_param(S::PARAM_DLY_FDBK) > 0 ? &hit : nullptr);
  }
}
