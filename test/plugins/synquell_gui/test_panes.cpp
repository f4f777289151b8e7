// The editor's panes on the built bundle: switching and geometry, the greying and picture
// layers that follow host values, the routing display, mirrored edits and the sample items.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "SynqUnit.h"
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "direzi/MouseClick.h"
#include "direzi/Rect.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/MetaControl.h"
#include "support/TempHome.h"
#include <FbtGuiLayout.h>
#include <GuiPane.h>
#include <PaneSelectCtrlListener.h>
#include <FreqUnitListener.h>
#include <SampleDirListener.h>
#include "rezi/TimeUnit.h"
#include "direzi/FlipFlop.h"
#include "synquell/FBTessalyBkg.h"
#include "sys/sys_mac/FileOp.h"
#include "rezi/FreqUnit.h"

using synqtest::SynqUnit;

namespace {

// A 16-bit mono WAV file of a sine.
void write_mono_wav(const std::string& path, uint32_t frames) {
  std::ofstream f(path, std::ios::binary);
  // Writes the bytes as they lie in memory, which is the little-endian order that WAV needs when
  // the machine is little-endian too.
  auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
  // the data header make 36, plus 2 bytes a frame. With 4410 frames that is 8856.
  u32(36 + 2 * frames);
  f.write("WAVEfmt ", 8);
  // The format chunk: 16 bytes long, PCM, one channel, the rate, the bytes per second, 2 bytes a
  // frame and 16 bits a sample.
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(2 * 44100);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(2 * frames);
  // A peak of 16000 stays inside the 16-bit range. The step through int16_t keeps the two's
  // complement pattern of negative samples.
  for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t(std::lrint(16000 * std::sin(0.06 * i)))));
}

// Opens no window of its own: the tests set values, send messages straight to controls and read
// back masks, alphas and texts.
struct Editor : ::testing::Test {
  SynqUnit u;
  // Both pointers refer to objects reached through u and are set once it is initialised; the tests
  // must not delete them.
  FBTessalyGui* gui = nullptr;
  GuiPane* pane = nullptr;

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test sees the two pointers
    // null.
    ASSERT_EQ(u.init(), 0);
    gui = &u.gui();
    pane = &gui->use_gui_pane();
    // The records of dialogs are kept outside the fixture, so they are emptied here for each test
    // to count its own panels and alerts.
    platform::cocoa::clear_stand_in();
  }
  direzi::CtrlGroupSplit& host() { return gui->use_gui_layout().use_cgs(3); }
  // Gives the picture data behind the background. Tests compare its address with that of a named
  // picture, which shows which one is in use without looking at pixels.
  const direzi::PicDataInterface* bkg() { return gui->use_gui_layout().use_bki(2).get_picture().get_data(); }
  const direzi::PicDataInterface* pic(const char* name) { return gui->get_pic(name).get_data(); }
  // A set bit in the mask means that the band's control with that number is greyed.
  int band_mask(int b) { return pane->use_pane_effect().use_band(b).use_band_ctrl_mgr().get_ctrl_mask(); }
};

