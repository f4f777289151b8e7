// The editor's preset manager and the browser pane on the instrument opened from its bundle: the
// GUI bank, the factory bank, the pane's controls in a window and loads reaching the DSP.

#include "direzi/ControlInterface.h"
#include "../../lib/direzi/widgets/WidgetWindow.h"
#include "../synquell_presets/PresetTestPrograms.h"
#include "SynqUnit.h"
#include "rezi/MetaPLoader.h"
#include "rezi/ZwpbFileOp.h"
#include "support/Numbered.h"
#include "support/TempHome.h"
#include "synquell/FBTessalyBkg.h"
#include <FbtPresetMgr.h>
#include <GuiPaneBrowser.h>
#include <GuiPaneLayout.h>
#include <GuiPresets.h>
#include <TextBoxMulti.h>
#include "sys/sys_mac/PersistentKeyList.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace preset_test;
using synqtest::SynqUnit;

namespace {

class PresetsEditor : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    unit = std::make_unique<SynqUnit>();
    ASSERT_EQ(unit->init(), 0);
  }
  // The pane's controls leave the window first; the editor goes before them.
  void TearDown() override {
    if (layout != nullptr) {
      ctrls.erase(cgi());
    }
    if (unit != nullptr) {
      unit->gui().close();
    }
    unit.reset();
    if (editor_win != nullptr) {
      editor_win->release();
    }
    pane.reset();
    layout.reset();
    WidgetWindow::TearDown();
  }
  FBTessalyGui& gui() { return unit->gui(); }
  // The editor open in a window of its own beside the test window: it runs the editor's timers.
  void open_editor() {
    editor_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(800, 600, 965, 565), 0, 2,
                                                                                 NO);
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 965, 565));
    editor_win->contentView()->addSubview(view);
    view->release();
    ASSERT_EQ(gui().open(view), 0);
  }
  FbtPresetMgr& preset_mgr() { return gui().use_preset_mgr(); }

  // A browser pane on the editor's browser manager, its control group in the test window.
  void build_pane() {
    layout = std::make_unique<GuiPaneLayout>();
    layout->init(gui());
    layout->build();
    pane = std::make_unique<GuiPaneBrowser>();
    ASSERT_EQ(pane->init(gui()), 0);
    ctrls.push_back(cgi());
    ASSERT_EQ(pane->build(*layout), 0);
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
  }
  // Audio blocks, and the main event loop on the window's clock (the plug-in's idle timer).
  void run_a_while() {
    ASSERT_EQ(unit->render(4096, 512, false), 0);
    pump_for(0.1, 0.011);
  }
  direzi::CtrlGroupItem& cgi() { return layout->use_cgi(GuiPaneLayout::CgiType_BROWSER); }

  std::unique_ptr<SynqUnit> unit;
  std::unique_ptr<GuiPaneLayout> layout;
  std::unique_ptr<GuiPaneBrowser> pane;
  NSWindow* editor_win = nullptr;
};

TEST_F(PresetsEditor, GuiBankFollowsTheDspBankAsFarAsBothHoldPrograms) {
  FbtPresetMgr& m = preset_mgr();
  ASSERT_TRUE(m.is_initialised());
  rezi::BankManager& bank = m.use_bank();
  ASSERT_EQ(bank.get_nbr_prog(), 12);
  for (int i = 0; i < 12; ++i) {
    bank[i].set_name(zolt::test::numbered("keep", i).c_str());
    bank[i].set_flags(i);
  }
  struct Case {
    int nbr;
    int copied;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{16, 12}}) {
    rezi::BankManager dsp_bank(c.nbr);
    for (int i = 0; i < c.nbr; ++i) {
      dsp_bank[i] = make_prog(zolt::test::numbered("D", c.nbr) + zolt::test::numbered("-", i), 0.5f, i);
    }
    m.set_bank_from_dsp(dsp_bank);
    for (int i = 0; i < 12; ++i) {
      const std::string name = bank[i].get_name();
      if (i < c.copied) {
        EXPECT_EQ(name, zolt::test::numbered("D", c.nbr) + zolt::test::numbered("-", i)) << c.nbr;
      } else {
        EXPECT_NE(name.rfind(zolt::test::numbered("D", c.nbr), 0), 0u) << c.nbr << " " << i;
      }
      EXPECT_EQ(bank[i].get_flags(), i);
    }
  }
}

TEST_F(PresetsEditor, InitLoadsTheFactoryBankByName) {
  FbtPresetMgr m(12);
  rezi::BankManager one(1);
  m.set_bank_from_dsp(one);  // before init: no programs yet, nothing copied
  EXPECT_EQ(m.use_bank().get_nbr_prog(), 0);
  EXPECT_EQ(m.init(gui(), nullptr), 0);
  EXPECT_EQ(m.use_bank().get_nbr_prog(), 12);
  EXPECT_EQ(m.init(gui(), "no_such_bank"), -1);
  EXPECT_EQ(m.init(gui(), "default_preset_bank"), 0);
  EXPECT_STREQ(m.use_bank()[0].get_name(), preset_mgr().use_bank()[0].get_name());
  m.restore();
}

