/*
 * Connects plugin parameters to MIDI sources through a manager and checks what a setting does all
 * the way to the modulated parameter. Each parameter has a source, a curve and a sensibility, kept
 * as hidden parameters; setting the source moves the parameter's destination to the filter channel
 * of that number, and events sent to the MIDI receiver then arrive there. The preset manager
 * compares the whole set-up with a list of presets after a change and shows the number of the
 * match, or -1 for a custom one. The fixture's dsp owns both managers, and init_mpc must have run
 * before they are used.
 */
#include <gtest/gtest.h>

#include <string>

#include "MpcTestDsp.h"
#include "rezi/MPCParam.h"
#include "rezi/PresetDesc.h"
#include "support/AllocCounter.h"

using namespace rezi;

namespace {

// An entry is parameter, source, curve and level: the first links parameter 3 to source 6 with
// curve 13 at 0.5. A parameter of -1 ends the table.
const MPCPresetConf::Entry kOne[] = {{3, 6, 13, 0.5}, {5, 0, 0, 1.0}, {-1, 0, 0, 0}};
const MPCPresetConf::Entry kTwo[] = {{1, 20, 2, -1.0}, {-1, 0, 0, 0}};
const MPCPresetConf::Entry kNone[] = {{-1, 0, 0, 0}};
// The place in the list is the preset number, 0 to 2; the null pair ends it and is not counted.
const MPCPresetConf::ConfData kList[] = {{kOne, "one"}, {kTwo, "two"}, {kNone, "Nothing"}, {nullptr, nullptr}};
const MPCPresetConf kConf(kList);

constexpr int kNbrParams = 8;
constexpr int kPlain = 4;  // not MIDI-modulatable

struct MpcFixture : ::testing::Test {
  // Must be declared before the two references, which are taken from it.
  test::MpcTestDsp dsp{kNbrParams, {kPlain}};
  MPCMgrInterface& mgr = dsp.use_mpc_mgr();
  MPCPresetMgr& presets = dsp.use_mpc_mgr_impl().use_preset_mgr();

  void SetUp() override { dsp.init_mpc(kConf); }
};

std::string print_of(const NormalizedParamInterface& p, double real) {
  char txt[64];
  p.print_val(txt, sizeof(txt), real);
  return txt;
}

}  // namespace

TEST_F(MpcFixture, HiddenLayoutAndFreshState) {
  // After the HP_PRESET reserved places come the preset number and three settings per parameter: 2
  // + 1 + 3 * 8 = 27. Parameter 4 keeps its three places although it can't be modulated, so that
  // an index is found by multiplying.
  EXPECT_EQ(dsp.use_hp_dsp_mgr().get_nbr_param(), test::MpcTestDsp::HP_PRESET + 1 + 3 * kNbrParams);
  EXPECT_EQ(mgr.get_nbr_params(), kNbrParams);
  EXPECT_EQ(mgr.get_nbr_midi_params(), kNbrParams - 1);
  EXPECT_EQ(mgr.get_nbr_connected_params(), 0);
  EXPECT_EQ(mgr.get_nbr_src(), 21);
  EXPECT_EQ(mgr.get_nbr_curve(), 26);
  EXPECT_FALSE(mgr.is_param_midi(kPlain));
  // The search includes the index it is given, and 4 is skipped as plain. To move on, the loop
  // below must therefore pass i + 1, or it would find the same parameter for ever.
  EXPECT_EQ(mgr.get_next_midi_param(kPlain), kPlain + 1);
  EXPECT_EQ(mgr.get_next_midi_param(kNbrParams), -1);
  EXPECT_EQ(mgr.get_next_connected_param(0), -1);
  for (int i = mgr.get_next_midi_param(0); i >= 0; i = mgr.get_next_midi_param(i + 1)) {
    EXPECT_EQ(mgr.get_param_src(i), -1);
    EXPECT_EQ(mgr.get_param_curve(i), 0);
    EXPECT_EQ(mgr.get_param_sens(i), 0.0);
  }
  // Parameter 3's settings are hidden indices 2 + 1 + 9 .. 14.
  char name[64];
  dsp.use_hp_dsp_mgr().use_param_ref(12).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "Midi Src");
  dsp.use_hp_dsp_mgr().use_param_ref(13).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "Midi Sensibility");
  dsp.use_hp_dsp_mgr().use_param_ref(14).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "Midi Curve");
  dsp.use_hp_dsp_mgr().use_param_ref(2).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "Midi Preset");
}