TEST_F(Editor, PanesSwitchTheirSubtreesAndBackground) {
  EXPECT_EQ(pane->get_cur_pane(), 1);
  EXPECT_EQ(bkg(), pic("bkg_55_1"));
  // An offset to subdivision n is the sum of the sizes before it: 103 for the upper part and 417
  // for both. Pane 0 has a single subdivision that takes the whole 417.
  ASSERT_EQ(host().get_nbr_subdivs(), 2);
  EXPECT_EQ(host().get_total_offset_to(1), 103);
  EXPECT_EQ(host().get_total_offset_to(2), 417);

  struct Step {
    int pane;
    int shown;
    int subdivs;
    int first_size;
    const char* bkg;
  };
  // The rows run in order and build on each other. Showing pane 2 twice changes nothing, and 3 and
  // -1, outside the range, leave pane 2 on display.
  const Step step_arr[] = {
      {0, 0, 1, 417, "bkg_55_0"}, {2, 2, 2, 103, "bkg_55_2"}, {2, 2, 2, 103, "bkg_55_2"}, {3, 2, 2, 103, "bkg_55_2"},
      {-1, 2, 2, 103, "bkg_55_2"}, {1, 1, 2, 103, "bkg_55_1"}, {0, 0, 1, 417, "bkg_55_0"},
  };
  for (const Step& s : step_arr) {
    pane->show_pane(s.pane);
    EXPECT_EQ(pane->get_cur_pane(), s.shown) << s.pane;
    EXPECT_EQ(host().get_nbr_subdivs(), s.subdivs) << s.pane;
    EXPECT_EQ(host().get_total_offset_to(1), s.first_size) << s.pane;
    EXPECT_EQ(bkg(), pic(s.bkg)) << s.pane;
  }

  PaneSelectCtrlListener selector;
  selector.set_pane_mgr(*pane);
  const struct {
    // Each pane takes the values nearest to it among 0, 0.5 and 1, and a tie goes up: 0.24 gives
    // pane 0, 0.25 pane 1 and 0.75 pane 2. NaN and 5.0 come while pane 2 is shown and leave it
    // there.
    double val;
    int shown;
  } sel_arr[] = {{0.24, 0}, {0.25, 1}, {0.74, 1}, {0.75, 2}, {std::nan(""), 2}, {1.0, 2}, {5.0, 2}, {0.0, 0}};
  for (const auto& c : sel_arr) {
    const double ret = selector.change_num_val_user(c.val, 200);
    // The listener hands the value back unchanged. NaN never equals itself, so it needs its own
    // test.
    EXPECT_TRUE(ret == c.val || (std::isnan(ret) && std::isnan(c.val)));
    EXPECT_EQ(pane->get_cur_pane(), c.shown) << c.val;
  }
}

TEST_F(Editor, HostValuesGreyTheBandKnobs) {
  struct Case {
    int index;
    double val;
    int band;
    int mask;
  };
  // The mask after each value, in order. Bits: 0 delay, 1 cutoff, 2 resonance, 3 fatness,
  // 5 distortion type, 6 density (8, pan, is the output check's).
  const Case case_arr[] = {
      {666, 3 / 29.0, 0, 4},   {666, 10 / 29.0, 0, 4},  {666, 1.0, 0, 4},       {666, 24 / 29.0, 0, 8},
      {666, 25 / 29.0, 0, 8},  {666, 5 / 29.0, 0, 0},   {1089, 29 / 29.0, 3, 4}, {723, 0.0049, 0, 96},
      {723, 0.0051, 0, 0},     {864, 0.0, 1, 96},       {632, 1.0, 1, 97},      {632, 1.0, 0, 0},
      {632, 0.49, 3, 4},       {633, 0.5, 2, 2},        {633, 0.5, 0, 0},       {633, 0.0, 2, 0},
  };
  // State carries over from row to row. Band 1 first gets 96 from index 864, then 97 = 96 + 1 when
  // 632 links the delays; band 3 still has the 4 set by 1089 once the link is off at 0.49. Band 0
  // is not greyed by either link.
  for (const Case& c : case_arr) {
    gui->set_param(c.index, float(c.val), 100);
    // Bit 8 is masked out because it depends on the output's channels and not on these values.
    EXPECT_EQ(band_mask(c.band) & ~(1 << 8), c.mask) << c.index << " = " << c.val;
  }
  // A stereo output keeps every pan knob opaque.
  gui->notify_band_path_changed();
  // The bit is tested alone, since the rows above may have left others set.
  for (int b = 0; b < 4; ++b) EXPECT_EQ(band_mask(b) & (1 << 8), 0);
}

TEST_F(Editor, PlaybackModeDimsItsOscillatorOnly) {
  GuiPaneOsc& osc = pane->use_pane_osc();
  const struct {
    int index;
    float val;
    int mask0;
    int mask1;
  } case_arr[] = {{115, 0.0f, 243, 0}, {231, 0.0f, 243, 243}, {115, 0.5f, 0, 243}, {231, 1.0f, 0, 0}};
  // Both oscillators are checked after each value, as 115 belongs to the first and 231 to the
  // second. 243 is 128 + 64 + 32 + 16 + 2 + 1, so bits 2 and 3 stay clear. Of the values tried,
  // 0.0 alone dims; 0.5 and 1.0 clear the mask.
  for (const auto& c : case_arr) {
    gui->set_param(c.index, c.val, 100);
    EXPECT_EQ(osc.use_osc_pane(0).use_ctrl_mgr().get_ctrl_mask(), c.mask0) << c.index << " " << c.val;
    EXPECT_EQ(osc.use_osc_pane(1).use_ctrl_mgr().get_ctrl_mask(), c.mask1);
  }
}

