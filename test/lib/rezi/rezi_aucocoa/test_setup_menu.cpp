/*
 * Drives the plug-in's setup menu through a fake popup and checks the titles, ticks and enabled
 * states it shows, plus what choosing an entry does. The fixture opens a unit and binds two knobs;
 * a test then creates a SetupMgr and calls its init, which hooks it to the button, before the
 * first press. A press queues the menu answer, fires the button's listener and returns the popup
 * as it was recorded. Answers for panels and alerts must be queued before the press, since they
 * are used up inside it. Results are read back from the key store, the setting objects, the
 * recorded alerts or files on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AUTestFixture.h"
#include "basic/fnc.h"
#include "direzi/Knob.h"
#include "direzi/PersistentMouseSettings.h"
#include "direzi/PushButton.h"
#include "platform/carbon/InternetConfig.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/SettingMgr.h"
#include "rezi/SetupMgr.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "sys/sys_mac/RegistryKeyManager.h"
#include "test_product/PopupWindow.h"
#include "zolt/svnrev/SvnRev.h"

using autest::Unit;
using platform::cocoa::MenuEntry;
using zolt_test::PopupWindow;

namespace {

// The maker's pages: the product page address with the page's variable.
class Jump : public rezi::WebSiteJumpInterface {
public:
  const char* get_url(Type type) override {
    _url = "https://zoltwerks.invalid/product?id=ZFBT&v=1.23&skin=1";
    // The variable depends on the page type and may be empty, in which case the address gets no
    // trailing "&". The address is rebuilt from scratch on each call, so variables do not pile up.
    const std::string var = get_specific_var(type);
    if (!var.empty()) _url += "&" + var;
    return _url.c_str();
  }

private:
  // Owns the text behind the pointer returned by get_url; that pointer is good only until the next
  // get_url call or the end of this object.
  std::string _url;
};

// Builds a section title as the menu shows it, filled with dashes to 40 characters. "Settings"
// gives "--- Settings " with 13 characters, so 27 dashes follow. The size test keeps the unsigned
// subtraction from wrapping: a label of 35 characters or more gets no dashes.
std::string heading(const std::string& label) {
  const std::string h = "--- " + label + " ";
  return h + std::string(h.size() < 40 ? 40 - h.size() : 0, '-');
}

std::vector<std::string> titles(const std::vector<MenuEntry>& items) {
  std::vector<std::string> t;
  for (const MenuEntry& e : items) t.push_back(e.title);
  return t;
}

// Returns the first entry whose title starts with the prefix, so entries with a changing part in
// brackets can be found by their fixed start. The pointer goes into the given vector: with a
// temporary popup it may be used only within the same expression.
const MenuEntry* find(const std::vector<MenuEntry>& items, const std::string& prefix) {
  for (const MenuEntry& e : items) {
    // With start position 0, rfind can match only at the beginning of the title and does not
    // search the rest.
    if (e.title.rfind(prefix, 0) == 0) return &e;
  }
  return nullptr;
}

// An opened test product, its parameters 0 and 1 bound to knobs (1 renamed Cutoff), the others
// without a control, and a setup button in a window of popups. The key store starts empty.
class SetupMenu : public testing::Test {
protected:
  void SetUp() override {
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    // Checked before the path is built, because a std::string cannot be made from a null pointer.
    ASSERT_NE(cfg, nullptr);
    // Must come before u.init, so that nothing stored by an earlier test can influence the start
    // of the plug-in.
    zolt::test::remove_tree(std::string(cfg) + "/Zolt Werks");
    ASSERT_EQ(u.init(44100), 0);
    // The cast to a reference throws if parameter 1 is not a ParamNamed, so a changed test product
    // fails here and not later in the label checks.
    dynamic_cast<rezi::ParamNamed&>(u.dsp().get_param_ref(1)).init(440.0, 1, "Cutoff");
    // One entry per parameter, with the parameter index as position. Only entries 0 and 1 get a
    // control in the loop below; the others stay unconnected, which the top layer check in
    // AutomationSwitches needs.
    mcl.resize(std::uint64_t(u.dsp().get_nbr_param()));
    for (int i = 0; i < 2; ++i) {
      listeners[i].set_host(*u.gui().get_host());
      listeners[i].associate_param(i, u.dsp().get_param_ref(i));
      mcl[std::uint64_t(i)].connect(knobs[i], listeners[i]);
    }
    win.add(button);
    midi = u.gui().get_host()->use_midi_interface();
    ASSERT_NE(midi, nullptr);
  }
  void build(bool web, bool hide_1 = false) {
    mgr = std::make_unique<rezi::SetupMgr>(web, false);
    if (hide_1) u.dsp().set_hide_parameters(true);
    ASSERT_EQ(mgr->init(u.gui(), mcl, button, jump, true, false), 0);
    u.dsp().set_hide_parameters(false);
  }
  // A press on the setup button with the answer path; the popup as shown.
  platform::cocoa::MenuRun press(const std::vector<std::string>& path = {}) {
    // The answer is queued first because the popup runs inside send_custom_event. The path holds
    // one title per menu level; the default empty path is used where a test only wants to look at
    // the menu.
    platform::cocoa::push_menu_answer({path, nullptr});
    button.get_listener()->send_custom_event(0, nullptr);
    return PopupWindow::last_run();
  }
  std::string key(const char* name) {
    std::string v;
    return sys::RegistryKeyManager::use_instance().get_key("Zolt Werks/Testtone", name, v) == 0 ? v : "<none>";
  }
  void set_key(const char* name, const char* v) {
    sys::RegistryKeyManager::use_instance().set_key("Zolt Werks/Testtone", name, v);
  }
  rezi::SettingAutoload& autoload() { return *u.dsp().use_settings().use_autoload(); }
  // Taking the runs also removes them, so each call returns just the alerts raised since the
  // previous call. A test that expects one alert must therefore have collected the earlier ones.
  std::vector<platform::cocoa::AlertRun> alerts() { return platform::cocoa::take_alert_runs(); }

  Unit u;
  direzi::PushButton button;
  PopupWindow win;
  rezi::MetaControlList mcl;
  direzi::Knob knobs[2];
  rezi::ListenerBase listeners[2];
  Jump jump;
  // Borrowed from the unit's host in SetUp and not deleted here.
  rezi::MidiMgr* midi = nullptr;
  // Declared last and so destroyed first, while the unit, button, control list and Jump object
  // handed to its init still exist.
  std::unique_ptr<rezi::SetupMgr> mgr;
};

}  // namespace

// The tree without web entries, with the AU entry asked for before init and three MIDI inputs;
// an extra entry added twice comes once, last; "hide_parameters" at exactly 1.0 disables the
// setting and binding entries, 0.999 does not.
TEST_F(SetupMenu, TreeAsShown) {
  auto& ins = midi->use_dev_selector()->use_prop_list_in();
  // Replaces whatever devices the machine reports, so the submenu is the same everywhere.
  ins.clear();
  for (const char* n : {"Keys A", "Pads B", "Wind C"}) ins.push_back({n, false});
  // Index -1 means no device. The submenu puts "None" in front of the list, so device n is found
  // in row n + 1: "Pads B" is device 1 and row 2.
  ASSERT_EQ(midi->use_dev_selector()->select_dev_in(-1), 0);
  mgr = std::make_unique<rezi::SetupMgr>(false, false);
  mgr->show_au_automation_compatibility(true);
  ASSERT_EQ(mgr->init(u.gui(), mcl, button, jump, true, false), 0);
  direzi::MenuItem extra("Select sample directory...", false, true, false);
  mgr->add_menu_entry(extra);
  mgr->add_menu_entry(extra);

  const auto run = press();
  const std::vector<std::string> expected = {"About...",
                                             heading("Settings"),
                                             "Load...",
                                             "Save...",
                                             "Autoload [Undefined]",
                                             "Enhanced mouse mode",
                                             heading("MIDI"),
                                             "Auto-bind",
                                             "Un-bind [no parameter selected]",
                                             "Input device",
                                             "Output device",
                                             heading("Audio Unit"),
                                             "Old erroneous AU automation",
                                             "Select sample directory..."};
  // An ASSERT, because the fixed positions used below (7 to 10) mean something only when the whole
  // list matches.
  ASSERT_EQ(titles(run.items), expected);
  EXPECT_EQ(PopupWindow::ticked(run.items), std::vector<std::string>{"Enhanced mouse mode"});
  // Un-bind has nothing to act on while no parameter is selected, but auto-bind must stay
  // available.
  EXPECT_FALSE(run.items[8].enabled);
  EXPECT_TRUE(run.items[7].enabled);
  EXPECT_EQ(titles(run.items[9].submenu), (std::vector<std::string>{"None", "Keys A", "Pads B", "Wind C"}));
  EXPECT_EQ(PopupWindow::ticked(run.items[9].submenu), std::vector<std::string>{"None"});
  EXPECT_EQ(titles(run.items[10].submenu), std::vector<std::string>{"None"});
  mgr->remove_menu_entry(extra);
  // The second removal finds nothing to remove and must do no harm: the menu shrinks from 14
  // entries to 13, not 12.
  mgr->remove_menu_entry(extra);
  EXPECT_EQ(press().items.size(), expected.size() - 1);
  press({"Input device", "Pads B"});
  // The row chosen was 2, but the selector must hold the device index 1, without the "None" row.
  EXPECT_EQ(midi->use_dev_selector()->get_dev_in_cur_id(), 1);
  EXPECT_EQ(PopupWindow::ticked(press().items[9].submenu), std::vector<std::string>{"Pads B"});

  for (const double hide : {1.0, 0.999}) {
    u.dsp().set_hide_parameters_val(hide);
    // A second manager on the same button. Its init takes over the button's listener, so the
    // following press opens this manager's menu, recognisable by its web section.
    rezi::SetupMgr m(true, false);
    ASSERT_EQ(m.init(u.gui(), mcl, button, jump, false, false), 0);
    // Set back before the popup opens, so entries disabled in the 1.0 pass show that the value was
    // read during init and not at display time.
    u.dsp().set_hide_parameters_val(0);
    const auto r = press();
    EXPECT_EQ(r.items[1].title, heading("Zolt Werks on the web"));
    ASSERT_NE(find(r.items, "Updates..."), nullptr);
    // The fifth init argument is false here, which greys out the updates entry; build passes true,
    // and there the entry can be chosen.
    EXPECT_FALSE(find(r.items, "Updates...")->enabled);
    for (const char* t : {"Load...", "Save...", "Autoload", "Auto-bind"}) {
      ASSERT_NE(find(r.items, t), nullptr) << t;
      // The exact comparison is fine, since hide is one of the two literals and no arithmetic
      // touches it: 1.0 expects disabled entries, 0.999 enabled ones.
      EXPECT_EQ(find(r.items, t)->enabled, hide != 1.0) << t << " " << hide;
    }
    EXPECT_EQ(find(r.items, "Audio Unit"), nullptr);
  }
}

// The NRPN entry of a menu that has one: marked for the old behaviour, each choice flips the
// stored compatibility.
TEST_F(SetupMenu, NrpnEntry) {
  // The second constructor argument is what adds the NRPN entry; the other tests pass false and do
  // not get it.
  mgr = std::make_unique<rezi::SetupMgr>(false, true);
  ASSERT_EQ(mgr->init(u.gui(), mcl, button, jump, true, false), 0);
  rezi::PersistentMidiSettings& ms = midi->use_persistent_midi_settings();
  // The tick is the inverse of the stored value: compatibility 1 leaves the entry unticked, 0
  // ticks it.
  ASSERT_EQ(ms.set_nrpn_compatibility(1), 0);
  auto run = press();
  const MenuEntry* e = find(run.items, "Old erroneous nrpn behaviour");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(run.items[11].title, e->title);  // after the output devices
  EXPECT_EQ(e->state, 0);
  press({"Old erroneous nrpn behaviour"});
  EXPECT_EQ(ms.get_nrpn_compatibility(), 0);
  EXPECT_EQ(find(press().items, "Old erroneous nrpn behaviour")->state, 1);
  press({"Old erroneous nrpn behaviour"});
  EXPECT_EQ(ms.get_nrpn_compatibility(), 1);
}

// The binding labels: auto-bind on without a candidate, then Cutoff unbound and bound.
TEST_F(SetupMenu, BindLabels) {
  build(false);
  mgr->use_midi_ab_mgr().activate_autobind(true);
  auto run = press();
  // The label asks for a parameter because auto-bind is on but none has been picked yet; the tick
  // shows the mode, not a finished binding.
  EXPECT_EQ(run.items[7].title, "Auto-bind [now select a parameter]");
  EXPECT_EQ(run.items[7].state, 1);
  EXPECT_EQ(run.items[8].title, "Un-bind [no parameter selected]");

  mgr->use_midi_ab_mgr().select_param(1);
  // Removes any controller parameter 1 may already have, so that the unbound label is tested
  // whatever the starting map is.
  midi->dissociate_param(1);
  run = press();
  EXPECT_EQ(run.items[7].title, "Auto-bind [target : Cutoff]");
  EXPECT_EQ(run.items[8].title, "Un-bind [Cutoff (not binded)]");
  EXPECT_FALSE(run.items[8].enabled);

  const long cc = rezi::MidiMgr::encode_ctrl_id(74, 0);
  ASSERT_EQ(midi->associate_param(1, cc), 0);
  run = press();
  // The expected text uses the same label function as a reader of the MIDI map would, so the test
  // fixes the layout of the title and not the wording for the controller.
  EXPECT_EQ(run.items[8].title, "Un-bind [Cutoff (" + rezi::MidiMgr::label_ctrl_id(int(cc)) + ")]");
  EXPECT_TRUE(run.items[8].enabled);
  press({run.items[8].title});  // un-bind chosen
  // Choosing the entry must change the MIDI map itself, not only the label.
  EXPECT_FALSE(midi->is_autobinded(1));
  // Auto-bind is still on at this point, so choosing its entry switches it off.
  press({"Auto-bind [target : Cutoff]"});
  EXPECT_FALSE(mgr->use_midi_ab_mgr().is_autobind_activated());
}

// The two host switches in the key store: "old" counts as old, "Older" is replaced by "New", no
// RTAS key stores "Yes"; the RTAS choice switches the top layer of every bound control and skips
// meta-controls without one.
TEST_F(SetupMenu, AutomationSwitches) {
  rezi::SetupMLAuAutoComp au;
  set_key("AU Auto Compatibility", "old");
  // read_mode gives false for the old behaviour and true for the new one. Case does not matter,
  // but the whole word does: "Older" is not taken as "old".
  EXPECT_FALSE(au.read_mode());
  set_key("AU Auto Compatibility", "Older");
  EXPECT_TRUE(au.read_mode());
  // Reading an unknown value also repairs it in the store, so read_mode can write.
  EXPECT_EQ(key("AU Auto Compatibility"), "New");

  build(false);
  // Here both host entries are asked for after init, while TreeAsShown asks before it; either
  // order has to work.
  mgr->show_au_automation_compatibility(true);
  mgr->show_rtas_menu(true);
  // Asking for the entry stores nothing yet. The default "Yes" is written when the menu is first
  // opened, as the check after the press shows.
  EXPECT_EQ(key("RTAS show automation"), "<none>");
  auto run = press();
  EXPECT_EQ(key("RTAS show automation"), "Yes");
  EXPECT_EQ(find(run.items, "Show automated parameters")->state, 1);
  EXPECT_EQ(find(run.items, "Old erroneous AU automation")->state, 0);
  press({"Show automated parameters"});
  EXPECT_EQ(key("RTAS show automation"), "No");
  press({"Old erroneous AU automation"});
  EXPECT_EQ(key("AU Auto Compatibility"), "Old");
  run = press();
  EXPECT_EQ(find(run.items, "Show automated parameters")->state, 0);
  EXPECT_EQ(find(run.items, "Old erroneous AU automation")->state, 1);
  press({"Old erroneous AU automation"});
  EXPECT_EQ(key("AU Auto Compatibility"), "New");
  // Shown again: every bound control's top layer on.
  knobs[0].enable_top_layer(false);
  // The switch stands at "No" here, so this choice turns it on again. Knob 0 had its layer
  // switched off by hand and must get it back as well.
  press({"Show automated parameters"});
  EXPECT_EQ(key("RTAS show automation"), "Yes");
  EXPECT_TRUE(knobs[0].is_top_layer_enabled());
  EXPECT_TRUE(knobs[1].is_top_layer_enabled());
}

// Setting files from the menu: the autoload label for paths of 63 and 64 characters (cut in
// whole characters), Cancel on overwrite writes nothing, another plug-in's file gives the error
// box with its code, a good file becomes the latest one; the autoload switch.
TEST_F(SetupMenu, SettingFiles) {
  build(false);
  const std::string dir = zolt::test::make_temp_dir("setup");
  struct Case {
    std::string path;
    std::string shown;
  };
  const std::string p63 = "/" + std::string(54, 'a') + ".cfg.txt";
  // Made so that counting bytes and counting characters differ: the accented letter is one
  // character in two bytes.
  const std::string p64 = "/\xC3\xA9" + std::string(54, 'b') + ".cfg.txt";  // 64 characters, 65 bytes
  // 63 characters still fit. With 64, the slash, the accented letter and one "b" give way to
  // "...": 3 characters but 4 bytes, hence substr(4). The label then has 61 + 3 = 64 characters,
  // and the cut does not split the two-byte letter.
  const Case cases[] = {{p63, p63}, {p64, "..." + p64.substr(4)}};
  for (const Case& c : cases) {
    ASSERT_EQ(autoload().set_latest_config_file(c.path), 0);
    EXPECT_EQ(press().items[4].title, "Autoload [" + c.shown + "]") << c.path.size();
  }

  const std::string file = dir + "/mine.cfg.txt";
  zolt::test::write_all(file, "keep");
  platform::cocoa::PanelAnswer save;
  save.directory = dir;
  save.typed_name = "mine.cfg.txt";
  // Panel and alert answers are both queued before the press, because the save panel and the
  // overwrite question run one after the other inside it.
  platform::cocoa::push_panel_answer(save);
  platform::cocoa::push_alert_answer({"Cancel", nullptr});
  press({"Save..."});
  EXPECT_EQ(zolt::test::read_all(file), "keep");
  // Still the path from the last pass of the loop above: a cancelled save must not become the
  // latest file.
  EXPECT_EQ(autoload().get_latest_config_file(), p64);
  auto a = alerts();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "Conflict");
  EXPECT_EQ(a[0].message, file + "\nalready exists. Overwrite ?");

  platform::cocoa::push_panel_answer(save);
  platform::cocoa::push_alert_answer({"OK", nullptr});
  press({"Save..."});
  EXPECT_EQ(alerts().size(), 1u);  // the question again, answered OK
  const std::string text = zolt::test::read_all(file);
  // An ASSERT, because the replacement below counts on the file beginning with the 8 characters of
  // the plug-in's name.
  ASSERT_EQ(text.rfind("Testtone_config_section", 0), 0u);
  EXPECT_EQ(autoload().get_latest_config_file(), file);

  std::string other = text;
  other.replace(0, 8, "Othertone");
  // The percent signs would be misread if the path were ever used as a format string; the message
  // below must show them unchanged.
  const std::string other_file = dir + "/other %s %n.cfg.txt";
  zolt::test::write_all(other_file, other);
  platform::cocoa::PanelAnswer open;
  open.paths = {other_file};
  platform::cocoa::push_panel_answer(open);
  press({"Load..."});
  a = alerts();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "Error");
  EXPECT_EQ(a[0].message, "Can't load configuration file\n" + other_file + "\n\nCode -3071");
  // A failed load leaves the latest file as it was, so autoload cannot pick up the foreign file.
  EXPECT_EQ(autoload().get_latest_config_file(), file);

  open.paths = {file};
  platform::cocoa::push_panel_answer(open);
  press({"Load..."});
  EXPECT_TRUE(alerts().empty());
  press();  // cancelled load: nothing
  EXPECT_TRUE(alerts().empty());

  EXPECT_FALSE(autoload().is_latest_config_file_autoloading_enabled());
  press({"Autoload [" + file + "]"});
  EXPECT_TRUE(autoload().is_latest_config_file_autoloading_enabled());
  // Ticked titles come in menu order. The comparison needs the path uncut in the label, so the
  // temporary directory must be short enough to keep it within 63 characters.
  EXPECT_EQ(PopupWindow::ticked(press().items), (std::vector<std::string>{"Autoload [" + file + "]", "Enhanced mouse mode"}));
}

// The about text, the mouse mode and the web pages with their variable.
TEST_F(SetupMenu, AboutMouseAndWeb) {
  build(true);
  press({"About..."});
  auto a = alerts();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "About...");
  int year = 0, month = 0, day = 0;
  basic::decode_compile_date(year, month, day, __DATE__);
  const auto expected_in = [](int y) {
    return "Testtone\nVersion  1.23." + std::to_string(zolt::svnrev::SvnRev::use_instance().get_rev_nbr()) +
           "\n\n(c) " + std::to_string(y) + " Zolt Werks\nhttp://www.zoltwerks.com\n\n";
  };
  // The year is the menu's file's compile date: a build that runs past New Year's midnight
  // compiles it the year before this test (month and day count from 0: 1 January is 0, 0).
  const int menu_year = (month == 0 && day == 0 && a[0].message == expected_in(year - 1)) ? year - 1 : year;
  const std::string expected = expected_in(menu_year);
  EXPECT_EQ(a[0].message, expected);
  mgr->set_about_text("Samples read with a sound-file library.");
  press({"About..."});
  a = alerts();
  ASSERT_EQ(a.size(), 1u);
  // The extra text is appended to the standard text and closed with an empty line.
  EXPECT_EQ(a[0].message, expected + "Samples read with a sound-file library.\n\n");

  EXPECT_EQ(find(press().items, "Enhanced")->state, 1);  // nothing stored: enhanced
  press({"Enhanced mouse mode"});
  // The stored value runs opposite to the tick: 1 belongs to the unticked entry.
  EXPECT_EQ(direzi::PersistentMouseSettings::get_instance().update_mouse_behaviour(), 1);
  EXPECT_EQ(find(press().items, "Enhanced")->state, 0);

  const std::string dir = zolt::test::make_temp_dir("web");
  const std::string script = dir + "/opener";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << dir << "/urls'\n";
  ::chmod(script.c_str(), 0755);
  zolt_ic_set_opener(script.c_str());
  const std::pair<const char*, const char*> pages[] = {
      {"Product info...", ""}, {"Updates...", "&action=update"}, {"Documentation...", "&action=documentation"},
      {"Presets...", "&action=preset"}};
  // Grows with each page just as the file does, so the comparison also catches a page opened twice
  // or in the wrong order.
  std::string expected_urls;
  for (const auto& p : pages) {
    press({p.first});
    expected_urls += "https://zoltwerks.invalid/product?id=ZFBT&v=1.23&skin=1" + std::string(p.second) + "\n";
    std::string got;
    // The opener may finish after the press has returned, so the file is polled for up to 500
    // times 10 ms, about 5 seconds, and the loop ends as soon as the text matches.
    for (int i = 0; i < 500 && got != expected_urls; ++i) {
      ::usleep(10000);
      got = zolt::test::read_all(dir + "/urls");
    }
    EXPECT_EQ(got, expected_urls) << p.first;
  }
  // Takes the script out of use before its path string goes away and before another test opens a
  // page.
  zolt_ic_set_opener(nullptr);
}
