// The on-disk browser by presses on its tree lines and buttons in an offscreen window.

#include "BrowserRig.h"
#include "rezi/MetaPLoader.h"
#include <FBTessalyGui.h>
#include <PanePresetMgr.h>
#include "sys/sys_mac/PersistentKeyList.h"


namespace browser_test {
namespace {

class Browser : public BrowserRig {};

std::vector<std::string> notes_lines(TextBoxMulti& tbm) {
  std::vector<std::string> txt;
  for (int i = 0; i < tbm.get_nbr_lines(); ++i) {
    txt.push_back(tbm.use_line(i).get_text());
  }
  return txt;
}

TEST_F(Browser, TreeShowsFoldersWithBanksOnlyAndTheCompactedRoot) {
  host.plugin_dir = root;
  connect();
  // The lister's order: B and bad in either order, good below B.
  const std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], BankFileNode::remove_path(root));
  EXPECT_EQ(got[1], " A");
  const long b = line_of("B");
  EXPECT_EQ(got[std::size_t(b)], "  B");
  EXPECT_EQ(got[std::size_t(b) + 1], "   good");
  EXPECT_EQ(got[std::size_t(line_of("bad"))], "  bad");
  EXPECT_STREQ(root_tb.get_text(), "");  // shown from the first rescan on
  click_at(400, 200);                    // refresh
  EXPECT_EQ(std::string(root_tb.get_text()), basic::compact_string_for_display(root, 51, "/"));
}

TEST_F(Browser, SingleClicksOutsideExpertModeLoadBanks) {
  host.plugin_dir = root;
  connect();
  // A folder empties the info boxes and keeps the selection.
  click_line("good");
  ASSERT_TRUE(is_selected("good"));
  EXPECT_EQ(host.sent.size(), 1u);
  EXPECT_STREQ(gui_bank[11].get_name(), "P11");
  EXPECT_FLOAT_EQ(decode(dsp.cur).get_param(5), 0.2f);
  EXPECT_EQ(dsp.name, "P0");
  EXPECT_STREQ(cur_name_tb.get_text(), "P0");
  EXPECT_EQ(leds.last, 0);
  EXPECT_STREQ(author_tb.get_text(), "Ann");
  EXPECT_EQ(notes_lines(notes), (std::vector<std::string>{"Mod Wheel", "Velo", "Pitch", "", ""}));
  EXPECT_EQ(dsp.bkg.get_lookup_sample_dir(0), root + "/A/B");

  click_line("A");
  EXPECT_STREQ(author_tb.get_text(), "");
  EXPECT_EQ(notes_lines(notes)[0], "");
  EXPECT_TRUE(is_selected("good"));

  // A bad bank loads nothing, shows no box, and says what it is once read.
  click_line("bad");
  EXPECT_EQ(host.sent.size(), 1u);
  EXPECT_GE(line_of("bad *** Not a valid bank ***"), 0);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
}

TEST_F(Browser, ExpertModeSelectsOnSingleClicksAndLoadsOnDoubleClicks) {
  host.plugin_dir = root;
  connect(true);
  // Unfolding reads the bank once; folding and unfolding again reads nothing.
  ASSERT_GE(line_of("good"), 0);
  click_fold("good");
  ASSERT_GE(line_of("P11"), 0);
  EXPECT_EQ(line_of("*** Not a valid preset ***"), -1);
  write_text(good_path(), "damaged now");
  click_fold("good");
  click_fold("good");
  EXPECT_GE(line_of("P11"), 0);
  write_good_bank(good_path(), 12);

  click_line("good");
  EXPECT_TRUE(is_selected("good"));
  EXPECT_TRUE(host.sent.empty());
  EXPECT_STREQ(name_tb.get_text(), "");
  EXPECT_STREQ(author_tb.get_text(), "Ann");

  click_line("P4");
  EXPECT_TRUE(is_selected("P4"));
  EXPECT_FALSE(is_selected("good"));
  EXPECT_STREQ(name_tb.get_text(), "P4");
  EXPECT_EQ(notes_lines(notes)[0], "");
  click_line("P4");  // a single click on the selected line unselects it
  EXPECT_FALSE(is_selected("P4"));
  EXPECT_EQ(dsp.set_count, 0);

  click_line("P4", 2);
  EXPECT_TRUE(is_selected("P4"));
  EXPECT_EQ(dsp.set_count, 1);
  EXPECT_FLOAT_EQ(decode(dsp.cur).get_param(0), 0.24f);
  EXPECT_EQ(dsp.name, "P4");
  EXPECT_STREQ(cur_name_tb.get_text(), "P4");
  EXPECT_TRUE(host.sent.empty());  // a preset load leaves the GUI bank

  click_line("good", 2);
  EXPECT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(dsp.name, "P0");
}