TEST_F(Editor, MatrixCellsAndOscillatorPictureFollowTheirParameters) {
  GuiPaneOsc& osc = pane->use_pane_osc();
  ASSERT_EQ(osc.use_mix_pic_layer().get_nbr_pic(), 16);
  ASSERT_EQ(osc.use_osc_pic_layer().get_nbr_pic(), 7);
  EXPECT_EQ(osc.use_mix_pic_layer().use_pic(6).get_data(), pic("pl_07_1_2"));
  // The cells are 14 parameters apart from 406 on: picture 6 belongs to 406 + 6 * 14 = 490,
  // picture 8 to 518 and picture 15 to 616. The value becomes the picture's alpha.
  gui->set_param(490, 0.3f, 100);
  EXPECT_FLOAT_EQ(osc.use_mix_pic_layer().get_alpha(6), 0.3f);
  gui->set_param(518, 1.0f, 100);
  EXPECT_FLOAT_EQ(osc.use_mix_pic_layer().get_alpha(8), 1.0f);
  gui->set_param(616, 0.6f, 100);
  EXPECT_FLOAT_EQ(osc.use_mix_pic_layer().get_alpha(15), 0.6f);
  // Balance fully to one side, no spread.
  gui->set_param(362, 0.0f, 100);
  gui->set_param(376, 1.0f, 100);
  const direzi::PicLayer& l = osc.use_osc_pic_layer();
  // Compares the first four of the seven pictures: these settings hide the first two and show the
  // next two in full.
  EXPECT_EQ((std::vector<float>{l.get_alpha(0), l.get_alpha(1), l.get_alpha(2), l.get_alpha(3)}),
            (std::vector<float>{0, 0, 1, 1}));
}

TEST_F(Editor, RoutingPatterns) {
  GuiPaneMixPath& path = pane->use_pane_effect().use_path();
  const struct {
    float ser_global;  // 649
    float ser_12;      // 650
    float ser_34;      // 651
    int pattern;
  } case_arr[] = {{1, 1, 1, 0}, {0, 0, 0, 7}, {1, 0, 1, 4}, {0.5f, 0.5f, 0.5f, 0}, {0, 1, 1, 2}, {1, 1, 0, 1}};
  // Each parameter that is off adds its bit: 650 adds 4, 649 adds 2 and 651 adds 1. So {1, 0, 1}
  // gives 4 and {0, 0, 0} gives 4 + 2 + 1 = 7. A value of 0.5 already counts as on.
  for (const auto& c : case_arr) {
    gui->set_param(649, c.ser_global, 100);
    gui->set_param(650, c.ser_12, 100);
    gui->set_param(651, c.ser_34, 100);
    // The values go to the DSP as well as to the editor, so the pattern is the same whichever side
    // the notice below reads them from.
    u.dsp().get_param_ref(649).set_val_norm(c.ser_global);
    u.dsp().get_param_ref(650).set_val_norm(c.ser_12);
    u.dsp().get_param_ref(651).set_val_norm(c.ser_34);
    gui->notify_band_path_changed();
    EXPECT_EQ(path.get_path_pattern(), c.pattern);
    // Eight patterns share the range 0 to 1, so pattern 4 stands at 4 / 7, about 0.571.
    EXPECT_NEAR(path.use_path_switch().get_val(), c.pattern / 7.0, 1e-6);
  }
  // The switch displays the pattern and takes no input from the user.
  EXPECT_FALSE(path.use_path_switch().is_enable());
}

