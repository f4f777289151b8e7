// The VST 2 bundle's render entry, which never asks the host for its time info (neither the DSP
// nor the editor reads the tempo), against the general road through the same plug-in code: the
// accumulating process, which renders through the plug-in's own processReplacing. Both take the
// same blocks of every length the render tells apart, non-finite input, a program change, a
// parameter moved and a host tempo that changes: the samples are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/effect/Vst2Chunks.h"

namespace {

std::vector<float> noise(std::size_t n, uint32_t seed) {
  std::vector<float> v(n);
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    x = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23) * 0.8f;
  }
  return v;
}

}  // namespace

TEST(ClawmereVst2RenderEntry, RendersWhatTheAccumulatingProcessRenders) {
  zolt::fxh::Vst2Instance entry_fx(CLAWMERE_VST_2_BUNDLE), general_fx(CLAWMERE_VST_2_BUNDLE);
  AEffect* entry = entry_fx.host.effect();
  AEffect* general = general_fx.host.effect();
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(general, nullptr);
  constexpr std::size_t N = 30000;
  constexpr long FRAMES = long(N);
  std::vector<float> in_l = noise(N, 3), in_r = noise(N, 7);
  // Non-finite bursts, in a short block and in a long one.
  for (long i : {1201L, 1203L, 9000L, 9100L, 9333L}) {
    in_l[std::size_t(i)] = std::numeric_limits<float>::quiet_NaN();
    in_r[std::size_t(i + 1)] = i % 2 == 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  std::vector<float> a_l(N), a_r(N), b_l(N, 0.0f), b_r(N, 0.0f);
  const VstInt32 lens[] = {8, 7, 1, 5, 4, 64, 512, 3, 8, 9};
  long pos = 0;
  int n = 0;
  bool program_changed = false, param_moved = false;
  while (pos < FRAMES) {
    const VstInt32 len = VstInt32(std::min<long>(lens[n % 10], FRAMES - pos));
    if (!program_changed && pos >= 6000) {
      entry_fx.host.call(effSetProgram, 0, 3);
      general_fx.host.call(effSetProgram, 0, 3);
      program_changed = true;
    }
    if (!param_moved && pos >= 15000) {
      entry->setParameter(entry, 14, 0.9f);
      general->setParameter(general, 14, 0.9f);
      param_moved = true;
    }
    const double tempo = n % 50 < 25 ? 120.0 : 93.5;
    entry_fx.host.set_tempo(tempo);
    general_fx.host.set_tempo(tempo);
    float* in[2] = {in_l.data() + pos, in_r.data() + pos};
    float* a[2] = {a_l.data() + pos, a_r.data() + pos};
    float* b[2] = {b_l.data() + pos, b_r.data() + pos};
    entry->processReplacing(entry, in, a, len);
    general->process(general, in, b, len);
    pos += len;
    ++n;
  }
  double energy = 0;
  for (float x : a_l) energy += double(x) * double(x);
  EXPECT_GT(std::sqrt(energy / double(N)), 0.01);
  // Compared as numbers: the adding road turns a negative zero into a positive one.
  EXPECT_EQ(a_l, b_l);
  EXPECT_EQ(a_r, b_r);
}
