#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TessTestRig.h"
#include "rezi/TessalyPresetKbd.h"
#include "support/AllocCounter.h"
#include "synquell/TessalyLfoMorpher.h"
#include "synquell/TessalyMultiParamCtrl.h"

TEST(FbtTessAlgoMgr, ModeNamesAndTheirTruncation) {
  FbtTessAlgoMgr mgr;
  EXPECT_EQ(mgr.do_get_nbr_modes(), 7);
  const char* names[] = {"Morphing", "Morphing Back&Forth", "LFO Modifier MW", "LFO Modifier Notes",
                         "Multi-parameter Ctrl", "Mutate", "Part mutation"};
  for (int m = 0; m < 7; ++m) {
    char txt[128];
    mgr.do_get_mode_name(m, txt, 127);
    EXPECT_STREQ(txt, names[m]);
  }
  char small[8] = "xxxxxxx";
  mgr.do_get_mode_name(1, small, 4);
  EXPECT_STREQ(small, "Mor");
  for (int bad : {-1, 7, 1000}) {
    char txt[16] = "keep";
    mgr.do_get_mode_name(bad, txt, 16);
    EXPECT_STREQ(txt, "") << bad;
  }
}

TEST(FbtTessAlgoMgr, ModeSwitching) {
  TessRig r;
  auto* bf = dynamic_cast<rezi::TessalyPresetBfKbd<12>*>(r.mgr->use_cur_algo());
  ASSERT_NE(bf, nullptr);  // current right after init, while the mode is still none
  EXPECT_EQ(r.mgr->do_get_mode(), -1);
  EXPECT_EQ(r.mgr->get_key_range(), 12);

  // Every key LED lit, then mode 1: the same algorithm again, and the LEDs go dark.
  r.leds.tick(1);
  r.leds.reset(5);
  r.leds.tick(1);
  ASSERT_EQ(r.leds.get_key_led_value(5), 1.0f);
  r.mgr->do_set_mode(1);
  EXPECT_EQ(r.mgr->use_cur_algo(), bf);
  r.leds.tick(1);
  EXPECT_EQ(r.leds.get_key_led_value(5), 0.0f);

  for (int m = 0; m < 7; ++m) {
    r.mgr->do_set_mode(m);
    EXPECT_EQ(r.mgr->do_get_mode(), m);
    EXPECT_EQ(r.mgr->use_cur_algo(), r.mgr->use_algo(m));
  }
  // The same mode again does nothing: "Mutate" keeps the source it took when it became current.
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MUTATE);
  r.dsp.use_param(100).set_val_norm(0.9f);
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MUTATE);
  r.key_on(11);
  EXPECT_FLOAT_EQ(r.morpher.target.get_param(100), 0.5f);
  // Out of 0 .. 6 changes nothing.
  r.mgr->do_set_mode(3);
  for (int bad : {9, 7, -1, -5}) {
    r.mgr->do_set_mode(bad);
    EXPECT_EQ(r.mgr->do_get_mode(), 3);
    EXPECT_EQ(r.mgr->use_cur_algo(), r.mgr->use_algo(3));
  }
}

TEST(FbtTessAlgoMgr, KeysConsumedByTessNeverReachTheSynth) {
  TessRig r;
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MORPH);
  // Notes 60 .. 71 are keys 0 .. 11 and consumed; the notes around pass on.
  for (int n = 60; n < 72; ++n) {
    EXPECT_EQ(r.note_on(n), 2) << n;
    EXPECT_EQ(r.note_off(n), 2) << n;
  }
  for (int n : {0, 59, 72, 127}) {
    EXPECT_EQ(r.note_on(n), 0) << n;
    EXPECT_EQ(r.note_off(n), 0) << n;
  }
  EXPECT_EQ(r.morpher.starts, 12);
  // Key 3 morphs to program 3.
  r.key_on(3);
  EXPECT_FLOAT_EQ(r.morpher.target.get_param(100), 3.0f / 12);
  r.key_off(3);

  // Channel 2: other channels pass, the wheel of another channel too.
  r.mgr->do_set_channel(2);
  EXPECT_EQ(r.note_on(62, 64, 3), 0);
  EXPECT_EQ(r.note_on(62, 64, 2), 2);
  EXPECT_EQ(r.note_off(62, 2), 2);
  EXPECT_EQ(r.wheel(10, 3), 0);
  EXPECT_EQ(r.wheel(10, 2), 1);
  r.mgr->do_set_channel(-1);

  // Off: nothing is consumed.
  r.mgr->do_set_activity(false);
  EXPECT_EQ(r.key_on(0), 0);
  EXPECT_EQ(r.key_off(0), 0);
  // Other controllers and the resets pass on.
  EXPECT_EQ(r.mgr->do_send_midi_cc(0, 7, 100), 0);
  EXPECT_EQ(r.mgr->do_send_midi_chn_cmd(0, 11, 123, 0), 1);
  EXPECT_EQ(r.mgr->do_send_midi_reset(), 1);
}

// Notes below the base key fold into 0 .. 11 as well: the algorithms never see a negative key.
TEST(FbtTessAlgoMgr, KeyLoopFoldsEveryNoteIntoTheOctave) {
  TessRig r;
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MULTI_PARAM);
  r.mgr->do_set_kbd_loop(true);
  struct Case {
    int note;
    int key;
  } cases[] = {{75, 3}, {58, 10}, {0, 0}, {59, 11}, {127, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(r.mgr->get_note_offset(c.note), c.key) << c.note;
    ASSERT_EQ(r.note_on(c.note), 2);
    auto* multi = dynamic_cast<TessalyMultiParamCtrl*>(r.mgr->use_cur_algo());
    EXPECT_TRUE(multi->is_group_selected(c.key)) << c.note;
    ASSERT_EQ(r.note_off(c.note), 2);
    EXPECT_FALSE(multi->is_group_selected()) << c.note;
  }
}