TEST_F(MpcFixture, SettingTheSourceMovesTheDestination) {
  mgr.set_param_src(3, 6);
  EXPECT_EQ(dsp.channel_of(3), 6);
  EXPECT_TRUE(mgr.is_param_connected(3));
  EXPECT_EQ(mgr.get_nbr_connected_params(), 1);
  // 12 is 2 + 1 + 3 * 3, the source setting of parameter 3, which holds the plain source number.
  EXPECT_DOUBLE_EQ(dsp.use_hp_dsp_mgr().use_param_ref(12).get_val(), 6.0);
  mgr.set_param_src(3, 3);
  EXPECT_EQ(dsp.channel_of(3), 3);
  EXPECT_EQ(dsp.use_mpc_filter_container().use_channel(6).get_nbr_dest(), 0);
  mgr.set_param_src(3, 3);
  // Setting the same source again must not link the destination a second time.
  EXPECT_EQ(dsp.use_mpc_filter_container().use_channel(3).get_nbr_dest(), 1);
  mgr.set_param_src(3, -1);
  EXPECT_EQ(dsp.channel_of(3), -1);
  EXPECT_EQ(mgr.get_nbr_connected_params(), 0);
  // Values and indices that no setting can hold are ignored.
  mgr.set_param_src(3, 21);
  mgr.set_param_src(3, -2);
  mgr.set_param_src(kPlain, 2);
  mgr.set_param_src(kNbrParams, 2);
  mgr.set_param_src(-1, 2);
  mgr.set_param_curve(3, 26);
  mgr.set_param_sens(3, std::nan(""));
  EXPECT_EQ(mgr.get_nbr_connected_params(), 0);
  EXPECT_EQ(mgr.get_param_curve(3), 0);
  // Reading a parameter that doesn't exist gives the answer for not connected.
  EXPECT_EQ(mgr.get_param_src(kNbrParams), -1);
}

TEST_F(MpcFixture, ConnectedParameterFollowsMidiThroughItsCurve) {
  mgr.set_param_src(2, 6);
  mgr.set_param_curve(2, 13);
  mgr.set_param_sens(2, 1.0);
  EXPECT_NEAR(mgr.get_param_sens(2), 1.0, 1e-6);
  MidiReceiverInterface& midi = dsp.use_midi_receiver_mpc();
  midi.do_send_midi_cc(0, 1, 96);
  // The controller arrives as 96 / 128 = 0.75, and curve 13 turns this into 2 * 0.75 - 1 = 0.5.
  EXPECT_NEAR(dsp.param(2).get_mod(-1), 0.5, 1e-6);
  // Per key, in poly mode.
  dsp.param(1).set_poly_mode(true);
  mgr.set_param_src(1, 3);
  mgr.set_param_sens(1, 1.0);
  midi.do_send_midi_note_on(0, 60, 60, 0, 1.0f, true);
  midi.do_send_midi_note_on(0, 64, 64, 0, 0.5f, true);
  // Each key keeps its own value: this source gives half of the note's level, so 1.0 leads to 0.5
  // and 0.5 to 0.25.
  EXPECT_NEAR(dsp.param(1).get_mod(60), 0.5, 1e-6);
  EXPECT_NEAR(dsp.param(1).get_mod(64), 0.25, 1e-6);
  zolt::test::AllocCounter counter;
  for (int i = 0; i < 500; ++i) {
    midi.do_send_midi_cc(0, 1, i % 128);
    midi.do_send_midi_note_on(0, i % 128, 60, 0, 1.0f, true);
    midi.do_send_midi_note_off(0, i % 128, 0.5f);
  }
  EXPECT_EQ(counter.count(), 0);
}