TEST_F(Editor, SecondaryClickOnBandCutoffMirrorsToTheOtherBands) {
  direzi::ControlInterface& knob = *pane->use_pane_effect().use_band(0).use_ctrl(15);
  gui->set_param(667, 0.6f, 100);
  // The click is built by hand at the knob's own position and sent to it directly, so neither a
  // window nor hit testing is involved.
  direzi::MouseClick press(direzi::Rect(0, 0, 1, 1), knob.get_coord(), direzi::MouseMessage::MouseState_SECONDARY,
                           direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  knob.send_message(press);
  // The bands repeat every 141 parameters: 667 + 141 = 808, then 949 and 1090. The control and the
  // DSP are both checked, because a mirror that just moved the knobs would leave the sound as it
  // was.
  for (int index : {808, 949, 1090}) {
    EXPECT_NEAR(gui->use_mcl()[std::uint64_t(index)].use_control()->get_val(), 0.6, 1e-6) << index;
    EXPECT_NEAR(u.dsp().get_param_ref(index).get_val_norm(), 0.6, 1e-6) << index;
  }
}

TEST_F(Editor, ExpertLevelAddsTheSevenExpertControls) {
  GuiPaneLayout& layout = pane->use_pane_layout();
  for (int k = 0; k < 2; ++k) {
    direzi::CtrlGroupItem& g = layout.use_cgi(GuiPaneLayout::CgiType(k));
    // Starts by switching the level off, so the counts do not depend on the level the editor opens
    // with. The last switch back shows that the seven added controls are taken out again.
    pane->set_ui_level_expert(false);
    EXPECT_EQ(g.get_nbr_controls(), 6) << k;
    pane->set_ui_level_expert(true);
    EXPECT_EQ(g.get_nbr_controls(), 13) << k;
    pane->set_ui_level_expert(false);
    EXPECT_EQ(g.get_nbr_controls(), 6) << k;
  }
  // Positions of the sample names and status lights.
  GuiPaneOsc& osc = pane->use_pane_osc();
  EXPECT_EQ(osc.use_osc_pane(0).use_name_tb().get_rel_coord(), direzi::Coord2D(67, 134));
  EXPECT_EQ(osc.use_osc_pane(1).use_name_tb().get_rel_coord(), direzi::Coord2D(67, 138));
  EXPECT_EQ(osc.use_osc_pane(0).use_status_light().get_rel_coord(), direzi::Coord2D(41, 125));
  EXPECT_EQ(osc.use_osc_pane(1).use_status_light().get_rel_coord(), direzi::Coord2D(34, 138));
  // With 73 notches, index 36 is the middle one, with 36 on either side, and lies at 0.5.
  EXPECT_EQ(osc.use_osc_pane(0).get_coarse_notch_list().size(), 73u);
  EXPECT_DOUBLE_EQ(osc.use_osc_pane(0).get_coarse_notch_list()[36], 0.5);
}

TEST_F(Editor, SampleNameStatusAndLoadRefusals) {
  GuiPaneOscItem& item = pane->use_pane_osc().use_osc_pane(1);
  EXPECT_STREQ(item.use_name_tb().get_text(), "<No selected sample>");
  // A long path is cut to at most 30 characters, with dots in place of the part left out. A null
  // name brings back the placeholder text.
  item.set_osc_sample_filename("^/some^/very^/long^/folder^/names^/for^/a^/kick.wav");
  EXPECT_LE(std::string(item.use_name_tb().get_text()).size(), 30u);
  EXPECT_NE(std::string(item.use_name_tb().get_text()).find("..."), std::string::npos);
  item.set_osc_sample_filename(nullptr);
  EXPECT_STREQ(item.use_name_tb().get_text(), "<No selected sample>");

  // The status picks one of four pictures by giving it alpha 1 and the others 0. Status 5 has no
  // picture, so the light goes dark and the previous one does not stay on.
  item.set_osc_status(SplStatus(2));
  const direzi::PicLayer& light = item.use_status_light();
  ASSERT_EQ(light.get_nbr_pic(), 4);
  EXPECT_EQ((std::vector<float>{light.get_alpha(0), light.get_alpha(1), light.get_alpha(2), light.get_alpha(3)}),
            (std::vector<float>{0, 0, 1, 0}));
  item.set_osc_status(SplStatus(5));
  EXPECT_EQ((std::vector<float>{light.get_alpha(0), light.get_alpha(1), light.get_alpha(2), light.get_alpha(3)}),
            (std::vector<float>{0, 0, 0, 0}));

  const std::string dir = zolt::test::make_temp_dir("spl");
  const std::string wav = dir + "/mono.wav";
  write_mono_wav(wav, 4410);

  GuiPaneOscSplListener& l = item.use_spl_listener();
  EXPECT_EQ(l.load_sample((dir + "/missing.wav").c_str()), -1000);
  EXPECT_EQ(l.load_sample((dir + "/" + std::string(1100, 'a') + ".wav").c_str()),
            GuiPaneOscSplListener::Err_PATH_TOO_LONG);
  // Nothing renders, so the queue of 64 requests fills up.
  int queued = 0;
  int last = 0;
  // Stops at the first refusal. The limit of 70 is above the 64 places, so the loop ends even if
  // no refusal comes, and the check on last then fails.
  for (int i = 0; i < 70 && last == 0; ++i) {
    last = l.load_sample(wav.c_str());
    queued += (last == 0);
  }
  EXPECT_GE(queued, 1);
  EXPECT_LE(queued, 64);
  EXPECT_EQ(last, GuiPaneOscSplListener::Err_QUEUE_FULL);
  std::vector<platform::cocoa::AlertRun> alerts = platform::cocoa::take_alert_runs();
  // Three loads were refused above but two of them raise an alert. Taking the alerts also empties
  // the list, which the last alert check of this test relies on.
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].title, "Error");

  // A secondary click releases the sample without a dialog; a cancelled dialog changes nothing.
  direzi::MouseClick right(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(0, 0), direzi::MouseMessage::MouseState_SECONDARY,
                           direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  l.send_custom_event(1, &right);
  EXPECT_TRUE(platform::cocoa::take_panel_runs().empty());
  direzi::MouseClick left(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(0, 0), direzi::MouseMessage::MouseState_MAIN,
                          direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  // No answer is queued for the panel, so it counts as cancelled: one panel run is recorded and no
  // alert follows.
  l.send_custom_event(1, &left);
  EXPECT_EQ(platform::cocoa::take_panel_runs().size(), 1u);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  zolt::test::remove_tree(dir);
}

}  // namespace

