// The stereo chain's own roads against the mono chain, which takes every band alone and the
// input's offsets after its gain: two equal channels give the mono chain's bits.
// - The first three bands alone heard (a pair and a third beside it, the fourth quiet, past the
//   active ones or muted), in the output and in each band's buffer, on Three Band Tube's stages;
//   the roads beside it (the third band muted, oversampling) too. The fourth band's meters fall
//   while it is quiet.
// - The input's and the heard bands' offsets, taken with the input's gain and the bands' wet
//   paths' copies, on a signal quiet enough that they show.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GrindaceDspRig.h"
#include "lib/dsp/SignalMeasure.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

namespace {

using grtest::FS;
using grtest::Rig;

constexpr int I_SPLIT_2 = 15;
constexpr int THREE_BAND_TUBE = 3;
int mute_param(int band) { return 32 + 17 * band + 15; }

std::vector<float> sine(double f, long n, double amp) { return dsptest::make_sine(f, FS, n, amp); }

// A tone in each of the four bands of Three Band Tube's splits with the last one opened.
std::vector<float> four_tones(long n) {
  std::vector<float> x = sine(150, n, 0.2);
  for (const double f : {1200.0, 6000.0, 15000.0}) {
    const std::vector<float> t = sine(f, n, 0.1);
    for (size_t i = 0; i < x.size(); ++i) x[i] += t[i];
  }
  return x;
}

struct Case {
  const char* name;
  bool fourth_active;  // the last split opened, so that the fourth band is active
  int muted;           // a band muted, or -1
  bool oversampled;
};

}  // namespace

TEST(GrindaceChainRoads, ThreeBandsHeardTakeTheMonoChainsBits) {
  rezi::BankManager bank(GrindaceDsp::NBR_PROG);
  const std::string path = std::string(GRINDACE_BANK_FOLDER) + "/Contents/Resources/default_preset_bank.zwpb";
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0) << path;
  const Case cases[] = {
      {"three active", false, -1, false},
      {"four active, the fourth muted", true, 3, false},
      {"four active, the third muted", true, 2, false},
      {"three active, oversampled", false, -1, true},
  };
  for (const Case& c : cases) {
    Rig stereo, mono;
    ASSERT_EQ(stereo.init_result, 0);
    ASSERT_EQ(mono.init_result, 0);
    mono.host->out_right = false;
    for (Rig* rig : {&stereo, &mono}) {
      rig->itf().do_set_program(bank[THREE_BAND_TUBE]);
      if (c.fourth_active) rig->set(I_SPLIT_2, 9000);
      if (c.muted >= 0) rig->set(mute_param(c.muted), 1);
      if (c.oversampled) rig->dsp->notify_oversampling(true);
      rig->render_silence(4096);
      ASSERT_EQ(rig->dsp->get_nbr_active_bands(), c.fourth_active ? 4 : 3) << c.name;
    }
    for (long len : {1L, 3L, 4L, 7L, 8L, 13L, 64L, 128L}) {
      std::vector<float> sl = four_tones(8 * len), sr = sl, ml = sl, mr = sl;
      stereo.render(sl, sr, len);
      mono.render(ml, mr, len);
      EXPECT_EQ(sl, ml) << c.name << ", " << len << " samples";
      EXPECT_EQ(sr, ml) << c.name << ", " << len << " samples";
      for (int b = 0; b < GrindaceDsp::NBR_BANDS; ++b) {
        const float* const want = mono.dsp->get_work_buf(2 + 2 * b);
        for (int ch = 0; ch < 2; ++ch) {
          EXPECT_EQ(std::memcmp(stereo.dsp->get_work_buf(2 + 2 * b + ch), want, sizeof(float) * size_t(len)), 0)
              << c.name << ", band " << b << " channel " << ch << ", " << len << " samples";
        }
      }
    }
  }
}

// The fourth band heard, then quiet past the three active ones or muted: its meters fall.
TEST(GrindaceChainRoads, TheMetersOfTheQuietFourthBandFall) {
  rezi::BankManager bank(GrindaceDsp::NBR_PROG);
  const std::string path = std::string(GRINDACE_BANK_FOLDER) + "/Contents/Resources/default_preset_bank.zwpb";
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0) << path;
  for (const bool muted : {false, true}) {
    Rig rig;
    ASSERT_EQ(rig.init_result, 0);
    rig.itf().do_set_program(bank[THREE_BAND_TUBE]);
    rig.set(I_SPLIT_2, 9000);
    rig.dsp->enable_rms(true);
    const std::vector<float> in = four_tones(8192);
    std::vector<float> l = in, r = in;
    rig.render(l, r, 64);
    ASSERT_EQ(rig.dsp->get_nbr_active_bands(), 4);
    const float before = rig.dsp->use_rms_band_level(3)->get_cur_level();
    ASSERT_GT(before, 0.01f);
    if (muted) {
      rig.set(mute_param(3), 1);
    } else {
      rig.set(I_SPLIT_2, 20480);
    }
    l = in;
    r = in;
    rig.render(l, r, 64);
    ASSERT_EQ(rig.dsp->get_nbr_active_bands(), muted ? 4 : 3);
    EXPECT_LT(rig.dsp->use_rms_band_level(3)->get_cur_level(), 0.1f * before) << muted;
  }
}

// The input's and the heard bands' denormal offsets, taken with the input's gain and with each
// band's wet path's copy in the stereo chain and after them in the mono chain: on a signal quiet
// enough that they show (silence, then a tone far below them), two equal channels give the mono
// chain's bits in the input's buffer, each band's and the output, for every sub-block length
// about the groups of four and the offsets' end, one to four bands active.
TEST(GrindaceChainRoads, AQuietInputTakesTheMonoChainsOffsets) {
  for (int nbr_active = 1; nbr_active <= 4; ++nbr_active) {
    Rig stereo, mono;
    ASSERT_EQ(stereo.init_result, 0);
    ASSERT_EQ(mono.init_result, 0);
    mono.host->out_right = false;
    for (Rig* rig : {&stereo, &mono}) {
      rig->set_active_bands(nbr_active);
      rig->render_silence(4096);
      ASSERT_EQ(rig->dsp->get_nbr_active_bands(), nbr_active);
    }
    for (const double amp : {0.0, 1e-7}) {
      for (long len = 1; len <= 13; ++len) {
        for (const long n : {len, 64L + len, 128L - len}) {
          std::vector<float> sl = sine(300, n, amp), sr = sl, ml = sl, mr = sl;
          stereo.render(sl, sr, n);
          mono.render(ml, mr, n);
          EXPECT_EQ(sl, ml) << nbr_active << " active, " << amp << ", " << n << " samples";
          EXPECT_EQ(sr, ml) << nbr_active << " active, " << amp << ", " << n << " samples";
          for (int k = 0; k <= nbr_active; ++k) {  // the input's buffer, then each band's
            const int first = k == 0 ? 0 : 2 * k;
            for (int ch = 0; ch < 2; ++ch) {
              EXPECT_EQ(std::memcmp(stereo.dsp->get_work_buf(first + ch), mono.dsp->get_work_buf(first),
                                    sizeof(float) * size_t(n)),
                        0)
                  << nbr_active << " active, " << (k == 0 ? "input" : "band ") << (k == 0 ? "" : std::to_string(k - 1))
                  << ", channel " << ch << ", " << amp << ", " << n << " samples";
            }
          }
        }
      }
    }
  }
}