TEST(MPCParam, SettingConversions) {
  ParamMPCMidiSrc src;
  EXPECT_EQ(src.denormalize_val(0.0f), -1.0);
  EXPECT_EQ(src.denormalize_val(1.0f), 20.0);
  EXPECT_EQ(src.denormalize_val(0.5f), 10.0);
  EXPECT_EQ(src.denormalize_val(1.5f), 20.0);  // never a channel beyond the last
  EXPECT_EQ(src.denormalize_val(-0.5f), -1.0);
  // Each number must survive the trip through its normalised form exactly, or a parameter would
  // end up on a neighbouring source.
  for (int s = -1; s <= 20; ++s) EXPECT_EQ(src.denormalize_val(src.normalize_val(s)), s);
  ParamMPCCurve curve;
  for (int c = 0; c <= 25; ++c) EXPECT_EQ(curve.denormalize_val(curve.normalize_val(c)), c);
  EXPECT_EQ(curve.denormalize_val(2.0f), 25.0);
  bool ok = false;
  src.scan_val("3", ok);
  curve.scan_val("3", ok);
  // One flag serves both calls, so either of them accepting the text would show.
  EXPECT_FALSE(ok);
  EXPECT_EQ(print_of(src, 3), "");

  ParamMPCSensibility sens;
  // Each side of the middle follows 4 * (2^(8u) - 1) / 255, with u the distance from 0.5 times
  // two. At 0.75, u is 0.5 and the result 4 * 15 / 255 = 0.2353, which leaves fine steps around 0.
  EXPECT_NEAR(sens.denormalize_val(0.75f), 0.2353, 1e-4);
  EXPECT_NEAR(sens.denormalize_val(1.0f), 4.0, 1e-9);
  EXPECT_NEAR(sens.denormalize_val(0.5f), 0.0, 1e-9);
  EXPECT_NEAR(sens.normalize_val(1.0), 0.8761, 1e-4);
  EXPECT_NEAR(sens.denormalize_val(sens.normalize_val(-0.3)), -0.3, 1e-6);
  EXPECT_EQ(print_of(sens, 1.0), "+100.00");
  EXPECT_DOUBLE_EQ(sens.scan_val("+100.00", ok), 1.0);
  EXPECT_TRUE(ok);
  // 500 percent is 5.0, above the limit of 4.
  EXPECT_DOUBLE_EQ(sens.scan_val("500", ok), 4.0);
  ok = false;
  sens.scan_val("lots", ok);
  EXPECT_FALSE(ok);
}

TEST_F(MpcFixture, ProgramDescriptionsApplyTheirValidEntriesOnly) {
  // Connected beforehand to show that applying a description first clears what was there.
  mgr.set_param_src(0, 9);
  PresetDesc desc(kNbrParams);
  auto add = [&](int param, int src, int curve, double lvl) {
    PresetDescMidiMod m;
    m.set_param(param);
    m.set_src(src);
    m.set_curve(curve);
    m.set_lvl(lvl);
    // Writes at the current count and then raises it, so entries fill the description without
    // gaps.
    desc.set_midi_mod(desc.get_nbr_midi_mod(), m);
    desc.set_nbr_midi_mod(desc.get_nbr_midi_mod() + 1);
  };
  add(2, 6, 13, 0.5);
  add(kPlain, 6, 0, 1.0);      // no layer
  add(kNbrParams + 3, 6, 0, 1.0);  // beyond the parameters
  add(-1, 6, 0, 1.0);
  add(5, 21, 0, 1.0);          // no such source
  add(6, 3, 26, 1.0);          // no such curve
  add(7, -1, 0, 1.0);          // not a connection
  // The last source and the last curve are still valid.
  add(1, 20, 25, -2.0);
  mgr.apply_preset(desc);
  // Of the eight entries only those for parameters 2 and 1 pass; a bad one is skipped and does not
  // stop those after it.
  EXPECT_EQ(mgr.get_nbr_connected_params(), 2);
  EXPECT_EQ(dsp.channel_of(0), -1);
  EXPECT_EQ(dsp.channel_of(2), 6);
  EXPECT_EQ(mgr.get_param_curve(2), 13);
  EXPECT_NEAR(mgr.get_param_sens(2), 0.5, 1e-6);
  EXPECT_EQ(mgr.get_param_src(1), 20);
  EXPECT_EQ(mgr.get_param_curve(1), 25);
  EXPECT_NEAR(mgr.get_param_sens(1), -2.0, 1e-5);
  // A count beyond the description's room is cut to it.
  desc.set_nbr_midi_mod(1000000);
  mgr.apply_preset(desc);
  EXPECT_EQ(mgr.get_nbr_connected_params(), 2);
  // An empty description disconnects everything; the preset number then names the match.
  PresetDesc empty(kNbrParams);
  // Unlike in a fresh manager, the custom preset is not empty here, so the empty set-up is matched
  // by preset 2 of the list.
  mgr.apply_preset(empty);
  EXPECT_EQ(mgr.get_nbr_connected_params(), 0);
  EXPECT_EQ(presets.get_cur_preset(), 2);  // "Nothing": the custom preset holds the set-up before
  EXPECT_EQ(dsp.preset_nbr_shown(), 2);
}