TEST_F(PresetsEditor, RestoreStoresTheBrowserRootOnce) {
  FbtPresetMgr m(12);
  ASSERT_EQ(m.init(gui(), nullptr), 0);
  const std::string node = unit->dsp().get_pref_path();
  m.use_browser_mgr().set_root_no_rescan("/first");
  m.restore();
  sys::PersistentKeyList keys(node, true);
  std::string value;
  ASSERT_EQ(keys.get_key("browser_path", value), 0);
  EXPECT_EQ(value, "/first");
  m.use_browser_mgr().set_root_no_rescan("/second");
  m.restore();
  ASSERT_EQ(keys.get_key("browser_path", value), 0);
  EXPECT_EQ(value, "/first");
}

TEST_F(PresetsEditor, PaneHoldsTheExpertControlsOnlyInExpertMode) {
  build_pane();
  direzi::ControlInterface* const expert_arr[] = {&pane->use_load_button(),     &pane->use_filter_switch(0),
                                                  &pane->use_filter_switch(1), &pane->use_filter_switch(2),
                                                  &pane->use_filter_switch(3), &pane->use_save_button()};
  for (direzi::ControlInterface* c : expert_arr) {
    EXPECT_LT(cgi().find_ctrl(*c), 0);
  }
  const int others = cgi().get_nbr_controls();
  EXPECT_EQ(cgi().find_ctrl(pane->use_autoscan_button()), 2);  // after the tree view's two
  EXPECT_EQ(cgi().find_ctrl(pane->use_name_tb()), others - 1);
  EXPECT_EQ(pane->use_save_as_button().get_rel_coord(), direzi::Coord2D(485, 201));
  EXPECT_EQ(pane->use_filter_switch(3).get_rel_coord(), direzi::Coord2D(473, 274));
  EXPECT_EQ(pane->use_notes_tbm().use_line(4).get_rel_coord(), direzi::Coord2D(452, 327 + 48));

  pane->set_ui_level_expert(true);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cgi().find_ctrl(*expert_arr[i]), others + i);
  }
  pane->set_ui_level_expert(false);
  EXPECT_EQ(cgi().get_nbr_controls(), others);
}

// Until a line of the tree is clicked, the name, author and notes boxes say that nothing is
// selected; a click on a folder empties them.
TEST_F(PresetsEditor, InfoBoxesSayNothingIsSelectedUntilALineIsClicked) {
  const std::string dir = zolt::test::make_temp_dir("editor_info");
  rezi::BankManager file_bank(12);
  for (int i = 0; i < 12; ++i) {
    file_bank[i] = make_prog(zolt::test::numbered("F", i), 0.25f, 700 + i);
  }
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank((dir + "/mine.fbt").c_str(), file_bank), 0);
  preset_mgr().use_browser_mgr().set_root_no_rescan(dir);
  build_pane();
  open();
  TextBoxMulti& notes = pane->use_notes_tbm();
  auto texts = [&] {
    std::vector<std::string> t = {pane->use_name_tb().get_text(), pane->use_author_tb().get_text()};
    for (int i = 0; i < notes.get_nbr_lines(); ++i) t.push_back(notes.use_line(i).get_text());
    return t;
  };
  const std::vector<std::string> idle = {"No preset selected", "-", "-", "", "", "", ""};
  EXPECT_EQ(texts(), idle);
  move_to(68 + 12 + 3, 36 + 5);  // the root folder's line
  press();
  release();
  EXPECT_EQ(texts(), std::vector<std::string>(7, ""));
}

TEST_F(PresetsEditor, ClickOnABankLineLoadsItIntoTheDsp) {
  const std::string dir = zolt::test::make_temp_dir("editor_banks");
  rezi::BankManager file_bank(12);
  for (int i = 0; i < 12; ++i) {
    file_bank[i] = make_prog(zolt::test::numbered("F", i), 0.25f, 700 + i, 0, dir + "/x.wav");
  }
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank((dir + "/mine.fbt").c_str(), file_bank), 0);
  preset_mgr().use_browser_mgr().set_root_no_rescan(dir);  // a stored root wins over the plug-in folder
  build_pane();
  open();
  open_editor();
  EXPECT_EQ(preset_mgr().use_browser_mgr().get_root(), dir);
  direzi::TreeView& tv = pane->use_tree_view();
  ASSERT_EQ(tv.get_list_len(), 2);
  EXPECT_EQ(tv.use_node_from_list_pos(1).get_text(), "mine");

  // The open editor is in expert mode, where a single click only selects: a double click loads.
  ASSERT_TRUE(gui().is_ui_level_expert());
  move_to(68 + 12 + 3, 36 + 14 + 5);
  press();
  release();
  press(2);
  release();
  pump_for(0.3, 0.05);  // a glide of no time ends at its first step
  EXPECT_EQ(unit->dsp().get_program_name(), "F0");
  EXPECT_FLOAT_EQ(float(unit->dsp().get_param_ref(100).get_val_norm()), 0.25f);
  EXPECT_STREQ(preset_mgr().use_bank()[11].get_name(), "F11");

  // The sample paths of the loaded bank show relative to its folder.
  std::string path = dir + "/x.wav";
  pane->tweak_spl_path_for_display(path);
  EXPECT_EQ(path, "[PRESET]/x.wav");
}

