// The editor's skin set-up and layout on the generated skin: the picture table, the knob kinds
// with their rings and click zones, the hit tests that replace boxes, the start-up picture and
// the positions of the layout.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "grindace/gui/GuiConstants.h"
#include "grindace/gui/GuiSetup.h"
#include "GuiTestRig.h"
#include "direzi/MouseClick.h"
#include "direzi/PicLayer.h"
#include "direzi/PotInterp.h"
#include "direzi/PushButton.h"
#include "direzi/SideClick.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"
#include "sys/sys_mac/VarMac.h"

namespace {

using direzi::Coord2D;

// One GuiSetup, loaded on first use, serves these tests. It is handed out const so that no test
// can change the pictures another one reads.
const GuiSetup& skin() { return grindace_test::loaded_skin(); }

// The click's box is one pixel, its right and bottom edges exclusive, so only (x, y) itself is
// under test.
direzi::MouseClick dbl_click(int x, int y) {
  return direzi::MouseClick(direzi::Rect(x, y, x + 1, y + 1), Coord2D(x, y), direzi::MouseMessage::MouseState_MAIN,
                            direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_MAIN);
}

}  // namespace

TEST(GuiSetup, LoadsTheSkinsPicturesInTheirOrderWithTheirHotPoints) {
  struct Case {
    const char* name;
    int index;
  };
  // The indices are pinned because code may address a run by its first index plus an offset:
  // dial00 at 254 puts dial96 at 254 + 96 = 350. A picture inserted into the table shifts every
  // index after it.
  for (const Case& c : {Case{"bkg", 0}, Case{"dial00", 254}, Case{"dial96", 350}, Case{"pldist_101", 1060},
                        Case{"screen_mask", 924}, Case{"predisto_sel00", 1424}, Case{"tl_02_0", 1448},
                        Case{"tl_02_1", 1449}}) {
    EXPECT_EQ(skin().get_pic_index(c.name), c.index) << c.name;
    EXPECT_NE(skin().get_pic(long(c.index)).get_data(), nullptr) << c.name;
  }
  EXPECT_EQ(skin().get_pic("tl_02_0").get_hot(), Coord2D(3, 3));
  EXPECT_EQ(skin().get_pic("spdist_d1").get_hot(), Coord2D(0, -15));
  EXPECT_EQ(skin().get_pic("dial00").get_hot(), Coord2D(0, 0));
  EXPECT_NE(skin().get_font(GuiConstants::DEFAULT_FONT), nullptr);
}

// A name that was not loaded is refused with the name, not read at index -1.
TEST(GuiSetup, AnUnknownPictureNameThrowsWithTheName) {
  // A plain try is used since the text of the exception is checked too. FAIL() leaves the test if
  // get_pic returns.
  try {
    skin().get_pic("dial97");
    FAIL() << "no throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("dial97"), std::string::npos) << e.what();
  }
  // A null name must end in the same exception type as an unknown one, not in a read through the
  // pointer.
  EXPECT_THROW(skin().get_pic(static_cast<const char*>(nullptr)), std::invalid_argument);
}

// A bundle that lacks one picture: the load stops there with -1.
TEST(GuiSetup, ABundleLackingOnePictureFailsTheLoad) {
  // Called for its side effect: the shared skin is loaded before the path is saved, so the path
  // put back at the end is the one in force after that load. The plugin path is state of the whole
  // process, which later tests read.
  grindace_test::loaded_skin();
  const std::string saved = sys::VarMac::use_instance().get_plugin_path();
  const std::string dir = zolt::test::make_temp_dir("apic2");
  DIR* d = ::opendir(GRINDACE_SKIN_DIR);
  ASSERT_NE(d, nullptr);
  for (dirent* e = ::readdir(d); e != nullptr; e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == ".." || n == "vudyn07.apic") continue;
    // Links give a folder equal to the skin's but for one file, without copying or touching the
    // skin itself.
    ASSERT_EQ(::symlink((std::string(GRINDACE_SKIN_DIR) + "/" + n).c_str(), (dir + "/" + n).c_str()), 0) << n;
  }
  ::closedir(d);
  ASSERT_TRUE(zolt::test::use_skin_bundle("GrindaceLacking.component", dir.c_str()));
  GuiSetup lacking;
  EXPECT_EQ(lacking.load_rsc(), -1);
  // The missing picture's slot is 1226 + 7 = 1233, so 1232 and 1234 are its neighbours. The empty
  // slot after it shows that the load stopped there and did not just skip one file.
  EXPECT_EQ(lacking.get_pic(1226L + 6).get_data() != nullptr, true) << "the pictures before it loaded";
  EXPECT_EQ(lacking.get_pic(1226L + 8).get_data(), nullptr) << "none after it";
  sys::VarMac::use_instance().set_plugin_path(saved);
}