TEST_F(MpcFixture, DisconnectAllKeepsTheListeningState) {
  mgr.set_param_src(1, 1);
  // Disconnecting must leave this switch as the caller had it, so both positions are tried.
  presets.listen_for_modification(false);
  mgr.disconnect_all_params();
  EXPECT_FALSE(presets.is_listening_for_modification());
  presets.listen_for_modification(true);
  mgr.set_param_src(1, 1);
  mgr.disconnect_all_params();
  EXPECT_TRUE(presets.is_listening_for_modification());
  EXPECT_EQ(mgr.get_nbr_connected_params(), 0);
}

TEST_F(MpcFixture, PresetsApplyAndAreRecognised) {
  EXPECT_EQ(presets.get_nbr_presets(), 3);
  EXPECT_EQ(presets.get_cur_preset(), -1);  // empty custom preset wins over "Nothing"
  presets.set_preset_param(0);
  EXPECT_EQ(presets.get_cur_preset(), 0);
  EXPECT_EQ(presets.get_cur_preset_nbr(), 0);
  EXPECT_EQ(dsp.preset_nbr_shown(), 0);
  EXPECT_EQ(dsp.channel_of(3), 6);
  EXPECT_EQ(dsp.channel_of(5), 0);
  EXPECT_EQ(mgr.get_param_curve(3), 13);
  EXPECT_EQ(mgr.get_nbr_connected_params(), 2);
  // One change: no preset matches; the custom preset takes the set-up.
  mgr.set_param_curve(3, 12);
  // The selection is not remembered: the number comes from comparing the set-up, so putting the
  // curve back to 13 below shows preset 0 again.
  EXPECT_EQ(dsp.preset_nbr_shown(), -1);
  EXPECT_EQ(print_of(dsp.use_hp_dsp_mgr().use_param_ref(2), -1), "Custom");
  mgr.set_param_curve(3, 13);
  EXPECT_EQ(dsp.preset_nbr_shown(), 0);
  // Makes the set-up custom once more, so that there is something to bring back after preset 1 has
  // replaced it.
  mgr.set_param_curve(3, 12);
  presets.set_preset_param(1);
  EXPECT_EQ(mgr.get_nbr_connected_params(), 1);
  EXPECT_EQ(dsp.channel_of(1), 20);
  // A preset replaces the whole set-up: parameter 3 is not in preset 1 and loses its link.
  EXPECT_EQ(dsp.channel_of(3), -1);
  // "Custom" brings back the own set-up.
  presets.set_preset_param(-1);
  EXPECT_EQ(dsp.channel_of(3), 6);
  EXPECT_EQ(mgr.get_param_curve(3), 12);
  EXPECT_EQ(presets.get_cur_preset(), -1);
  // Re-selecting the number shown does nothing.
  presets.set_preset_param(-1);
  EXPECT_EQ(mgr.get_param_curve(3), 12);
}

