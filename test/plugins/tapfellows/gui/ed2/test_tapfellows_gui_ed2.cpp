// The tap delay's second-edition editor on its generated skin, driven without a host window: the
// skin table and its out-of-table lookups, the fixed 500 x 422 window whose last band shows the
// second line or its empty panel, the preset buttons' grid and frames, the waveform switch's
// pictures, the filter-type grid and the tempo handed to the idle tick.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include <OrbitladsGui.h>

#include "LogCapture.h"
#include "support/AllocCounter.h"
#include "TapfellowsGuiRig.h"
#include "support/TempHome.h"

namespace {

using namespace tapfellows_test;

// The header is expanded with a macro that keeps only the name, so an entry's position in this
// array is its row in the header. Reordering the header moves both together. With fewer rows than
// NBR_PIC the tail would be null pointers, which the std::string conversions below cannot take.
const char* const PIC_NAMES[OrbitladsGui::NBR_PIC] = {
#define ZW_PIC(name, x, y) name,
#include "tapfellows/gui/ed2/TapfellowsSkinPicsEd2.h"
#undef ZW_PIC
};

// Compares the data pointers, not the pixels: two pictures match only when they share the same
// data. An empty first picture never matches, so two failed lookups do not pass as equal. The hot
// point is left out, and tests that care about the position check get_hot() separately.
bool same_pic(const direzi::Picture& a, const direzi::Picture& b) { return a.has_data() && a.get_data() == b.get_data(); }

TEST(TapfellowsGuiEd2, InitOnTheGeneratedSkinFindsEveryPictureAtItsRowAndBothFonts) {
  Rig rig;
  for (int i = 0; i < OrbitladsGui::NBR_PIC; ++i) {
    EXPECT_EQ(rig.gui->get_pic_index(PIC_NAMES[i]), i) << PIC_NAMES[i];
    EXPECT_TRUE(rig.gui->get_pic(long(i)).has_data()) << PIC_NAMES[i];
  }
  EXPECT_NE(rig.gui->font(0), nullptr);
  EXPECT_NE(rig.gui->font(1), nullptr);
  // A name or an index outside the table: logged, an empty picture, and the name stays unknown.
  zolt::test::LogCapture log;
  // The second pass shows that a failed lookup leaves no trace: had the first one registered the
  // name, it would now get an index. Each pass asks for the name twice, by index and by picture,
  // yet the log must hold one line per pass for it, two in all.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(rig.gui->get_pic_index("kn_01e_0"), -1);
    EXPECT_FALSE(rig.gui->get_pic("kn_01e_0").has_data());
    EXPECT_FALSE(rig.gui->get_pic(long(105)).has_data());
    EXPECT_FALSE(rig.gui->get_pic(long(-1)).has_data());
  }
  EXPECT_EQ(log.count_containing("no picture kn_01e_0 in the table"), 2);
  EXPECT_EQ(log.count_containing("no picture 105 in the table"), 2);
}

TEST(TapfellowsGuiEd2, ABundleLackingOnePictureCannotInitialize) {
  const std::string dir = zolt::test::make_temp_dir("partial_skin_ed2");
  for (const char* name : PIC_NAMES) {
    // The one picture left out; everything else is linked, so the failure of init() can only come
    // from this name. The fonts are not in PIC_NAMES and get their own loop.
    if (std::string(name) == "sw_04_7") continue;
    const std::string file = std::string(name) + ".apic";
    ASSERT_EQ(::symlink((std::string(TAPFELLOWS_SKIN_DIR) + "/" + file).c_str(), (dir + "/" + file).c_str()), 0);
  }
  for (const char* font : {"font_03.apic", "font_04.apic"}) {
    ASSERT_EQ(::symlink((std::string(TAPFELLOWS_SKIN_DIR) + "/" + font).c_str(), (dir + "/" + font).c_str()), 0);
  }
  ASSERT_TRUE(zolt::test::use_skin_bundle("Tapfellows.component", dir.c_str()));
  OrbitladsGui gui;
  try {
    gui.init();
    ADD_FAILURE() << "init did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "OrbitladsGui::init() : Cannot initialize GUI.");
  }
  // The resources belong to the whole process, so the complete skin is put back for the tests that
  // run after this one.
  use_skin();
}