TEST_F(PresetsEditor, PresetSectionNameBoxIsEditableAndCentred) {
  GuiPresets section;
  section.set_gui(gui());
  direzi::TextBox tb;
  section.init_tb_preset_name(tb);
  EXPECT_EQ(tb.get_justification(), direzi::TextFrame::Justification_CENTER);
  EXPECT_EQ(tb.get_frame_size(), direzi::Coord2D(112, 10));
  EXPECT_EQ(tb.get_legend(), "Preset Name :");
  EXPECT_EQ(section.build(), 0);
}

TEST_F(PresetsEditor, PaneControlsAnswerAtTheirPlaces) {
  const std::string dir = zolt::test::make_temp_dir("pane_hits");
  preset_mgr().use_browser_mgr().set_root_no_rescan(dir);
  build_pane();
  pane->set_ui_level_expert(true);
  open();
  const auto click = [this](int x, int y) {
    move_to(x, y);
    press();
    release();
  };
  PresetStLdFilter& filter = preset_mgr().use_browser_mgr().use_stld_filter();
  struct Switch {
    int x, y;
    long flag;
  };
  for (const Switch& sw : {Switch{476, 255, 0x87FF}, Switch{476, 266, 0x2000}, Switch{476, 288, 0x1000},
                           Switch{476, 277, 0x4000}}) {
    filter.set_exclusion_filter(0);
    click(sw.x, sw.y);
    EXPECT_EQ(filter.get_exclusion_filter(), sw.flag) << sw.y;
  }
  // The root box and save as open their panels (cancelled here).
  click(200, 22);
  click(500, 206);
  const auto panels = platform::cocoa::take_panel_runs();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0].title, "Select the root directory:");
  EXPECT_EQ(panels[1].title, "Save preset bank");
  // Refresh sees a bank written since.
  rezi::BankManager bank(12);
  for (int i = 0; i < 12; ++i) {
    bank[i] = make_prog(zolt::test::numbered("N", i), 0.4f, i);
  }
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank((dir + "/new.fbt").c_str(), bank), 0);
  EXPECT_EQ(pane->use_tree_view().get_list_len(), 1);
  click(53, 90);
  ASSERT_EQ(pane->use_tree_view().get_list_len(), 2);
  // With the bank selected (a single click in expert mode), load puts it into the GUI bank and
  // leaves the current program.
  move_to(68 + 12 + 3, 36 + 14 + 5);
  press();
  release();
  EXPECT_STRNE(preset_mgr().use_bank()[0].get_name(), "N0");
  const std::string cur_name = unit->dsp().get_program_name();
  filter.set_exclusion_filter(0);  // a part transfer would keep the names
  click(460, 206);
  EXPECT_STREQ(preset_mgr().use_bank()[0].get_name(), "N0");
  // Autoscan hands the root to the loader; save asks before it overwrites the selected bank.
  click(52, 160);
  run_a_while();
  const auto* loader = dynamic_cast<const rezi::MetaPLoader*>(unit->dsp().use_metapatch_loader_req());
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->use_map().size(), 1u);
  platform::cocoa::take_alert_runs();
  platform::cocoa::push_alert_answer({"No", nullptr});
  click(535, 206);
  const auto alerts = platform::cocoa::take_alert_runs();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Overwrite File?");
  EXPECT_EQ(unit->dsp().get_program_name(), cur_name);
}

TEST_F(PresetsEditor, AutoscanAsksTheLoaderToScanTheRootAndAnEmptyRootScansNothing) {
  const std::string dir = zolt::test::make_temp_dir("autoscan");
  rezi::BankManager bank(12);
  for (int i = 0; i < 12; ++i) {
    bank[i] = make_prog(zolt::test::numbered("A", i), 0.3f, 10 + i);
  }
  for (const char* name : {"/one.fbt", "/two.fbt"}) {
    ASSERT_EQ(rezi::ZwpbFileOp::save_bank((dir + name).c_str(), bank), 0);
  }
  preset_mgr().use_browser_mgr().set_root_no_rescan("");
  build_pane();
  const auto* loader = dynamic_cast<const rezi::MetaPLoader*>(unit->dsp().use_metapatch_loader_req());
  ASSERT_NE(loader, nullptr);
  struct Case {
    std::string root;
    std::size_t nbr;
  };
  platform::cocoa::take_alert_runs();
  for (const Case& c : {Case{"", 0}, Case{dir, 2}}) {
    preset_mgr().use_browser_mgr().set_root_no_rescan(c.root);
    pane->use_autoscan_button().send_custom_event(0, nullptr);
    run_a_while();
    EXPECT_EQ(loader->use_map().size(), c.nbr) << c.root;
  }
  // The editor shows the outcome of the one scan.
  const auto alerts = platform::cocoa::take_alert_runs();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Mapping done");
  EXPECT_EQ(alerts[0].message, "2 meta patches mapped.");
}

}  // namespace