TEST(MPCParam, PresetNumberTexts) {
  const MPCPresetConf::ConfData list[] = {{kOne, "MIDI standard"}, {kTwo, "tuned filters"},
                                          {kTwo, "tuned filters octave"}, {kNone, "Nothing"}, {nullptr, nullptr}};
  const MPCPresetConf conf(list);
  ParamMPCPresetNbr p(conf);
  EXPECT_EQ(p.get_max_nbr(), 3);
  struct Case {
    const char* txt;
    bool ok;
    double val;
  };
  // Case is ignored, and a number above the last preset is cut to it, so 99 gives 3. The longer
  // text gives 1 although preset 2 fits it better: the first name in the list that occurs in the
  // text wins.
  const Case cases[] = {{"midi STANDARD", true, 0}, {"custom", true, -1}, {"2", true, 2},    {"99", true, 3},
                        {"my tuned filters octave", true, 1}, {"", false, 0},  {"zzz", false, 0}};
  for (const Case& c : cases) {
    bool ok = false;
    const double v = p.scan_val(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    // For refused text the returned number means nothing and is not compared.
    if (c.ok) {
      EXPECT_EQ(v, c.val) << c.txt;
    }
  }
  EXPECT_EQ(print_of(p, 0), "MIDI standard");
  EXPECT_EQ(print_of(p, -1), "Custom");
  for (int n = -1; n <= 3; ++n) EXPECT_EQ(p.denormalize_val(p.normalize_val(n)), n);
  EXPECT_EQ(p.denormalize_val(1.0f), 3);
  const MPCPresetConf::ConfData none[] = {{nullptr, nullptr}};
  ParamMPCPresetNbr q{MPCPresetConf(none)};
  EXPECT_EQ(q.get_max_nbr(), -1);
  // With no presets the range is the single value -1, which has no width to divide by; the result
  // must be 0.
  EXPECT_EQ(q.normalize_val(-1), 0.0f);
  EXPECT_EQ(q.denormalize_val(0.7f), -1);
}

TEST(MPCPreset, EqualityNeedsSameRoomOrderAndLevels) {
  const MPCPresetConf::Entry ab[] = {{1, 2, 3, 0.3}, {4, 5, 6, 1.0}, {-1, 0, 0, 0}};
  // 0.30000001192092896 is 0.3 rounded to a float. p1 equals p3, so levels that differ only by
  // this rounding count as the same, while p2 differs by its order alone.
  const MPCPresetConf::Entry ba[] = {{4, 5, 6, 1.0}, {1, 2, 3, 0.30000001192092896}, {-1, 0, 0, 0}};
  const MPCPresetConf::Entry ab2[] = {{1, 2, 3, 0.30000001192092896}, {4, 5, 6, 1.0}, {-1, 0, 0, 0}};
  MPCPreset p1(8), p2(8), p3(8), p4(9), e1(8), e2(8);
  p1.init({ab, "a"});
  p2.init({ba, "b"});
  p3.init({ab2, "c"});
  p4.init({ab, "d"});
  EXPECT_FALSE(p1 == p2);
  EXPECT_TRUE(p1 == p3);
  // Same table, but room for 9 parameters instead of 8.
  EXPECT_FALSE(p1 == p4);
  EXPECT_TRUE(e1 == e2);
  // Room limits a table and an assignment.
  MPCPreset small(1);
  small.init({ab, "a"});
  EXPECT_EQ(small.get_nbr_entries(), 1);
  small = p1;
  // An assignment keeps the room of its target, so only the first of p1's two entries fits.
  EXPECT_EQ(small.get_nbr_entries(), 1);
  p1.restore();
  EXPECT_TRUE(p1 == e1);
}

TEST_F(MpcFixture, RestoreAndInitAgain) {
  mgr.set_param_src(2, 6);
  dsp.restore_mpc();
  EXPECT_EQ(dsp.channel_of(2), -1);
  EXPECT_EQ(dsp.param(2).get_mod(-1), 0.0f);
  EXPECT_EQ(mgr.get_nbr_midi_params(), 0);
  // -2 is neither custom, -1, nor a place in the list: no preset number is in force.
  EXPECT_EQ(presets.get_cur_preset_nbr(), -2);
  // The bus is restored by its owner before the product registers its own again.
  dsp.restore_hp();
  // These places must be filled before init_mpc, so that the preset number and the settings get
  // the same indices as the first time.
  for (int i = 0; i < test::MpcTestDsp::HP_PRESET; ++i) {
    dsp.use_hp_dsp_mgr().register_param(PluginInternal::ParamSPtr(new ParamReserved));
  }
  dsp.init_mpc(kConf);
  EXPECT_EQ(mgr.get_nbr_midi_params(), kNbrParams - 1);
  mgr.set_param_src(2, 7);
  EXPECT_EQ(dsp.channel_of(2), 7);
  dsp.use_midi_receiver_mpc().do_send_midi_cc(0, 2, 64);
  mgr.set_param_sens(2, 1.0);
  dsp.use_midi_receiver_mpc().do_send_midi_cc(0, 2, 64);
  // 64 / 128 = 0.5, which curve 0 and a sensibility of 1 leave as it is.
  EXPECT_NEAR(dsp.param(2).get_mod(-1), 0.5, 1e-6);
}

TEST(PresetDesc, NewDescriptionAndAuthorName) {
  PresetDesc d(1216);
  EXPECT_EQ(d.get_nbr_param(), 1216);
  EXPECT_EQ(d.get_nbr_midi_mod(), 0);
  EXPECT_EQ(d.get_nbr_lfo(), 0);
  EXPECT_EQ(d.get_polyphony(), 0);
  EXPECT_EQ(d.get_auth_name_len(), 0);
  EXPECT_EQ(d.get_tess_desc().get_tessaly_preset(), -1);
  EXPECT_EQ(d.get_tess_desc().get_tessaly_morph_time(), -1.0f);
  EXPECT_EQ(d.get_tess_desc().get_tessaly_sensitivity(), -1.0f);
  // A new entry names parameter -1 and source -1, so it connects nothing until it is filled in.
  EXPECT_EQ(d.get_midi_mod(5).get_param(), -1);
  EXPECT_EQ(d.get_midi_mod(5).get_src(), -1);
  EXPECT_EQ(d.get_midi_mod(5).get_curve(), -1);
  EXPECT_EQ(d.get_midi_mod(5).get_lvl(), 0.0);
  EXPECT_EQ(d.get_param(1215), 0.0f);
  EXPECT_EQ(d.get_lfo_phase(3), 0.0);

  d.set_auth_name("abcdefghijklmnopqrst");
  char buf[10];
  d.get_auth_name(buf, sizeof(buf));
  // A buffer of 10 takes nine characters and the closing zero; the rest of the name is dropped.
  EXPECT_STREQ(buf, "abcdefghi");
  d.set_auth_name(std::string(2000, 'x').c_str());
  // The description cuts long names itself, here from 2000 characters to 1023.
  EXPECT_EQ(d.get_auth_name_len(), 1023);

  PresetDescTess t;
  t.set_tessaly_preset(3);
  t.set_tessaly_morph_time(0.5f);
  t.set_tessaly_sensitivity(0.25f);
  d.set_tess_desc(t);
  EXPECT_EQ(d.get_tess_desc().get_tessaly_preset(), 3);
  EXPECT_EQ(d.get_tess_desc().get_tessaly_morph_time(), 0.5f);
  EXPECT_EQ(d.get_tess_desc().get_tessaly_sensitivity(), 0.25f);
  d.set_nbr_lfo(7L);
  d.set_lfo_phase(6, 0.75);
  d.set_polyphony(16);
  EXPECT_EQ(d.get_nbr_lfo(), 7);
  EXPECT_EQ(d.get_lfo_phase(6), 0.75);
  EXPECT_EQ(d.get_polyphony(), 16);
}