TEST(TapfellowsGuiEd2, TheWindowIs500By422WithOneLineOrTwoAndEveryParameterOnItsControl) {
  for (bool dual : {false, true}) {
    Rig rig(1.0, dual);
    // Goes up to two lines and back to one, from either starting state of the flag, so a size that
    // changed in one direction only would show.
    for (int lines : {1, 2, 1}) {
      rig.gui->set_nbr_delays(lines);
      int w = 0, h = 0;
      rig.gui->get_window_size(w, h);
      EXPECT_EQ(w, 500);
      EXPECT_EQ(h, 422);
      rig.gui->get_max_window_size(w, h);
      EXPECT_EQ(w, 500);
      EXPECT_EQ(h, 422);
    }
    for (int i = 0; i < 121; ++i) {
      ASSERT_NE(rig.ctrl(i), nullptr) << i;
      // Compares addresses: the control's listener must hold this DSP object's own parameter, not
      // one with an equal value.
      EXPECT_EQ(rig.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &rig.param(i)) << i;
    }
    // Both lines place their controls alike.
    for (int c = 0; c <= GuiDelayLine::FILT_TYPE; ++c) {
      // The coordinates are relative to each line's own group, so they agree although the lines
      // sit in different bands.
      EXPECT_EQ(rig.gui->use_line(1).use_ctrl(c).get_rel_coord(), rig.gui->use_line(0).use_ctrl(c).get_rel_coord()) << c;
    }
  }
}

TEST(TapfellowsGuiEd2, WithoutTheTwoLinesBitTheLastBandShowsTheNoLinePicture) {
  Rig rig(1.0, false);
  const direzi::BackgroundSplit& bands = rig.gui->use_main_bg_split();
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 4);
  EXPECT_EQ(bands.get_nbr_subdivs(), 4);
  EXPECT_EQ(rig.gui->use_last_band(false).get_father(), &bands);
  EXPECT_EQ(rig.gui->use_last_band(true).get_father(), nullptr);
  EXPECT_TRUE(same_pic(rig.gui->use_last_band(false).get_picture(), rig.gui->get_pic("bkg_02_nodelay2")));
  // Index 3 is the start of the fourth band. The control group has four subdivisions here, so its
  // index 4 is the end of the last one, the place where a second line's controls would begin: both
  // at y = 300.
  EXPECT_EQ(bands.get_total_offset_to(3), 300);
  EXPECT_EQ(rig.gui->use_cg_root().get_total_offset_to(4), 300);
}

TEST(TapfellowsGuiEd2, TheTwoLinesSwitchSendsFlagsAt200ShowsLineTwoAndRepaintsTheLastBand) {
  Rig rig(1.0, false);
  rig.set_flags(0x10);
  rig.sent.clear();
  rig.zones.clear();
  rig.gui->use_misc().use_dual_delay_ctrl().set_val_user(1.0, 200);
  ASSERT_EQ(rig.sent.size(), 1u);
  EXPECT_EQ(rig.sent[0].index, 0);
  EXPECT_EQ(rig.sent[0].priority, 200);
  // Undoes the flags' scaling. 0x10 was set beforehand, so 0x30 (48) shows that the switch adds
  // 0x20 and keeps the other bit. The value must lie a little above 48 / 256 = 0.1875, and below
  // 48.25 / 256, so that rounding down yields 48 and not 47.
  const double v = double(rig.sent[0].value) * 256;
  EXPECT_EQ(int(std::floor(v)), 0x30);
  EXPECT_GT(v - std::floor(v), 0.0);
  EXPECT_LT(v - std::floor(v), 0.25);
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 5);
  EXPECT_EQ(rig.gui->use_last_band(true).get_father(), &rig.gui->use_main_bg_split());
  EXPECT_EQ(rig.gui->use_last_band(false).get_father(), nullptr);
  bool repainted = false;
  // Other zones may be redrawn as well; one of them has to be exactly the last band.
  for (const direzi::Rect& z : rig.zones) repainted |= z == direzi::Rect(0, 300, 500, 422);
  EXPECT_TRUE(repainted);
  // The host clears the bit: the switch goes off and the band empties again.
  rig.gui->set_param(0, float(0x10) / 256, 1);
  EXPECT_LT(rig.gui->use_misc().use_dual_delay_ctrl().get_val(), 0.5);
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 4);
  EXPECT_EQ(rig.gui->use_last_band(false).get_father(), &rig.gui->use_main_bg_split());
}

TEST(TapfellowsGuiEd2, PresetButtonsFormAFourColumnGridAndBrightenOverTwelveFrames) {
  Rig rig;
  GuiMisc& misc = rig.gui->use_misc();
  // Twelve frames share five pictures: frame k shows picture offsets[k]. Button 5, at (21, 31),
  // shows pb_16_3 in frame 6 and pb_16_4 from frame 7 to the last.
  const int offsets[12] = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4};
  for (int i = 0; i < 8; ++i) {
    direzi::PushButton& b = misc.use_preset_button(i);
    EXPECT_EQ(b.get_rel_coord(), direzi::Coord2D(5 + 16 * (i % 4), 15 + 16 * (i / 4))) << i;
    for (int k = 0; k < 12; ++k) {
      const std::string name = "pb_" + std::to_string(11 + i) + "_" + std::to_string(offsets[k]);
      EXPECT_TRUE(same_pic(b.use_button_pic(k), rig.gui->get_pic(name.c_str()))) << i << " frame " << k;
    }
  }
  // The bank buttons follow the slots.
  EXPECT_EQ(misc.use_preset_button(8).get_rel_coord(), direzi::Coord2D(163, 16));
  EXPECT_EQ(misc.use_preset_button(9).get_rel_coord(), direzi::Coord2D(192, 16));
}

