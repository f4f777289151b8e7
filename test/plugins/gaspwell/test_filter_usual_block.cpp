// The filter stage's usual stereo sub-block (process_in_line's own road, taken on the kept word
// that the sections are held, the level rests, the type is one of the four and no fade runs)
// against the general process, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GaspwellTestSupport.h"
#include "StageRig.h"
#include "gaspwell/FilterStage.h"

using namespace gaspwell_test;

namespace {

// The stage's parameters in the order it registers them.
enum { FREQ = 0, RESO = 4, TYPE = 8, VOL = 9 };

}  // namespace

// Long runs of stereo sub-blocks (where the usual road is taken) broken by what ends it: mono
// blocks (the lanes released), a type change (a fade), volume and resonance changes (the level's
// glide), a clear and a new rate, each followed by the blocks that take the road again. The stage
// run through process_in_line must give the outputs of one run through process.
TEST(GaspwellFilterStageUsualBlock, TheUsualStereoSubBlockIsTheGeneralOneBitForBit) {
  struct Step {
    long len;
    int reps;     // sub-blocks of len frames
    int nbr_chn;  // of these sub-blocks
    int param;    // set before the first of them (-1: none)
    double val;
  };
  const Step steps[] = {{8, 60, 2, -1, 0},  {8, 3, 1, -1, 0},    {8, 30, 2, -1, 0},   {8, 2, 2, TYPE, 2},
                        {8, 80, 2, -1, 0},  {8, 2, 2, VOL, 0.5}, {8, 60, 2, -1, 0},   {7, 3, 2, RESO, 0.7},
                        {8, 60, 2, -1, 0},  {8, 1, 2, FREQ, 300}, {8, 60, 2, -1, 0},  {8, 1, 2, TYPE, 3},
                        {64, 20, 2, -1, 0}, {5, 2, 1, VOL, 1},   {8, 60, 2, -1, 0}};
  StageRig<FilterStage> in_line;
  StageRig<FilterStage> general;
  const std::vector<float> in[2] = {noise(64, 21), noise(64, 22)};
  long frame = 0;
  for (int round = 0; round < 3; ++round) {
    if (round == 1) {
      in_line.stage->clear_buffers();
      general.stage->clear_buffers();
    }
    if (round == 2) {
      in_line.stage->set_sample_freq(96000);
      general.stage->set_sample_freq(96000);
    }
    for (const Step& k : steps) {
      if (k.param >= 0) {
        in_line.set(k.param, k.val);
        general.set(k.param, k.val);
      }
      for (int b = 0; b < k.reps; ++b) {
        std::vector<float> a[2];
        std::vector<float> g[2];
        float* pa[2] = {nullptr, nullptr};
        float* pg[2] = {nullptr, nullptr};
        for (int c = 0; c < k.nbr_chn; ++c) {
          a[c].assign(in[c].begin(), in[c].begin() + k.len);
          g[c] = a[c];
          pa[c] = a[c].data();
          pg[c] = g[c].data();
        }
        in_line.stage->set_nbr_chn(k.nbr_chn);
        in_line.stage->tick(k.len);
        in_line.stage->process_in_line(pa, k.nbr_chn, k.len);
        general.stage->set_nbr_chn(k.nbr_chn);
        general.stage->tick(k.len);
        general.stage->process(pg, k.len);
        for (int c = 0; c < k.nbr_chn; ++c) {
          ASSERT_EQ(std::memcmp(pa[c], pg[c], sizeof(float) * std::size_t(k.len)), 0)
              << "round " << round << ", channel " << c << ", sub-block at frame " << frame << " (" << k.len
              << " frames, " << k.nbr_chn << " channels)";
        }
        frame += k.len;
      }
    }
  }
}