// Each kind's ring: frames, box, offset, and every zone moves the knob to the zone's value.
TEST(GuiSetup, EveryClickZoneOfEveryRingMovesItsKnobToItsValue) {
  int zones_seen = 0;
  for (int t = 0; t < GuiSetup::POT_NBR_ELT; ++t) {
    const auto type = GuiSetup::PotType(t);
    const GuiSetup::PotInfo& info = GuiSetup::_pot_info_arr[t];
    direzi::PotInterp pot;
    // Both controls are new for each kind, so a ring that setup_pot leaves alone can be compared
    // with a default one.
    direzi::SideClick sel;
    const bool has = skin().setup_pot(pot, sel, type);
    EXPECT_EQ(has, skin().has_select_ctrl(type)) << t;
    EXPECT_EQ(pot.get_box(), direzi::Rect(0, 0, info._w, info._h)) << t;
    EXPECT_EQ(pot.get_top_layer_nbr_pic(), 3) << t;
    EXPECT_EQ(pot.get_cur_top_layer_pic(), 0) << t;
    if (!has) {
      EXPECT_EQ(sel.get_box(), direzi::SideClick().get_box()) << "ring left untouched " << t;
      continue;
    }
    EXPECT_EQ(sel.get_box(), direzi::Rect(0, 0, info._sel_w, info._sel_h)) << t;
    EXPECT_EQ(skin().get_select_offset(type), Coord2D(info._sel_x, info._sel_y)) << t;
    // The table holds the zones of all kinds in one list, so each pass picks out its own by _kind.
    for (const GrindaceSkinZone& z : GRINDACE_SKIN_ZONES) {
      if (z._kind != t) continue;
      ++zones_seen;
      // Start away from the target, then double-click the zone's last inside pixel.
      pot.set_val_auto(z._value > 0.5 ? 0.0 : 1.0, 0);
      direzi::MouseClick click = dbl_click(z._x2 - 1, z._y2 - 1);
      // The click goes to the ring but the value is read from the knob, which also proves that
      // setup_pot connected the two.
      sel.send_message(click);
      EXPECT_NEAR(pot.get_val(), z._value, 1e-9) << "kind " << t << " zone at " << z._x1 << "," << z._y1;
    }
    // Just outside the last zone's right edge no zone answers (the zones never touch there).
    pot.set_val_auto(0.123, 0);
    // The box runs from 0 to _sel_w and _sel_h exclusive, so this point is the first one past its
    // corner.
    direzi::MouseClick outside = dbl_click(info._sel_w, info._sel_h);
    sel.send_message(outside);
    EXPECT_DOUBLE_EQ(pot.get_val(), 0.123) << t;
  }
  // The loop above checks nothing for a zone whose _kind matches no ringed kind. This count makes
  // such a zone fail the test.
  EXPECT_EQ(zones_seen, int(sizeof GRINDACE_SKIN_ZONES / sizeof GRINDACE_SKIN_ZONES[0]));
}

// The checkers that replace boxes, read through the dressed controls.
TEST(GuiSetup, CustomHitTestsReplaceTheBoxes) {
  direzi::PotInterp fader, bias, vu;
  skin().setup_pot(fader, GuiSetup::POT_MIXER);
  skin().setup_pot(bias, GuiSetup::POT_BIAS);
  skin().setup_pot(vu, GuiSetup::POT_VU);
  // The display's checker is attached by hand here, whereas setup_pot dresses the three knobs.
  direzi::ControlInterface display;
  display.set_box(direzi::Rect(0, 0, 386, 122));
  display.set_custom_checker(GuiSetup_grindac_ctrl_custom_checker);
  struct Case {
    direzi::ControlInterface* ctrl;
    int x, y;
    bool hit;
  };
  // The points come in pairs around an edge: the fader misses at x = 34 and hits at 35, and hits
  // at (77, 87) but misses at (78, 88). The display's box starts at y = 0, yet rows up to 17 miss
  // and 18 hits; (385, 121) is the last pixel of its 386 x 122 box.
  for (const Case& c : {Case{&fader, 35, 37, true}, Case{&fader, 34, 37, false}, Case{&fader, 78, 88, false},
                        Case{&fader, 77, 87, true}, Case{&fader, 0, 0, false}, Case{&bias, 3, 5, false},
                        Case{&bias, 4, 5, true}, Case{&bias, 40, 20, false}, Case{&display, 0, 17, false},
                        Case{&display, 0, 18, true}, Case{&display, 385, 121, true}, Case{&vu, 1, 1, false}}) {
    EXPECT_EQ(c.ctrl->check_point(Coord2D(c.x, c.y)), c.hit) << c.x << "," << c.y;
  }
}

