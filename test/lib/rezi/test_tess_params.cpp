#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RecordingHost.h"
#include "TessTestMgr.h"
#include "rezi/TessDspPart.h"
#include "test_product/TesttoneDsp.h"

using zolt::test::RecordingAlgo;
using zolt::test::TestAlgoMgr;

namespace {

// The test product with the keyboard morph toolkit: its two hidden parameters come first, so
// the toolkit's five take the hidden indices 2 to 6.
class TessTesttoneDsp : public TesttoneDsp, public rezi::TessDspPart {};

class TessParams : public testing::Test {
protected:
  void SetUp() override {
    for (auto& a : algos) mgr.algos.push_back(&a);
    dsp.set_host(*new zolt::test::RecordingHost);
    ASSERT_EQ(dsp.init(), 0);
    dsp.init_tess(mgr, 1, loop_form());
    mgr.leds = dsp.use_led_mgr_dsp();
  }
  void TearDown() override { dsp.restore_tess(); }
  virtual bool loop_form() const { return false; }

  rezi::NormalizedParamInterface& hp(int i) { return dsp.use_hp_dsp_mgr().use_param_ref(2 + i); }
  std::string print(int i) {
    char txt[64];
    hp(i).print_val(txt, sizeof(txt));
    return txt;
  }
  double scan(int i, const char* txt, bool& ok) { return hp(i).scan_val(txt, ok); }

  RecordingAlgo algos[7];
  TestAlgoMgr mgr;
  TessTesttoneDsp dsp;
};

class TessParamsLoop : public TessParams {
protected:
  bool loop_form() const override { return true; }
};

}  // namespace

TEST_F(TessParams, RegisteredInOrderWithTheirNamesAndDefaults) {
  const char* names[] = {"Tessaly Kbd Mode", "Tessaly Kbd Channel", "Tessaly Kbd Offset", "Tessaly Kbd Sens",
                         "Tessaly morph time"};
  for (int i = 0; i < 5; ++i) {
    char txt[64];
    hp(i).get_name(txt, sizeof(txt));
    EXPECT_STREQ(txt, names[i]);
  }
  EXPECT_EQ(hp(0).get_val(), 0);
  EXPECT_EQ(hp(1).get_val(), -1);
  EXPECT_EQ(hp(2).get_val(), 1);
  EXPECT_EQ(hp(3).get_val(), 1.0);
  EXPECT_DOUBLE_EQ(hp(4).get_val(), 2.0);
  // The first tick hands the start-up values to the manager: octave 1 (notes 12 to 23), mode 0.
  EXPECT_FALSE(mgr.do_get_activity());
  dsp.tick_tess(64);
  EXPECT_TRUE(mgr.do_get_activity());
  EXPECT_EQ(mgr.do_get_base_key(), 12);
  EXPECT_EQ(mgr.do_get_mode(), 0);
  EXPECT_EQ(mgr.do_get_channel(), -1);
  EXPECT_FLOAT_EQ(mgr.do_get_max_morph_time(), 1.0f);  // 2 beats at 120
}

TEST_F(TessParams, LawsOfChannelModeAndTime) {
  EXPECT_EQ(hp(1).denormalize_val(0.0f), -1);
  EXPECT_EQ(hp(1).denormalize_val(1.0f), 15);
  EXPECT_EQ(hp(1).denormalize_val(0.5f), 7);
  EXPECT_EQ(hp(0).denormalize_val(0.5f), 3);  // 7 modes
  EXPECT_FLOAT_EQ(hp(0).normalize_val(6), 1.0f);
  EXPECT_DOUBLE_EQ(hp(4).denormalize_val(0.0f), 0.0);
  EXPECT_NEAR(hp(4).denormalize_val(1.0f), 256.0, 1e-9);
  EXPECT_NEAR(hp(4).denormalize_val(0.5f), 256.0 / 257, 1e-6);
  EXPECT_NEAR(hp(4).normalize_val(256.0 / 257), 0.5f, 1e-6);
}