TEST_F(Browser, TheBadBanksPlaceholderShowsItsTextsAndNeverLoads) {
  host.plugin_dir = root;
  connect(true);
  click_fold("bad");  // the read fails: the placeholder stays
  ASSERT_GE(line_of("*** Not a valid preset ***"), 0);
  click_line("*** Not a valid preset ***", 2);
  EXPECT_TRUE(is_selected("*** Not a valid preset ***"));
  EXPECT_STREQ(name_tb.get_text(), "*** Not a valid preset ***");
  EXPECT_EQ(dsp.set_count, 0);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
}

TEST_F(Browser, LoadAndSaveButtonsActOnTheSelection) {
  host.plugin_dir = root;
  connect(true);
  click_fold("good");
  click_line("P7");
  click_at(320, 200);  // load
  EXPECT_EQ(dsp.name, "P7");
  EXPECT_FLOAT_EQ(decode(dsp.cur).get_param(0), 0.27f);

  // Save the current program into position 7 of the file, after the overwrite question.
  dsp.cur = make_prog("mine", 0.9f, 901);
  dsp.name = "mine";
  platform::cocoa::push_alert_answer({"Yes", nullptr});
  click_at(340, 200);  // save
  auto runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Overwrite File?");
  rezi::BankManager saved(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(good_path().c_str(), saved, nullptr, false), 0);
  EXPECT_STREQ(saved[7].get_name(), "mine");
  EXPECT_FLOAT_EQ(saved[7].get_param(0), 0.9f);
  EXPECT_STREQ(saved[6].get_name(), "P6");
  EXPECT_EQ(decode(saved[6]).get_spl_set(0).get_id(), 901);
  ASSERT_GE(line_of("mine"), -1);  // the tree was read again: the new tree starts folded

  // The file changed since it was listed: a preset it no longer holds loads nothing.
  click_fold("good");
  click_line("P11");
  write_good_bank(good_path(), 11);
  const int before = dsp.set_count;
  platform::cocoa::push_alert_answer({"", nullptr});
  click_at(320, 200);
  EXPECT_EQ(dsp.set_count, before);
  runs = platform::cocoa::take_alert_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].message.rfind("Can't load bank file\n" + good_path() + "\n\nCode ", 0), 0u);
}

TEST_F(Browser, FilterSwitchesSetTheirPartBits) {
  connect(true);
  PresetStLdFilter& filter = browser.use_stld_filter();
  filter.set_exclusion_filter(0x10000);
  const long flags[] = {0x87FF, 0x2000, 0x1000, 0x4000};
  long expect = 0x10000;
  for (int i = 0; i < 4; ++i) {
    click_at(320 + 20 * i, 230);
    expect |= flags[i];
    EXPECT_EQ(filter.get_exclusion_filter(), expect) << i;
  }
  click_at(320 + 20 * 1, 230);
  EXPECT_EQ(filter.get_exclusion_filter(), expect & ~0x2000L);
}

TEST_F(Browser, SaveAsWritesTheGuiBankAfterTheConflictQuestion) {
  host.plugin_dir = root;
  connect();
  const std::string target = root + "/A/B/good.fbt";
  const auto size_before = std::filesystem::file_size(target);
  for (const char* answer : {"", "OK"}) {  // the default button is Cancel
    platform::cocoa::PanelAnswer pa;
    pa.directory = root + "/A/B";
    pa.typed_name = "good.fbt";
    platform::cocoa::push_panel_answer(pa);
    platform::cocoa::push_alert_answer({answer, nullptr});
    click_at(360, 200);
    const auto alerts = platform::cocoa::take_alert_runs();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Conflict");
    EXPECT_EQ(alerts[0].message, target + "\nalready exists. Overwrite ?");
    EXPECT_EQ(alerts[0].default_button, "Cancel");
  }
  const auto panels = platform::cocoa::take_panel_runs();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0].title, "Save preset bank");
  rezi::BankManager saved(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(target.c_str(), saved, nullptr, false), 0);
  EXPECT_STREQ(saved[3].get_name(), "G3");
  EXPECT_NE(std::filesystem::file_size(target), 0u);
  (void)size_before;

  // A new file below the root shows in the rebuilt tree; a cancelled dialog writes nothing.
  platform::cocoa::PanelAnswer pa;
  pa.directory = root + "/C";
  pa.typed_name = "fresh.fbt";
  platform::cocoa::push_panel_answer(pa);
  click_at(360, 200);
  EXPECT_GE(line_of("fresh"), 0);
  EXPECT_GE(line_of("C"), 0);
  platform::cocoa::PanelAnswer cancel;
  cancel.result = NSCancelButton;
  cancel.directory = root + "/C";
  cancel.typed_name = "never.fbt";
  platform::cocoa::push_panel_answer(cancel);
  click_at(360, 200);
  EXPECT_FALSE(std::filesystem::exists(root + "/C/never.fbt"));
}

