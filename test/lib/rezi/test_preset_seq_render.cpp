#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TessRenderRig.h"
#include "rezi/TessalyPresetKbd.h"
#include "rezi/TessalyPresetSeq.h"
#include "support/AllocCounter.h"

namespace {

// Program p of the rig's bank holds the gain 0.1 + 0.05 p; the sequence is played with morphs of
// up to 0.1 s.
void play_gain_steps(zolt::test::TessRenderRig& rig, rezi::TessalyPresetSeqKbd& seq) {
  for (int p = 0; p < 12; ++p) rig.set_prog(p, 0.1f + 0.05f * float(p));
  rig.play(seq);
  seq.do_set_max_morph_time(0.1f);
  seq.do_set_sample_freq(44100);
}

}  // namespace

// Through the algorithm manager and the real morpher of the test product: MIDI note 63 (key 3
// over base key 60) walks the gain through programs 0, 2, 4, 5, 7, 9 and round again, one per
// 0.1 s step with 0.05 s morphs, read from the DSP block by block; the key and the ticks, with
// the morphs they start, allocate nothing.
TEST(PresetSeqRender, Key3WalksTheGainThroughSequence3) {
  rezi::TessalyPresetSeqKbd kbd(12);
  zolt::test::TessRenderRig rig(12);
  ASSERT_EQ(rig.init_ret, 0);
  TesttoneDsp& dsp = rig.dsp;
  auto& one = rig.mgr;
  play_gain_steps(rig, kbd);
  std::vector<float> l(441), r(441);
  float* out[2] = {l.data(), r.data()};
  dsp.do_process_replacing(out, nullptr, 441, false);
  std::vector<float> settled;
  zolt::test::AllocCounter allocs;
  EXPECT_EQ(one.do_send_midi_note_on(0, 63, 63, 0, 1.0f, true), 2);
  std::int64_t tick_allocs = allocs.count();
  for (int b = 0; b < 70; ++b) {
    const zolt::test::AllocCounter in_tick;
    one.do_tick(441);
    tick_allocs += in_tick.count();
    dsp.do_process_replacing(out, nullptr, 441, false);
    if (b % 10 == 8) settled.push_back(dsp.use_param(0).get_val_norm());
  }
  EXPECT_EQ(tick_allocs, 0);
  const int progs[] = {0, 2, 4, 5, 7, 9, 0};
  ASSERT_EQ(settled.size(), 7u);
  for (int s = 0; s < 7; ++s) EXPECT_NEAR(settled[std::size_t(s)], 0.1f + 0.05f * float(progs[s]), 1e-4) << s;
  EXPECT_EQ(one.do_send_midi_note_off(0, 63, 0), 2);
  const float held = dsp.use_param(0).get_val_norm();
  for (int b = 0; b < 30; ++b) {
    one.do_tick(441);
    dsp.do_process_replacing(out, nullptr, 441, false);
  }
  EXPECT_EQ(dsp.use_param(0).get_val_norm(), held);
}

// The manager ticks only its current algorithm, and none whose tick does nothing: with a preset
// keyboard made current in the middle of a walk the sequence stands still, however long the
// manager ticks; made current again, it walks on.
TEST(PresetSeqRender, OnlyTheCurrentAlgorithmIsTicked) {
  rezi::TessalyPresetSeqKbd seq(12);
  rezi::TessalyPresetKbd<12> kbd;
  zolt::test::TessRenderRig rig(12);
  ASSERT_EQ(rig.init_ret, 0);
  TesttoneDsp& dsp = rig.dsp;
  play_gain_steps(rig, seq);
  std::vector<float> l(441), r(441);
  float* out[2] = {l.data(), r.data()};
  const auto run = [&](int nbr_blocks) {
    for (int b = 0; b < nbr_blocks; ++b) {
      rig.mgr.do_tick(441);
      dsp.do_process_replacing(out, nullptr, 441, false);
    }
  };
  dsp.do_process_replacing(out, nullptr, 441, false);
  EXPECT_EQ(rig.mgr.do_send_midi_note_on(0, 63, 63, 0, 1.0f, true), 2);
  run(19);
  const float second = dsp.use_param(0).get_val_norm();
  EXPECT_NEAR(second, 0.1f + 0.05f * 2, 1e-4);
  rig.mgr.use(kbd);
  run(30);
  EXPECT_EQ(dsp.use_param(0).get_val_norm(), second);
  rig.mgr.use(seq);
  run(10);
  EXPECT_NEAR(dsp.use_param(0).get_val_norm(), 0.1f + 0.05f * 4, 1e-4);
}
