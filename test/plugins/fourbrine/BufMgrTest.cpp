#include "fourbrine/BufMgr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using fourbrine::BufMgr;

void set_serial(BufMgr& mgr, bool s1234, bool s12, bool s34) {
  mgr.notify_cnx_flag(BufMgr::CNX_12_34, s1234);
  mgr.notify_cnx_flag(BufMgr::CNX_1_2, s12);
  mgr.notify_cnx_flag(BufMgr::CNX_3_4, s34);
}

std::array<int, 4> inputs(const BufMgr& mgr) {
  std::array<int, 4> in{};
  for (int b = 0; b < 4; ++b) in[b] = mgr.use_band_connection(b)._input;
  return in;
}

std::string label(int code, int len = 32) {
  char txt[32];
  BufMgr::get_band_input_label(code, txt, len);
  return txt;
}

TEST(FourbBufMgr, BeforeTheFirstUpdateNoBandRuns) {
  BufMgr mgr;
  const int mods[6] = {14, 2, 4, 6, 8, 12};
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(mgr.use_band_connection(b)._input, -1);
    EXPECT_EQ(label(mgr.get_band_input_code(b)), "Not Running");
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mgr.use_mod_input(i)._buf, mods[i]);
}

// The eight switch settings, for a stereo input in Stereo mode and in Dual Mono, where the two
// channels reach different bands.
TEST(FourbBufMgr, BandInputsOfEverySerialSetting) {
  struct Row {
    bool s1234, s12, s34;
    std::array<int, 4> other, dual;
  };
  const Row rows[] = {
      {false, false, false, {0, 0, 0, 0}, {0, 1, 0, 1}},
      {true, false, false, {0, 0, 10, 10}, {0, 1, 10, 10}},
      {false, true, false, {0, 2, 0, 0}, {14, 2, 0, 1}},
      {true, true, false, {0, 2, 4, 4}, {14, 2, 4, 4}},
      {false, false, true, {0, 0, 0, 6}, {0, 1, 14, 6}},
      {true, false, true, {0, 0, 10, 6}, {0, 1, 10, 6}},
      {false, true, true, {0, 2, 0, 6}, {0, 2, 1, 6}},
      {true, true, true, {0, 2, 4, 6}, {14, 2, 4, 6}},
  };
  for (const Row& r : rows) {
    for (int mode : {BufMgr::MODE_STEREO, BufMgr::MODE_DUAL_MONO}) {
      BufMgr mgr;
      mgr.notify_process_mode(mode);
      set_serial(mgr, r.s1234, r.s12, r.s34);
      mgr.update_if_needed();
      const auto& want = (mode == BufMgr::MODE_STEREO) ? r.other : r.dual;
      EXPECT_EQ(inputs(mgr), want) << r.s1234 << r.s12 << r.s34 << " mode " << mode;
      for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(mgr.use_band_connection(b)._input_2, -1);
        EXPECT_EQ(mgr.use_band_connection(b)._stereo_flag, mode == BufMgr::MODE_STEREO);
      }
      // Only bands 1 and 2 of parallel pairs feed the sum, and only when 12-34 is serial.
      const int sum = (r.s1234 && !r.s12) ? 10 : -1;
      EXPECT_EQ(mgr.use_band_connection(0)._sum_buf, sum);
      EXPECT_EQ(mgr.use_band_connection(1)._sum_buf, sum);
      EXPECT_FALSE(mgr.use_band_connection(0)._sum_mix_flag);
      EXPECT_EQ(mgr.use_band_connection(1)._sum_mix_flag, !r.s12);
      EXPECT_EQ(mgr.use_band_connection(2)._sum_buf, -1);
      EXPECT_EQ(mgr.use_band_connection(3)._sum_buf, -1);
    }
  }
}

