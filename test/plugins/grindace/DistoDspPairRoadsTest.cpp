// A waveshaper wrapper's pair block takes the one-pass road only when both wrappers are of its
// type and neither ramps; every other pair takes the blocks apart. Each road, and the moves
// between them, must give what each wrapper's own block form gives, bit for bit.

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
#include <memory>
#include <vector>

namespace {

using SoftClip = DistoDspInterpolator<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>,
                                      DistoGainMap<DistoGainMapLog::MapWshpLog, 4, 0>>;
using Inverse = DistoDspInterpolator<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>,
                                     DistoGainMap<DistoGainMapLog::MapWshpInv, 3, 0>>;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

std::vector<float> signal(long n, long pos, float amp) {
  std::vector<float> v(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    const double t = double(pos + i);
    v[size_t(i)] = float(amp * std::sin(0.0713 * t) + 0.3 * std::sin(0.97 * t));
  }
  return v;
}

template <class A, class B>
struct Pair {
  A a;
  B b;
};

// Runs the pair and the references (alike pairs, each run alone) over blocks of every length
// mod 4 through a ramp that side starts (0: the first, 1: the second, 2: both) at block 4, and
// past its end; every block compared.
template <class A, class B>
void check(const char* name, int ramping) {
  auto pair = std::make_unique<Pair<A, B>>();
  auto ref = std::make_unique<Pair<A, B>>();
  DistoDspInterface* const p[2] = {&pair->a, &pair->b};
  DistoDspInterface* const r[2] = {&ref->a, &ref->b};
  for (int c = 0; c < 2; ++c) {
    for (DistoDspInterface* d : {p[c], r[c]}) {
      d->set_sample_freq(44100);
      d->set_pre_gain(c == 0 ? 2.0f : 0.3f);
      d->set_bias(c == 0 ? 0.1f : -0.2f);
      d->update();
    }
  }
  const long sizes[] = {64, 64, 7, 1, 5, 2, 3, 8, 13, 16, 9, 4, 31, 64, 6};
  long pos = 0;
  for (int k = 0; k < int(std::size(sizes)); ++k) {
    if (k == 4) {
      for (int c = 0; c < 2; ++c) {
        if (ramping != 2 && ramping != c) continue;
        for (DistoDspInterface* d : {p[c], r[c]}) {
          d->set_pre_gain(c == 0 ? 0.6f : 4.0f);
          d->update();
        }
      }
    }
    const long n = sizes[k];
    std::vector<float> x[2] = {signal(n, pos, 1.5f), signal(n, pos + 11, 2.5f)};
    std::vector<float> y[2] = {x[0], x[1]};
    p[0]->process_block_pair(*p[1], x[0].data(), x[1].data(), n);
    for (int c = 0; c < 2; ++c) r[c]->process_block(y[c].data(), n);
    for (int c = 0; c < 2; ++c) {
      for (size_t i = 0; i < size_t(n); ++i) {
        ASSERT_EQ(bits(x[c][i]), bits(y[c][i])) << name << ": side " << c << ", block " << k << ", sample " << i;
      }
    }
    if (k == 4) {
      const long ramp[2] = {pair->a.get_ramp_pos(), pair->b.get_ramp_pos()};
      for (int c = 0; c < 2; ++c) ASSERT_EQ(ramp[c] > 0, ramping == 2 || ramping == c) << name << ": side " << c;
    }
    pos += n;
  }
  ASSERT_EQ(pair->a.get_ramp_pos() + pair->b.get_ramp_pos(), 0) << name;
}

TEST(DistoDspPairRoads, EachRoadGivesTheBlockFormsBits) {
  check<SoftClip, SoftClip>("alike, the first ramping", 0);
  check<SoftClip, SoftClip>("alike, the second ramping", 1);
  check<SoftClip, SoftClip>("alike, both ramping", 2);
  check<SoftClip, Inverse>("unlike types", 2);
  check<Inverse, SoftClip>("unlike types the other way", 1);
}

}  // namespace