TEST(TapfellowsGuiEd2, WaveformPositionsShowTheirGridPictures) {
  Rig rig;
  // Tap 1's time has an LFO: its editor's waveform switch.
  NumericParamMgr* mgr = nullptr;
  // Activating the control selects its parameter, and get_selected() then returns the manager
  // whose waveform switch is examined.
  rig.ctrl(7)->activate();
  mgr = rig.gui->use_gui_param().get_selected();
  ASSERT_NE(mgr, nullptr);
  const direzi::Switch& wf = mgr->use_wf_switch();
  ASSERT_EQ(wf.get_nbr_buttons(), 10);
  struct Case {
    int waveform;
    const char* pic_0;
    int col, row;
  };
  // The waveform's number is not its place in the grid; the picture's number is, as 5 * row + col.
  // Waveform 8 has sw_04_9, column 4 of row 1, hence a hot point of (-72, -15).
  for (const Case& c : {Case{7, "sw_04_3", 3, 0}, Case{3, "sw_04_5", 0, 1}, Case{0, "sw_04_0", 0, 0},
                        Case{8, "sw_04_9", 4, 1}}) {
    EXPECT_TRUE(same_pic(wf.use_button_pic(c.waveform), rig.gui->get_pic(c.pic_0))) << c.waveform;
    EXPECT_EQ(wf.use_button_pic(c.waveform).get_hot(), direzi::Coord2D(-18 * c.col, -15 * c.row)) << c.waveform;
  }
  // The filter type's keys: low-pass lower left, high-pass upper left, resonator upper right.
  const auto& filt = dynamic_cast<const direzi::Switch&>(rig.gui->use_line(0).use_ctrl(GuiDelayLine::FILT_TYPE));
  EXPECT_EQ(filt.use_button_pic(0).get_hot(), direzi::Coord2D(0, -18));
  EXPECT_EQ(filt.use_button_pic(2).get_hot(), direzi::Coord2D(-27, 0));
}

TEST(TapfellowsGuiEd2, SelectingAParameterWithoutLfoRepaintsTheEmptyLfoArea) {
  Rig rig;
  // Drops the redraws requested while the rig was built, so that the zone found below comes from
  // the selection.
  rig.zones.clear();
  rig.ctrl(55)->activate();  // line 1's level: no LFO
  bool lfo_area = false;
  for (const direzi::Rect& z : rig.zones) lfo_area |= z == direzi::Rect(165, 242, 408, 300);
  EXPECT_TRUE(lfo_area);
}

TEST(TapfellowsGuiEd2, SetTempoWaitsForTheIdleTick) {
  Rig rig(1.0);
  GuiMisc& misc = rig.gui->use_misc();
  ASSERT_FALSE(misc.is_tempo_spin_shown());
  rig.dsp_host.can_tempo = 0.0;
  rig.gui->set_tempo(100.0f);
  // Neither the changed host answer nor the new tempo touches the controls by itself; the spin
  // appears with the idle() that follows.
  EXPECT_FALSE(misc.is_tempo_spin_shown());
  rig.gui->idle();
  EXPECT_TRUE(misc.is_tempo_spin_shown());
}

// The idle ticks with a changing host tempo and the host's value changes
// allocate nothing once the editor is open.
TEST(TapfellowsGuiEd2, EditorTicksAllocateNothing) {
  Rig rig;
  rig.gui->set_tempo(120.0f);
  rig.gui->idle();
  rig.gui->set_param(56, 0.25f, 1);
  // The tempo, idle and parameter calls have each run once before the counter exists, so what they
  // allocate on first use is not counted.
  zolt::test::AllocCounter counter;
  for (int k = 0; k < 10; ++k) {
    rig.gui->idle();
    // The tempo alternates, so from the second turn on each call brings a new value for the next
    // idle() to handle. The parameter starts from 0.25 and changes on every turn; repeated equal
    // values could skip the work being measured.
    rig.gui->set_tempo(k % 2 == 0 ? 120.0f : 90.0f);
    rig.gui->idle();
    rig.gui->set_param(56, k % 2 == 0 ? 0.75f : 0.25f, 1);
  }
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace

TEST(TapfellowsGuiEd2, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  Rig rig;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}