// The engine's routing answers kept with the inputs: which pairs run side by side and whether
// bands 3 and 4 read the input alone. One manager walks every setting in both modes, forward
// and back, so that an answer left from the setting before shows.
TEST(FourbBufMgr, RoutingAnswersFollowEverySettingChange) {
  struct Row {
    bool s1234, s12, s34;
    bool pair_0, pair_1, bands_3_4_in_stereo;
  };
  const Row rows[] = {
      {false, false, false, true, true, true},   {true, false, false, true, true, false},
      {false, true, false, false, true, true},   {true, true, false, false, true, false},
      {false, false, true, true, false, false},  {true, false, true, true, false, false},
      {false, true, true, false, false, false},  {true, true, true, false, false, false},
  };
  BufMgr mgr;
  EXPECT_TRUE(mgr.is_pair_parallel(0));
  EXPECT_TRUE(mgr.is_pair_parallel(1));
  EXPECT_FALSE(mgr.do_bands_3_4_read_the_input());
  std::vector<std::pair<int, int>> walk;
  for (int mode : {BufMgr::MODE_STEREO, BufMgr::MODE_DUAL_MONO, BufMgr::MODE_STEREO}) {
    for (int i = 0; i < 8; ++i) walk.emplace_back(mode, i);
    for (int i = 7; i >= 0; --i) walk.emplace_back(mode, i);
  }
  for (const auto& [mode, i] : walk) {
    const Row& r = rows[i];
    mgr.notify_process_mode(mode);
    set_serial(mgr, r.s1234, r.s12, r.s34);
    mgr.update_if_needed();
    const std::string at = std::to_string(r.s1234) + std::to_string(r.s12) + std::to_string(r.s34) + " mode " +
                           std::to_string(mode);
    EXPECT_EQ(mgr.is_pair_parallel(0), r.pair_0) << at;
    EXPECT_EQ(mgr.is_pair_parallel(1), r.pair_1) << at;
    // Dual Mono sends the right channel to band 4 (or band 3's output reaches it).
    EXPECT_EQ(mgr.do_bands_3_4_read_the_input(), mode == BufMgr::MODE_STEREO && r.bands_3_4_in_stereo) << at;
  }
}

TEST(FourbBufMgr, ChannelConfigurationDecidesStereoAndModInputs) {
  struct Case {
    bool in, out;
    int mode;
    bool stereo;
    std::array<int, 6> mods;
  };
  const Case cases[] = {
      {true, true, BufMgr::MODE_STEREO, true, {14, 15, 16, 17, 18, 19}},
      {true, false, BufMgr::MODE_STEREO, false, {0, 2, 4, 6, 8, 12}},
      {false, false, BufMgr::MODE_MONO, false, {0, 2, 4, 6, 8, 12}},
      {true, true, BufMgr::MODE_MONO, false, {0, 2, 4, 6, 8, 19}},
      {false, true, BufMgr::MODE_STEREO, false, {0, 2, 4, 6, 8, 19}},
  };
  for (const Case& c : cases) {
    BufMgr mgr;
    mgr.notify_stereo_in(c.in);
    mgr.notify_stereo_out(c.out);
    mgr.notify_process_mode(c.mode);
    mgr.update_if_needed();
    EXPECT_EQ(mgr.is_process_stereo(), c.stereo);
    std::array<int, 6> mods{};
    for (int i = 0; i < 6; ++i) mods[i] = mgr.use_mod_input(i)._buf;
    EXPECT_EQ(mods, c.mods) << c.in << c.out << c.mode;
    EXPECT_EQ(inputs(mgr), (std::array<int, 4>{0, 0, 0, 0}));
  }
}