// A manager of one mode never divides by zero: every value is mode 0.
TEST(TessParamMode, SingleModeNeverDivides) {
  RecordingAlgo a;
  TestAlgoMgr mgr;
  mgr.algos = {&a};
  rezi::ParamMKbdMode mode(mgr);
  EXPECT_EQ(mode.normalize_val(0), 0.0f);
  EXPECT_EQ(mode.denormalize_val(1.0f), 0.0);
  mode.init(0, 0);
  mode.set_val_norm(0.7f);
  EXPECT_EQ(mode.get_val(), 0.0);
  char txt[16];
  mode.print_val(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Mode 0");
}

TEST_F(TessParams, PrintingAndScanning) {
  hp(3).set_val(1.0);
  EXPECT_EQ(print(3), "+100.00");
  hp(3).set_val(0.25);
  EXPECT_EQ(print(3), "+25.00");
  hp(1).set_val(-1);
  EXPECT_EQ(print(1), "Omni");
  hp(1).set_val(15);
  EXPECT_EQ(print(1), "16");
  hp(2).set_val(-1);
  EXPECT_EQ(print(2), "Off");
  hp(2).set_val(9);
  EXPECT_EQ(print(2), "10");
  hp(0).set_val(3);
  EXPECT_EQ(print(0), "Mode 3");

  struct Case {
    int param;
    const char* text;
    bool ok;
    double val;
  };
  const Case cases[] = {
      {0, "mode 5", true, 5}, {0, "7", true, 6},       {0, "-2", true, 0},    {0, "fast", false, 0},
      {1, "12", true, 11},    {1, "omni 5", true, -1}, {1, "0", true, -1},    {1, "x", false, 0},
      {2, "", true, -1},      {2, "10", true, 9},      {2, "off", true, -1},  {2, "All", false, 0},
      {2, "3", true, 2},      {3, "50", true, 0.5},    {3, "250", true, 1.0}, {3, "", false, 0},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const double v = scan(c.param, c.text, ok);
    EXPECT_EQ(ok, c.ok) << c.param << " '" << c.text << "'";
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.val) << c.param << " '" << c.text << "'";
    }
  }
}

// Changes reach the manager at the next tick: offset off keeps the base key, an octave sets
// it; mode, channel, sensitivity and the time in seconds follow.
TEST_F(TessParams, ChangesApplyAtTheNextTick) {
  hp(2).set_val(3);
  dsp.tick_tess(64);
  EXPECT_TRUE(mgr.do_get_activity());
  EXPECT_EQ(mgr.do_get_base_key(), 36);
  EXPECT_EQ(mgr.do_get_mode(), 0);
  EXPECT_EQ(mgr.do_get_channel(), -1);
  EXPECT_FLOAT_EQ(mgr.do_get_max_morph_time(), 1.0f);  // 2 beats at 120
  hp(2).set_val(-1);
  dsp.tick_tess(64);
  EXPECT_FALSE(mgr.do_get_activity());
  EXPECT_EQ(mgr.do_get_base_key(), 36);
  hp(0).set_val(4);
  hp(1).set_val(9);
  hp(3).set_val(0.5);
  dsp.tick_tess(64);
  EXPECT_EQ(mgr.do_get_mode(), 4);
  EXPECT_EQ(mgr.do_get_channel(), 9);
  EXPECT_FLOAT_EQ(mgr.do_get_sensitivity(), 0.5f);

  // A tempo change alone sends the settings again.
  dsp.get_time_unit().set_tempo(60);
  dsp.tick_tess(64);
  EXPECT_FLOAT_EQ(mgr.do_get_max_morph_time(), 1.0f);
  dsp.update_tempo_tess();
  dsp.tick_tess(64);
  EXPECT_FLOAT_EQ(mgr.do_get_max_morph_time(), 2.0f);
}

TEST_F(TessParamsLoop, AllOctavesKeepsTheBaseKeyAndFoldsTheKeys) {
  bool ok = false;
  EXPECT_EQ(scan(2, "", ok), -2);
  EXPECT_TRUE(ok);
  hp(2).set_val(2);
  dsp.tick_tess(64);
  EXPECT_EQ(mgr.do_get_base_key(), 24);
  hp(2).set_val(-2);
  EXPECT_EQ(print(2), "All");
  dsp.tick_tess(64);
  EXPECT_TRUE(mgr.do_get_activity());
  EXPECT_TRUE(mgr.do_get_kbd_loop());
  EXPECT_EQ(mgr.do_get_base_key(), 24);
  EXPECT_EQ(mgr.do_send_midi_note_on(0, 5, 5, 0, 1, true), 2);
  EXPECT_EQ(algos[0].keys.back().key, 5);
}

// The DSP part's LEDs follow the sample rate and ticks; the mode change posts -1.
TEST_F(TessParams, DspPartTicksTheLeds) {
  rezi::TessLedMgrInterface& leds = *dsp.use_led_mgr();
  EXPECT_EQ(leds.get_nbr_key(), 12);
  leds.activate(true);
  dsp.set_sample_freq_tess(48000);
  // The first tick hands over the start-up mode 0: the algorithm becomes current and the LEDs
  // go dark at the next tick.
  dsp.tick_tess(64);
  dsp.tick_tess(64);
  EXPECT_EQ(leds.get_key_led_value(0), 0.0f);
  dsp.restore_tess();
  EXPECT_EQ(dsp.use_led_mgr(), nullptr);
  dsp.tick_tess(64);
  dsp.init_tess(mgr, 1, false);
}