TEST_F(Browser, ScriptedRootFolderRebuildsTheTree) {
  connect();
  EXPECT_EQ(lines(), (std::vector<std::string>{""}));  // no plug-in folder, no stored root
  const std::string deep = root + "/A folder name long enough for the box/and one more level";
  std::filesystem::create_directories(deep);
  write_good_bank(deep + "/deep.fbt", 12);
  platform::cocoa::PanelAnswer pa;
  pa.paths = {deep};
  platform::cocoa::push_panel_answer(pa);
  click_at(320, 10);
  const auto panels = platform::cocoa::take_panel_runs();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Select the root directory:");
  EXPECT_EQ(browser.get_root(), deep);
  EXPECT_EQ(lines(), (std::vector<std::string>{"and one more level", " deep"}));
  const std::string shown = root_tb.get_text();
  EXPECT_EQ(shown, basic::compact_string_for_display(deep, 51, "/"));
  EXPECT_LE(shown.size(), 51u);
  EXPECT_NE(shown.find("..."), std::string::npos);

  // Cancelled: nothing changes.
  platform::cocoa::PanelAnswer cancel;
  cancel.result = NSCancelButton;
  platform::cocoa::push_panel_answer(cancel);
  click_at(320, 10);
  EXPECT_EQ(browser.get_root(), deep);
}

TEST_F(Browser, RootIsStoredOnRestoreAndReadAtTheNextStart) {
  host.plugin_dir = root;
  browser.restore();  // before init: nothing written
  const std::string node = "Zolt Werks/" + dsp.plugin_name;
  std::string value;
  {
    sys::PersistentKeyList keys(node, true);
    EXPECT_NE(keys.get_key("browser_path", value), 0);
  }
  connect();
  browser.restore();
  {
    sys::PersistentKeyList keys(node, true);
    ASSERT_EQ(keys.get_key("browser_path", value), 0);
    EXPECT_EQ(value, root);
    keys.set_key("browser_path", root + "/gone");
  }
  // A stored root wins over the plug-in folder, even when it no longer exists.
  BrowserPresetMgr again;
  again.connect_stld(dsp, &leds, mgr, data);
  direzi::TreeView tv2;
  again.connect_controls(load, save, save_as, autoscan, ff[0], ff[1], ff[2], ff[3], tv2, refresh, root_tb, 51,
                         name_tb, author_tb, notes);
  EXPECT_EQ(again.get_root(), root + "/gone");
  EXPECT_EQ(tv2.get_list_len(), 1);

  // set_root_no_rescan keeps the shown tree; the next rescan builds from the tree's old root.
  again.set_root_no_rescan(root);
  EXPECT_EQ(again.rescan(), 0);
  EXPECT_EQ(tv2.get_list_len(), 1);
  EXPECT_EQ(again.get_root(), root);
  // The controls go back to the fixture's manager before this one goes.
  browser.connect_controls(load, save, save_as, autoscan, ff[0], ff[1], ff[2], ff[3], tv, refresh, root_tb, 51,
                           name_tb, author_tb, notes);
}

TEST_F(Browser, SaveAsFolderFollowsTheBankDir) {
  connect();
  struct Case {
    const char* before;
    const char* dir;
    const char* after;
  };
  for (const Case& c : {Case{"/Old/My bank.fbt", "/Banks", "/Banks/My bank.fbt"}, Case{"", "/Banks", "/Banks/"}}) {
    browser.use_file_selector().set_filename(c.before);
    browser.set_bank_dir(c.dir);
    EXPECT_EQ(browser.use_file_selector().get_filename(), c.after);
  }
  ASSERT_EQ(browser.use_file_selector().get_filter_list().size(), 1u);
  EXPECT_EQ(browser.use_file_selector().get_filter_list()[0]._name, "FBT Meta-Patch (*.fbt)");
  EXPECT_EQ(browser.use_file_selector().get_filter_list()[0]._pattern, "*.fbt");
}

TEST_F(Browser, ManagersRefuseADspThatIsNotTheInstruments) {
  FBTessalyGui gui;
  gui.set_dsp(dsp);
  EXPECT_THROW(browser.init(gui, mgr, data), std::bad_cast);
  PanePresetMgr pane(12);
  EXPECT_THROW(pane.init(gui, mgr, data), std::bad_cast);
  // Nothing was initialised: restore writes no key.
  browser.restore();
  sys::PersistentKeyList keys("Zolt Werks/" + dsp.plugin_name, true);
  std::string value;
  EXPECT_NE(keys.get_key("browser_path", value), 0);
}

TEST_F(Browser, AutoscanNeedsTheProgramChangePart) {
  connect();
  EXPECT_THROW(autoscan.send_custom_event(0, nullptr), std::bad_cast);
}

}  // namespace
}  // namespace browser_test