namespace {

TEST_F(Editor, FrequencyUnitReachesTheFiveCutoffKnobs) {
  rezi::FreqUnit notes;
  notes.set_unit(rezi::FreqUnit::Unit_NOTE);
  gui->change_freq_unit(notes);
  GuiPaneEffect& effect = pane->use_pane_effect();
  // The five knobs are the cutoffs of the four bands and the one of the oscillator pane's global
  // part, which is checked after the loop.
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(effect.use_band(b).use_cutoff_listener().get_freq_unit().get_unit(), rezi::FreqUnit::Unit_NOTE);
    EXPECT_EQ(effect.use_band(b).use_cutoff_listener().get_notch_list().size(), 120u);
  }
  EXPECT_EQ(pane->use_pane_osc().use_global_pane().use_cutoff_listener().get_freq_unit().get_unit(),
            rezi::FreqUnit::Unit_NOTE);
  // A default FreqUnit stands for Hz, so this returns the editor to its starting unit and shows
  // that the change works both ways.
  gui->change_freq_unit(rezi::FreqUnit());
  EXPECT_EQ(effect.use_band(3).use_cutoff_listener().get_freq_unit().get_unit(), rezi::FreqUnit::Unit_HZ);
}

TEST_F(Editor, SecondaryClickOnAFilterSwitchCopiesTheBandsFilterType) {
  GuiPaneEffectBand& b2 = pane->use_pane_effect().use_band(2);
  // Band 2 is the source, index 666 + 2 * 141 = 948, so the copy has to reach bands on both sides
  // of it.
  gui->set_param(666 + 2 * 141, 12 / 29.0f, 100);
  direzi::Switch& sw = b2.use_filt_type_ctrl().use_type_switch();
  direzi::MouseClick press(direzi::Rect(0, 0, 1, 1), sw.get_coord(), direzi::MouseMessage::MouseState_SECONDARY,
                           direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  sw.send_message(press);
  // Takes the type from the source's own control and not from 12 / 29, so rounding in that control
  // does not count as a difference.
  const double type2 = gui->use_mcl()[std::uint64_t(948)].use_control()->get_val();
  for (int index : {666, 807, 1089}) {
    EXPECT_NEAR(gui->use_mcl()[std::uint64_t(index)].use_control()->get_val(), type2, 1e-6) << index;
    EXPECT_NEAR(u.dsp().get_param_ref(index).get_val_norm(), type2, 1e-6) << index;
  }
}

TEST_F(Editor, SampleNamesRelativeToTheSampleFolders) {
  FBTessalyBkg& bkg = dynamic_cast<FBTessalyBkg&>(*u.dsp().get_bkg());
  const std::string user = zolt::test::make_temp_dir("user_spl");
  bkg.set_user_defined_sample_dir(user);
  const std::string factory = bkg.get_lookup_sample_dir(1);
  GuiPaneOscItem& item = pane->use_pane_osc().use_osc_pane(0);
  // One row for each way a name is shown: below the user's folder with a tag in front, below the
  // folder of index 1 with the folder left out, and anywhere else as the full path.
  const struct {
    std::string sys_path;
    std::string shown;
  } case_arr[] = {
      {user + "/kick.wav", "[USER_DEF]/kick.wav"},
      {factory + "/pad.aif", "pad.aif"},
      {"/elsewhere/snare.wav", "/elsewhere/snare.wav"},
  };
  for (const auto& c : case_arr) {
    // The item takes names in the portable form, so the system path is converted first. The
    // temporary string lives until the call returns, which keeps the c_str() pointer valid during
    // it.
    item.set_osc_sample_filename(sys::FileOp::conv_path_sys_to_port(c.sys_path).c_str());
    EXPECT_EQ(item.use_name_tb().get_text(), c.shown) << c.sys_path;
  }
  zolt::test::remove_tree(user);
}

// Sets up its own unit instead of using the Editor fixture, whose SetUp initialises the unit
// before a test could choose a mono output.
TEST(EditorMono, AMonoOutputGreysEveryPanKnobAtTheFirstNotice) {
  SynqUnit u;
  UInt32 max_frames = 512;
  AudioUnitSetProperty(u.au(), kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max_frames,
                       sizeof(max_frames));
  const CAStreamBasicDescription fmt(44100, 1, false);
  // The format has to be set before AudioUnitInitialize, since an initialised unit has already
  // settled its channels.
  ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &fmt, sizeof(fmt)),
            0);
  ASSERT_EQ(AudioUnitInitialize(u.au()), 0);
  ASSERT_EQ(u.gui().ensure_built(), 0);  // as the editor's first opening builds it
  GuiPane& pane = u.gui().use_gui_pane();
  // A single notice must be enough to read the channel count and grey the pan knob of each band,
  // without any pan or routing value changing first.
  u.gui().notify_band_path_changed();
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(pane.use_pane_effect().use_band(b).use_band_ctrl_mgr().get_ctrl_mask() & (1 << 8), 1 << 8) << b;
  }
}

}  // namespace

