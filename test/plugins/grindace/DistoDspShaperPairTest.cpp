// Two waveshapers' wrappers running a pair of whole blocks in one pass, bit for bit against each
// wrapper's own block form.

#include "grindace/DistType.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using SoftClip = DistoDspInterpolator<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>,
                                      DistoGainMap<DistoGainMapLog::MapWshpLog, 4, 0>>;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// A signal that crosses the table's ends at high pre-gains, with NaN and infinities in it.
std::vector<float> test_signal(long n, long pos, float amp) {
  std::vector<float> v(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    const double t = double(pos + i);
    v[size_t(i)] = float(amp * std::sin(0.0713 * t) + 0.3 * std::sin(0.97 * t));
    if ((pos + i) % 97 == 5) v[size_t(i)] = std::numeric_limits<float>::quiet_NaN();
    if ((pos + i) % 89 == 7) v[size_t(i)] = std::numeric_limits<float>::infinity();
    if ((pos + i) % 83 == 11) v[size_t(i)] = -std::numeric_limits<float>::infinity();
  }
  return v;
}

struct Setting {
  float pre[2];
  float bias[2];
};

TEST(DistoDspShaperPair, PairsOfWholeBlocksGiveEachBlockFormsBits) {
  const Setting settings[] = {
      {{0.5f, 0.5f}, {0, 0}},          // the two alike
      {{3.0f, 0.07f}, {0.2f, -0.3f}},  // unlike gains and biases
      {{40.0f, 1500.0f}, {-0.1f, 0.4f}},
      {{0.02f, 1.0f}, {0.05f, 0}},  // under the gain map's first row
  };
  const long sizes[] = {1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 64, 100};
  for (const Setting& s : settings) {
    SoftClip pair[2];
    SoftClip ref[2];
    for (int c = 0; c < 2; ++c) {
      for (SoftClip* d : {&pair[c], &ref[c]}) {
        d->set_sample_freq(44100);
        d->set_pre_gain(s.pre[c]);
        d->set_bias(s.bias[c]);
        d->update();
      }
    }
    long pos = 0;
    // The ramp to the settings first, then whole blocks.
    for (long n : {64L, 3L}) {
      std::vector<float> a = test_signal(n, pos, 1.5f), b = test_signal(n, pos + 7, 2.5f);
      std::vector<float> ra = a, rb = b;
      pair[0].process_block_pair(pair[1], a.data(), b.data(), n);
      ref[0].process_block(ra.data(), n);
      ref[1].process_block(rb.data(), n);
      pos += n;
    }
    ASSERT_EQ(pair[0].get_ramp_pos(), 0);
    float gain = 0;
    ASSERT_NE(pair[0].use_whole_block_inner(gain), nullptr);
    for (long n : sizes) {
      std::vector<float> a = test_signal(n, pos, 1.5f), b = test_signal(n, pos + 7, 2.5f);
      std::vector<float> ra = a, rb = b;
      pair[0].process_block_pair(pair[1], a.data(), b.data(), n);
      ref[0].process_block(ra.data(), n);
      ref[1].process_block(rb.data(), n);
      for (size_t i = 0; i < size_t(n); ++i) {
        ASSERT_EQ(bits(a[i]), bits(ra[i])) << "pre " << s.pre[0] << " block " << n << " sample " << i;
        ASSERT_EQ(bits(b[i]), bits(rb[i])) << "pre " << s.pre[1] << " block " << n << " sample " << i;
      }
      pos += n;
    }
  }
}

}  // namespace