TEST(GuiSetup, StartUpPictureFollowsTheUpTimeSeconds) {
  // The seconds are cut to a whole number and wrapped at 20: 1234.9 gives 1234, and 1234 mod 20 =
  // 14. A negative time gives picture 00, not a wrapped 17.
  for (const auto& [t, name] : std::vector<std::pair<double, const char*>>{
           {1234.9, "screen14"}, {0.0, "screen00"}, {19.99, "screen19"}, {20.0, "screen00"}, {-3.0, "screen00"}}) {
    EXPECT_EQ(skin().get_startup_pic_index(t), skin().get_pic_index(name)) << t;
  }
}

TEST(GuiSetup, OtherWidgetsTakeTheirRuns) {
  direzi::PicLayer pl;
  skin().setup_pl_disto(pl);
  // Three runs laid end to end: 000 to 037 is 38 pictures, 101 to 137 and 201 to 237 are 37 each,
  // and 38 + 37 + 37 = 112. The later runs start at 01, so layer 38 is pldist_101 and layer 75 is
  // pldist_201.
  ASSERT_EQ(pl.get_nbr_pic(), 112);
  for (const auto& [layer, name] : std::vector<std::pair<int, const char*>>{
           {0, "pldist_000"}, {37, "pldist_037"}, {38, "pldist_101"}, {75, "pldist_201"}, {111, "pldist_237"}}) {
    // Equal data pointers mean the layer shows the skin's own pixels, not merely similar ones.
    EXPECT_EQ(pl.use_pic(layer).get_data(), skin().get_pic(name).get_data()) << layer;
  }
  EXPECT_FALSE(pl.check_point(Coord2D(1, 1)));
  direzi::PushButton ok;
  skin().setup_pb_load_success(ok);
  ASSERT_EQ(ok.get_nbr_button_frames(), 10);
  const void* a = skin().get_pic("spotmall00").get_data();
  const void* b = skin().get_pic("spotmall01").get_data();
  // Frames with bit 1 of k set take the second picture: 2, 3, 6 and 7. Frames 8 and 9 lack that
  // bit and take the first.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(ok.use_button_pic(k).get_data(), (k == 2 || k == 3 || k == 6 || k == 7) ? b : a) << k;
}

TEST(GuiConstants, PositionsOfTheLayout) {
  using G = GuiConstants;
  struct Band {
    long band;
    Coord2D pos;
  };
  // The steps between bands are 133, 134 and 133 pixels, so a position can't be had by multiplying
  // one whole step.
  for (const Band& c : {Band{0, {159, 274}}, Band{1, {292, 274}}, Band{2, {426, 274}}, Band{3, {559, 274}}}) {
    EXPECT_EQ(G::get_misc_ctrl_band_pos(G::MISC_CTRL_BAND_VU, c.band), c.pos) << c.band;
  }
  // 267 is the offset of band 2 from band 0 in the row above, 426 - 159, applied here to a row
  // that starts at 179.
  EXPECT_EQ(G::get_misc_ctrl_band_pos(G::MISC_CTRL_BAND_FAMILY_2, 2), Coord2D(179 + 267, 437));
  struct Param {
    long index;
    Coord2D pos;
  };
  // Parameter 99 is placed at (-100, -100), outside the window, while parameter 0 gets its corner
  // (0, 0).
  for (const Param& c : {Param{86, {590, 437}}, Param{99, {-100, -100}}, Param{0, {0, 0}}, Param{13, {231, 256}},
                         Param{68, {416, 376}}, Param{77, {385, 497}}, Param{45, {187, 523}}}) {
    EXPECT_EQ(G::get_param_ctrl_pos(c.index), c.pos) << c.index;
  }
  EXPECT_EQ(G::get_hidden_param_ctr_pos(5), Coord2D(0, 0));
  EXPECT_EQ(G::get_hidden_param_ctr_pos(4), Coord2D(616, 52));
  EXPECT_EQ(G::get_misc_ctrl_pos(G::MISC_CTRL_MAIN_REFLECT), Coord2D(183, 57));
  // Adding to an enumerator yields an integer, hence the cast back. The sum relies on the preset
  // enumerators being consecutive.
  EXPECT_EQ(G::get_misc_ctrl_pos(GuiConstants::MiscCtrl(G::MISC_CTRL_PRESET_0 + 5)), Coord2D(629, 114));
  EXPECT_EQ(G::get_misc_tb_size(G::MISC_TB_PARAM_UNIT), direzi::Rect(0, 0, 25, 12));
  EXPECT_EQ(G::get_misc_tb_pos(G::MISC_TB_TEMPO), Coord2D(124, 75));
  // The Window rig takes its window and view size from these two totals.
  EXPECT_EQ(G::W_TOTAL, 736);
  EXPECT_EQ(G::H_TOTAL, 617);
}