namespace {

TEST_F(Editor, ABandOutsideZeroToThreeIsRefused) {
  GuiPaneEffectBand& band = pane->use_pane_effect().use_band(1);
  // The values lie just below the range, just above it and far outside. A refused init must return
  // an error and leave the band as it was: index 1, with its parameters from 652 + 141 = 793.
  for (int bad : {-1, 4, 1000}) {
    EXPECT_NE(band.init(*gui, bad), 0) << bad;
    EXPECT_EQ(band.get_band_index(), 1);
    EXPECT_EQ(band.get_param_base(), 652 + 141);
  }
}

TEST_F(Editor, EveryParameterHasItsControl) {
  int connected = 0;
  // Over the whole list the test asks just that something is connected; the indices given below
  // are checked one by one.
  for (std::uint64_t i = 0; i < gui->use_mcl().size(); ++i) connected += gui->use_mcl()[i].is_connected();
  // The panes' share: oscillators, voice filter, VCA, mix, effect bands, links and routing.
  const int pane_arr[] = {1, 29, 115, 117, 231, 233, 234, 248, 262, 263, 277, 291, 305, 319, 333, 347, 361,
                          362, 376, 390, 406, 616, 632, 633, 634, 635, 649, 650, 651, 652, 666, 1089, 1202};
  for (int index : pane_arr) EXPECT_TRUE(gui->use_mcl()[std::uint64_t(index)].is_connected()) << index;
  EXPECT_GT(connected, 0);
}

}  // namespace

