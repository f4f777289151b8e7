// Every factory program on real material (zolt::fxh::expect_program_bounded_and_whole): noise, a
// sweep and a drum hit at -18 and -6 dBFS stay within 9 dB of their input's peak, and each band
// and each band's feedback the program sets up is heard (switched off: the band at -oo, the
// feedback at 0). A type's output is compensated to its input's level, so its own switch to None
// moves the level little however it sounds: turning the band down is what shows a silent one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GrindaceDspRig.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/effect/FactoryChecks.h"

namespace {

constexpr int SPLIT_0 = 13;          // B1 .. B3 Upper Freq
constexpr int FDBK_AMNT_0 = 16;      // B1 Fdbk Amnt, 4 apart
constexpr int VOLUME_0 = 43;         // B1 Volume
constexpr int BAND_STRIDE = 17;

}  // namespace

TEST(GrindaceFactoryBank, EveryProgramStaysBoundedAndUsesWhatItSetsUp) {
  rezi::BankManager bank(GrindaceDsp::NBR_PROG);
  const std::string path = std::string(GRINDACE_BANK_FOLDER) + "/Contents/Resources/default_preset_bank.zwpb";
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0) << path;
  const auto render = [](const rezi::ProgramSlot& prog, const std::vector<float>& in) {
    grtest::Rig rig;
    rig.itf().do_set_program(prog);
    std::vector<float> l = in, r = in;
    rig.render(l, r);
    return std::vector<std::vector<float>>{l, r};
  };
  for (int p = 1; p < GrindaceDsp::NBR_PROG; ++p) {
    const rezi::ProgramSlot& prog = bank[p];
    SCOPED_TRACE(prog.get_name());
    int nbr_bands = 1;
    while (nbr_bands < 4 && prog.get_param(SPLIT_0 + nbr_bands - 1) < 1.0f) ++nbr_bands;
    std::vector<zolt::fxh::ProgramPart> parts;
    for (int b = 0; b < nbr_bands; ++b) {
      parts.push_back({"band " + std::to_string(b + 1), prog});
      parts.back().off.set_param(VOLUME_0 + BAND_STRIDE * b, 0.0f);
      const int fdbk = FDBK_AMNT_0 + 4 * b;
      if (prog.get_param(fdbk) > 0) {
        parts.push_back({"band " + std::to_string(b + 1) + "'s feedback", prog});
        parts.back().off.set_param(fdbk, 0.0f);
      }
    }
    zolt::fxh::expect_program_bounded_and_whole(render, prog, parts, grtest::FS);
  }
}
