// The distortion stage's short stereo blocks take the filter's offsets against denormals as they
// are shaped: they must come out as the shaped block with the offsets added after it, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "GaspwellTestSupport.h"
#include "StageRig.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/DistoStage.h"

using namespace gaspwell_test;

namespace {

// The stage's parameters in the order it registers them.
enum { GAIN = 0, GAIN_LFO_PER, GAIN_LFO_DEPTH, GAIN_LFO_WF };

using Rig = StageRig<DistoStage>;

}  // namespace

// Every short length, at a held gain and under ramps (a new gain, then its LFO swinging), on
// noise with silent and tiny stretches, where the offsets are the output's only content: a stage
// that adds them as it shapes against one whose block is vaccinated after it.
TEST(GaspwellDistoOffsets, AShortStereoBlockTakesTheOffsetsAsVaccinatedAfterItsShaping) {
  const long lengths[] = {8, 4, 5, 6, 7, 8, 8, 3, 8, 64, 7, 1, 8};
  for (long n : lengths) EXPECT_EQ(DistoStage::with_offsets(2, n), n >= 4 && n <= 8) << n;
  EXPECT_FALSE(DistoStage::with_offsets(1, 8));
  Rig with;
  Rig after;
  const long len = 9000;
  std::vector<float> in[2] = {noise(len, 31), noise(len, 32)};
  for (long i = 0; i < len; ++i) {
    const long phase = (i / 500) % 4;
    for (auto& ch : in) {
      if (phase == 1) ch[std::size_t(i)] = 0;        // silence
      if (phase == 2) ch[std::size_t(i)] *= 1e-19f;  // the offsets' own size
    }
  }
  long p = 0;
  long with_count = 0;
  for (int b = 0; p < len; ++b) {
    if (b == 300) {
      for (Rig* r : {&with, &after}) r->set(GAIN, 4);
    }
    if (b == 600) {
      for (Rig* r : {&with, &after}) r->set(GAIN_LFO_DEPTH, 1);
    }
    const long n = std::min(lengths[b % 13], len - p);
    std::vector<float> w[2] = {std::vector<float>(in[0].begin() + p, in[0].begin() + p + n),
                               std::vector<float>(in[1].begin() + p, in[1].begin() + p + n)};
    std::vector<float> a[2] = {w[0], w[1]};
    float* wp[2] = {w[0].data(), w[1].data()};
    float* ap[2] = {a[0].data(), a[1].data()};
    const bool vacc = DistoStage::with_offsets(2, n);
    with_count += vacc;
    with.stage->process_in_line(wp, 2, n, vacc);
    after.stage->process_in_line(ap, 2, n);
    if (vacc) vaccinate_buffers_against_denormals_2(ap, n);  // else neither takes them
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(std::memcmp(wp[c], ap[c], sizeof(float) * std::size_t(n)), 0)
          << "channel " << c << ", block " << b << " (" << n << " frames)";
    }
    p += n;
  }
  EXPECT_GT(with_count, 600);
}