namespace {

TEST_F(Editor, FrequencyUnitSwitchAndTimeUnitFanOut) {
  direzi::FlipFlop hz_note;
  FreqUnitListener listener;
  listener.init(*gui);
  hz_note.set_listener(&listener);
  // Pulls the editor's unit into the switch, where 0 stands for Hz and 1 for notes. The user edit
  // further down goes the other way, from the switch to the editor and on to the cutoff knobs.
  listener.update_value();
  EXPECT_EQ(hz_note.get_val(), 0.0);
  hz_note.set_val_user(1.0, 200);
  EXPECT_EQ(gui->get_freq_unit().get_unit(), rezi::FreqUnit::Unit_NOTE);
  EXPECT_EQ(pane->use_pane_effect().use_band(2).use_cutoff_listener().get_freq_unit().get_unit(),
            rezi::FreqUnit::Unit_NOTE);
  listener.update_value();
  EXPECT_EQ(hz_note.get_val(), 1.0);
  hz_note.set_val_user(0.0, 200);
  EXPECT_EQ(gui->get_freq_unit().get_unit(), rezi::FreqUnit::Unit_HZ);

  // Beats: the band delay editors show the unit of beats, whether the effect pane is shown or not.
  pane->show_pane(0);
  // Works on a copy of the current unit, so the tempo is kept and just the kind of unit changes.
  rezi::TimeUnit beats = gui->get_time_unit();
  beats.set_unit(rezi::TimeUnit::UnitType_BEAT);
  gui->change_time_unit(beats);
  for (int b = 0; b < 4; ++b) {
    rezi::MainParamCtrlListener& l = *pane->use_pane_effect().use_band(b).use_listener(0);
    // Casting to a reference throws if the manager is of another type, so the test fails here
    // instead of going on with a null pointer.
    auto& mgr = dynamic_cast<rezi::MainParamMgrBase&>(*l.use_num_param_mgr());
    ASSERT_NE(mgr.use_tb_unit(), nullptr);
    // The expected text comes from the parameter itself after the change, so the test needs no
    // wording of its own and still notices an editor that kept the old unit.
    char unit[128] = "";
    l.use_param()->get_unit(unit, sizeof(unit));
    EXPECT_STREQ(mgr.use_tb_unit()->get_text(), unit) << b;
  }
}

TEST_F(Editor, SampleFolderActionSetsTheUserFolder) {
  FBTessalyBkg& bkg = dynamic_cast<FBTessalyBkg&>(*u.dsp().get_bkg());
  const std::string dir = zolt::test::make_temp_dir("user_dir");
  SampleDirListener action;
  action.set_bkg(bkg);
  const std::string before = bkg.get_lookup_sample_dir(2);
  // A cancelled panel is not an error: the result is 0 and the folder stays as it was.
  EXPECT_EQ(action.do_act(), 0);  // nobody answers: cancelled
  EXPECT_EQ(bkg.get_lookup_sample_dir(2), before);
  platform::cocoa::PanelAnswer chosen;
  chosen.paths = {dir};
  // The queued answer is used by the next panel, so it must be pushed before the action runs.
  platform::cocoa::push_panel_answer(chosen);
  EXPECT_EQ(action.do_act(), 0);
  // Compares as path names and not as plain strings, so a different spelling of the same folder is
  // accepted.
  EXPECT_TRUE(sys::FileOp::compare_pathname(bkg.get_lookup_sample_dir(2), dir)) << bkg.get_lookup_sample_dir(2);
  const std::vector<platform::cocoa::PanelRun> runs = platform::cocoa::take_panel_runs();
  // The cancelled run is recorded as well, so the answered one is runs[1]. The assertion makes
  // sure that it exists before it is read.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].title, "Select your sample directory:");
  EXPECT_TRUE(runs[1].can_choose_directories);
  zolt::test::remove_tree(dir);
}

}  // namespace