// The wheel goes to the synth again when a capturing mode is left or the keyboard switched off
// while its keys are held.
TEST(FbtTessAlgoMgr, LeavingACapturingModeGivesTheWheelBack) {
  for (int mode : {FbtTessAlgoMgr::Mode_LFO_MW, FbtTessAlgoMgr::Mode_MULTI_PARAM}) {
    for (bool by_activity : {false, true}) {
      TessRig r;
      r.mgr->do_set_mode(mode);
      r.key_on(0);
      ASSERT_EQ(r.wheel(20), 2);
      if (by_activity) {
        r.mgr->do_set_activity(false);
      } else {
        r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MORPH);
        r.mgr->do_set_mode(mode);
      }
      r.host.pi_changes.clear();
      EXPECT_EQ(r.wheel(60), 1) << mode << by_activity;
      EXPECT_TRUE(r.host.pi_changes.empty());
    }
  }
}

TEST(FbtTessAlgoMgr, RestoreUnlinksUntilTheNextInit) {
  TessRig r;
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MULTI_PARAM);
  r.key_on(0);
  r.mgr->restore();
  EXPECT_EQ(r.mgr->do_get_mode(), -1);
  EXPECT_EQ(r.mgr->use_cur_algo(), nullptr);
  // Nothing reaches an unlinked algorithm: every event passes on.
  EXPECT_EQ(r.key_on(1), 0);
  EXPECT_EQ(r.key_off(1), 0);
  EXPECT_EQ(r.wheel(90), 0);
  r.mgr->do_tick(64);

  r.mgr->init(r.dsp, r.morpher, r.bank, r.leds);
  EXPECT_NE(dynamic_cast<rezi::TessalyPresetBfKbd<12>*>(r.mgr->use_cur_algo()), nullptr);
  EXPECT_EQ(r.key_on(1), 2);
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MUTATE);
  const int starts = r.morpher.starts;
  EXPECT_EQ(r.key_on(2), 2);
  EXPECT_EQ(r.morpher.starts, starts + 1);
  // The modes' tables are the same after the second init: one change per LFO.
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_LFO_MW);
  r.dsp.use_param(392).set_val_norm(0.1f);
  r.key_on(0);
  r.wheel(32);
  EXPECT_FLOAT_EQ(r.dsp.norm(392), 0.35f);
}

// e + (T − e)(2 − v)/2 with e = (1 − S) T: the preset keyboards take the sensitivity, the
// other modes keep theirs at 1.
TEST(FbtTessAlgoMgr, MorphTimes) {
  TessRig r;
  r.mgr->do_set_sensitivity(0.5f);
  r.mgr->do_set_max_morph_time(2.0f);
  struct Case {
    int mode;
    int velo;
    float time;
  } cases[] = {
      {FbtTessAlgoMgr::Mode_MORPH, 64, 1.5f},      // e = 1: 1 + 1 × 1 / 2
      {FbtTessAlgoMgr::Mode_MORPH, 0, 2.0f},       // softest key: T
      {FbtTessAlgoMgr::Mode_MORPH_BF, 128, 1.0f},  // v = 2: e
      {FbtTessAlgoMgr::Mode_MUTATE, 64, 1.0f},     // S = 1: T (2 − v) / 2
      {FbtTessAlgoMgr::Mode_MUTATE, 0, 2.0f},
      {FbtTessAlgoMgr::Mode_MUTATE_PART, 32, 1.5f},
  };
  for (const Case& c : cases) {
    r.mgr->do_set_mode(c.mode);
    r.mgr->do_send_midi_note_on(0, 61, 0, 0, float(c.velo) / 64, true);
    EXPECT_FLOAT_EQ(r.morpher.last_time, c.time) << c.mode << " " << c.velo;
    r.note_off(61);
    r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_LFO_MW);
  }
  for (int m = 0; m < 7; ++m) {
    auto* cfg = dynamic_cast<TessAlgoCfgInterface*>(r.mgr->use_algo(m));
    EXPECT_EQ(cfg->do_get_max_morph_time(), 2.0f);
    EXPECT_EQ(cfg->do_get_sensibility(), m < 2 ? 0.5f : 1.0f);
  }
  EXPECT_EQ(r.mgr->do_get_sensitivity(), 0.5f);
  EXPECT_EQ(r.mgr->do_get_max_morph_time(), 2.0f);
}

// Every mode's keys, the wheel, resets, mode switches and ticks allocate nothing once init ran.
TEST(FbtTessAlgoMgr, NothingAllocatesAfterInit) {
  TessRig r;
  r.mgr->do_set_sample_freq(48000);
  zolt::test::AllocCounter count;
  for (int round = 0; round < 2; ++round) {
    for (int m = 0; m < 7; ++m) {
      r.mgr->do_set_mode(m);
      for (int k = 0; k < 12; ++k) {
        r.key_on(k, 20 + 8 * k);
        r.wheel((k * 37) % 128);
        r.mgr->do_tick(64);
        r.leds.tick(64);
      }
      for (int k = 11; k >= 0; --k) r.key_off(k);
      r.mgr->do_send_midi_chn_cmd(0, 11, 120, 0);
      r.mgr->do_set_activity(false);
      r.mgr->do_set_activity(true);
      r.mgr->do_set_sensitivity(0.25f);
      r.mgr->do_set_max_morph_time(0.5f);
    }
  }
  EXPECT_EQ(count.count(), 0);
  EXPECT_GT(r.morpher.starts, 0);
  EXPECT_GT(r.checker.checks, 0);
}
