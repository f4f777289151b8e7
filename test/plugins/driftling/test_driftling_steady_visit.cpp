// The sub-blocks that visit only the voices not at rest take no look at their change flags
// (each one down while the owner's is), and where every one of them is steady and still
// (nothing raised, no LFO running but a pan's held at a side) run their steady blocks without
// the looks of each voice's tick. They render as the sub-blocks that visit every voice with
// every look at every block, through what ends the steady blocks of one voice or of all: a
// parameter of a voice, an LFO started (its voice visited alone as it runs) and stopped, a pan
// moved off its side and back under its LFO, held pans apart among the voices, a band-pass on
// and off, the master volume, the tempo, a new rate and a clear.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DriftlingTestSupport.h"
#include "driftling/DriftlingDsp.h"
#include "support/EffectDspRig.h"

namespace {

using Rig = zolt::test::EffectDspRig<DriftlingDsp, true>;
using driftling_test::set_norm;
using Case = driftling_test::TickCase<Rig>;

// A voice's parameters from its gain on: the pan (its LFO's depth three on), the manual phase
// and the feedback level (each an LFO parameter of four).
constexpr int voice(int v) { return 11 + 28 * v; }
constexpr int PAN = 1, PAN_DEPTH = 3, MAN_PH_DEPTH = 13, FDBK_LVL = 15, BP_WIDTH = 27;

TEST(DriftlingSteadyVisit, SteadyVoicesVisitedAloneRenderAsVisitedAtEveryBlock) {
  const long blocks = 700;
  const auto in = driftling_test::noise(blocks * 8 + 4 * 256, 43);
  const auto on_rig = [](std::function<void(Rig&)> f) { return f; };
  // Voices 1 and 2 sound from the start (voice 3 joins in some cases, voice 4 stays at rest):
  // voice 2's pan is held at the right under a running LFO in the cases that say so.
  const Case::Change two = {0, set_norm<Rig>(voice(1), 0.7f)};
  const Case::Change held = {0, [](Rig& r) {
                               r.param(voice(1) + PAN).set_val_norm(1.0f);
                               r.param(voice(1) + PAN_DEPTH).set_val_norm(0.8f);
                             }};
  // Pans held under running LFOs on voices 1 and 3 with voice 2 steady between them (voice 3
  // sounding): the held ones are not the last of the voices visited.
  const Case::Change held_apart = {0, [](Rig& r) {
                                     r.param(voice(0) + PAN).set_val_norm(1.0f);
                                     r.param(voice(0) + PAN_DEPTH).set_val_norm(0.6f);
                                     r.param(voice(2)).set_val_norm(0.5f);
                                     r.param(voice(2) + PAN).set_val_norm(1.0f);
                                     r.param(voice(2) + PAN_DEPTH).set_val_norm(0.8f);
                                   }};
  const std::vector<Case> cases = {
      {"a voice's feedback level, then the other's pan",
       {two, {260, set_norm<Rig>(voice(1) + FDBK_LVL, 0.6f)}, {430, set_norm<Rig>(voice(0) + PAN, 0.2f)}}},
      {"an LFO started on a steady voice and stopped",
       {two, {200, set_norm<Rig>(voice(0) + MAN_PH_DEPTH, 0.5f)}, {380, set_norm<Rig>(voice(0) + MAN_PH_DEPTH, 0.0f)}}},
      {"a held pan beside a steady voice, moved off its side and back",
       {two, held, {330, set_norm<Rig>(voice(1) + PAN, 0.7f)}, {480, set_norm<Rig>(voice(1) + PAN, 1.0f)}}},
      {"a band-pass on beside a steady voice, then switched off",
       {two, {0, set_norm<Rig>(voice(1) + BP_WIDTH, 0.5f)}, {270, set_norm<Rig>(voice(0) + FDBK_LVL, 0.4f)},
        {470, set_norm<Rig>(voice(1) + BP_WIDTH, 0.0f)}}},
      {"a third voice joining steady ones, one with a held pan",
       {two, held, {290, set_norm<Rig>(voice(2), 0.5f)}}},
      {"held pans on the first and third voices beside a steady one, the first moved off its side",
       {two, held_apart, {400, set_norm<Rig>(voice(0) + PAN, 0.7f)}}},
      {"the master volume under steady voices", {two, held, {240, set_norm<Rig>(1, 0.5f)}}},
      {"the tempo under steady voices", {two, held, {250, on_rig([](Rig& r) { r.dsp.set_tempo(97); })}}},
      {"a new rate under steady voices",
       {two, held, {180, on_rig([](Rig& r) { r.dsp.set_sample_freq(48000); })}}},
      {"a clear under steady voices", {two, held, {310, on_rig([](Rig& r) { r.dsp.clear_buffers(); })}}},
  };
  const auto render = [&](const std::vector<Case::Change>& events, bool full) {
    return driftling_test::render_blocks_of_8<Rig>(in, blocks, events, full);
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

}  // namespace