// A mono input in Dual Mono is not split, yet its buffer 0 reads "in L".
TEST(FourbBufMgr, DualMonoOfAMonoInputIsNotSplit) {
  BufMgr mgr;
  mgr.notify_stereo_in(false);
  mgr.notify_process_mode(BufMgr::MODE_DUAL_MONO);
  mgr.update_if_needed();
  EXPECT_EQ(inputs(mgr), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(label(mgr.get_band_input_code(0)), "in L");
}

TEST(FourbBufMgr, BandStatesFollowMutesAndSerialPairs) {
  struct Case {
    bool s1234, s12, s34;
    std::array<bool, 4> mute;
    std::array<int, 4> states;
  };
  const Case cases[] = {
      {false, false, false, {false, false, false, false}, {0, 0, 0, 0}},
      {false, false, false, {true, false, true, false}, {1, 0, 1, 0}},
      {false, true, true, {true, false, false, true}, {2, 0, 0, 2}},
      // Band 1 silent clears the sum, band 2 adds into it: bands 3 and 4 hear band 2 alone.
      {true, false, false, {true, false, false, false}, {1, 0, 0, 0}},
      // Both muted: band 1 passes its input into the sum so that bands 3 and 4 still get one.
      {true, false, false, {true, true, false, false}, {2, 1, 0, 0}},
      {false, false, false, {true, true, false, false}, {1, 1, 0, 0}},
      {true, true, false, {true, true, false, false}, {2, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    BufMgr mgr;
    set_serial(mgr, c.s1234, c.s12, c.s34);
    for (int b = 0; b < 4; ++b) mgr.notify_mute(b, c.mute[b]);
    mgr.update_if_needed();
    std::array<int, 4> states{};
    for (int b = 0; b < 4; ++b) states[b] = mgr.use_band_connection(b)._state;
    EXPECT_EQ(states, c.states) << c.s1234 << c.s12 << c.s34;
  }
}

TEST(FourbBufMgr, SwitchingAPairToSerialTurnsASilentBandIntoAPassage) {
  BufMgr mgr;
  mgr.notify_mute(0, true);
  mgr.update_if_needed();
  EXPECT_EQ(mgr.use_band_connection(0)._state, BufMgr::STATE_SILENT);
  mgr.notify_cnx_flag(BufMgr::CNX_1_2, true);
  EXPECT_EQ(mgr.use_band_connection(0)._state, BufMgr::STATE_SILENT);  // waits for the update
  mgr.update_if_needed();
  EXPECT_EQ(mgr.use_band_connection(0)._state, BufMgr::STATE_PASS);
  EXPECT_EQ(mgr.use_band_connection(1)._input, 2);
}

// A notification of the stored value marks nothing. Seen through the mod inputs: init_data sets
// them back to their first values, and only a marked recomputation would replace those.
TEST(FourbBufMgr, EqualNotificationsMarkNothing) {
  BufMgr mgr;
  mgr.notify_process_mode(BufMgr::MODE_MONO);
  mgr.notify_mute(2, true);
  mgr.update_if_needed();
  ASSERT_EQ(mgr.use_mod_input(0)._buf, 0);
  mgr.init_data();
  mgr.notify_mute(2, false);  // init_data cleared it already
  mgr.notify_cnx_flag(BufMgr::CNX_1_2, false);
  mgr.notify_stereo_in(true);
  mgr.notify_stereo_out(true);
  mgr.notify_process_mode(BufMgr::MODE_MONO);
  mgr.update_if_needed();
  EXPECT_EQ(mgr.use_mod_input(0)._buf, 14);
  EXPECT_EQ(mgr.use_band_connection(2)._state, BufMgr::STATE_RUN);
  mgr.notify_process_mode(BufMgr::MODE_STEREO);  // a real change
  mgr.update_if_needed();
  EXPECT_EQ(mgr.use_mod_input(0)._buf, 14);
  EXPECT_EQ(mgr.use_mod_input(5)._buf, 19);
  mgr.notify_process_mode(BufMgr::MODE_MONO);
  mgr.update_if_needed();
  EXPECT_EQ(mgr.use_mod_input(0)._buf, 0);
}

TEST(FourbBufMgr, InputCodesAndLabels) {
  struct Case {
    bool s1234, s12, s34;
    int mode;
    std::array<const char*, 4> labels;
  };
  const Case cases[] = {
      {false, false, false, BufMgr::MODE_STEREO, {"in L+R", "in L+R", "in L+R", "in L+R"}},
      {false, false, false, BufMgr::MODE_DUAL_MONO, {"in L", "in R", "in L", "in R"}},
      {true, false, true, BufMgr::MODE_STEREO, {"in L+R", "in L+R", "Band 1+2", "Band 3"}},
      {true, true, false, BufMgr::MODE_DUAL_MONO, {"in L+R", "Band 1", "Band 2", "Band 2"}},
  };
  for (const Case& c : cases) {
    BufMgr mgr;
    mgr.notify_process_mode(c.mode);
    set_serial(mgr, c.s1234, c.s12, c.s34);
    mgr.update_if_needed();
    for (int b = 0; b < 4; ++b) EXPECT_EQ(label(mgr.get_band_input_code(b)), c.labels[b]) << b;
  }
  BufMgr mgr;
  mgr.update_if_needed();
  EXPECT_EQ(mgr.get_band_input_code(-1), BufMgr::CODE_NOT_RUNNING);
  EXPECT_EQ(mgr.get_band_input_code(4), BufMgr::CODE_NOT_RUNNING);
  EXPECT_EQ(label(1, 5), "in L");
  EXPECT_EQ(label(3, 5), "Band");
  EXPECT_EQ(label(99), "Not Running");
  EXPECT_EQ(label(-1), "Not Running");
}

}  // namespace
