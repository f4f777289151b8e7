// The sub-blocks that visit only the voices not at rest run them one after the other from the
// first of them: one to four live voices, anywhere among the four, on each road (steady and
// still, a held pan's LFO running among them, one voice's LFO running), render as the
// sub-blocks that visit every voice at every block, bit for bit, the live voices changing on
// the way.

#include <gtest/gtest.h>

#include <vector>

#include "DriftlingTestSupport.h"
#include "driftling/DriftlingDsp.h"
#include "support/EffectDspRig.h"

namespace {

using Rig = zolt::test::EffectDspRig<DriftlingDsp, true>;
using driftling_test::set_norm;
using Case = driftling_test::TickCase<Rig>;

// A voice's parameters from its gain on (voice 1 alone sounds by default).
constexpr int voice(int v) { return 11 + 28 * v; }
constexpr int PAN = 1, PAN_DEPTH = 3, MAN_PH_DEPTH = 13;

Case::Change gain(long block, int v, float norm) { return {block, set_norm<Rig>(voice(v), norm)}; }

Case::Change pan(long block, int v, float norm) { return {block, set_norm<Rig>(voice(v) + PAN, norm)}; }

// The pan held at the right under its running LFO.
Case::Change held_pan(long block, int v) {
  return {block, [v](Rig& r) {
            r.param(voice(v) + PAN).set_val_norm(1.0f);
            r.param(voice(v) + PAN_DEPTH).set_val_norm(0.8f);
          }};
}

TEST(DriftlingLiveVoices, AnyLiveVoicesVisitedAloneRenderAsVisitedAtEveryBlock) {
  const long blocks = 700;
  const auto in = driftling_test::noise(blocks * 8 + 4 * 256, 47);
  const std::vector<Case> cases = {
      {"voice 1 alone, voice 3 joining and leaving", {gain(220, 2, 0.6f), gain(420, 2, 0.0f)}},
      {"voices 2 and 4 alone", {gain(0, 0, 0.0f), gain(0, 1, 0.7f), gain(0, 3, 0.6f)}},
      {"voices 1 to 3, voice 2 leaving", {gain(0, 1, 0.7f), gain(0, 2, 0.5f), gain(350, 1, 0.0f)}},
      {"all four, voice 1 leaving and back",
       {gain(0, 1, 0.7f), gain(0, 2, 0.5f), gain(0, 3, 0.4f), gain(260, 0, 0.0f), gain(470, 0, 0.8f)}},
      {"all four, voice 4's pan held, then moved off its side",
       {gain(0, 1, 0.7f), gain(0, 2, 0.5f), gain(0, 3, 0.4f), held_pan(0, 3), pan(400, 3, 0.7f)}},
      {"voices 2 to 4, voice 2's pan held, voice 3 leaving, the pan moved off",
       {gain(0, 0, 0.0f), gain(0, 1, 0.7f), gain(0, 2, 0.5f), gain(0, 3, 0.4f), held_pan(0, 1), gain(380, 2, 0.0f),
        pan(520, 1, 0.3f)}},
      {"voice 4 alone, its pan held, then moved off its side",
       {gain(0, 0, 0.0f), gain(0, 3, 0.6f), held_pan(0, 3), pan(450, 3, 0.6f)}},
      {"all four, voice 3's phase LFO running",
       {gain(0, 1, 0.7f), gain(0, 2, 0.5f), gain(0, 3, 0.4f), {0, set_norm<Rig>(voice(2) + MAN_PH_DEPTH, 0.5f)}}},
      {"voices 1 and 4, voice 4's phase LFO running, then voice 1 leaving",
       {gain(0, 3, 0.6f), {0, set_norm<Rig>(voice(3) + MAN_PH_DEPTH, 0.5f)}, gain(300, 0, 0.0f)}},
  };
  for (const auto& c : cases) {
    const auto ref = driftling_test::render_blocks_of_8<Rig>(in, blocks, c.events, true);
    EXPECT_TRUE(driftling_test::render_blocks_of_8<Rig>(in, blocks, c.events, false) == ref) << c.name;
  }
}

}  // namespace
