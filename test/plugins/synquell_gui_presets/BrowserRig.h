#pragma once
// The browser's controls in an offscreen window, wired by the browser preset manager to the
// instrument's store/load manager over a test DSP, and a temporary folder tree of bank files:
//   root/A/B/good.fbt   twelve programs "P0".."P11" by "Ann" (program 0 modulated by Velo,
//                       Pitch and the mod wheel)
//   root/A/bad.fbt      not a bank
//   root/A/notes.txt    not a bank file
//   root/C/             no bank below it
// The tree view lies at (10, 10), 14 pixels a line, 10 pixels of indent per level.

#include "direzi/ControlInterface.h"
#include "../../lib/direzi/widgets/WidgetWindow.h"
#include "../synquell_presets/PresetTestPrograms.h"
#include "basic/fnc.h"
#include "direzi/FlipFlop.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "direzi/TreeView.h"
#include "rezi/ZwpbFileOp.h"
#include "support/TempHome.h"
#include <BrowserPresetMgr.h>
#include <TextBoxMulti.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace browser_test {

using direzi::Coord2D;
using direzi::Rect;
using namespace preset_test;

// A program by author whose MIDI modulations come from the sources given.
inline rezi::ProgramSlot make_authored_prog(const std::string& name, float v, long key, const char* author_0,
                                            std::initializer_list<int> sources) {
  FbtPreset p = decode(make_prog(name, v, key));
  p.set_auth_name(author_0);
  p.set_nbr_midi_mod(int(sources.size()));
  int i = 0;
  for (const int src : sources) {
    rezi::PresetDescMidiMod mod;
    mod.set_param(10 + i);
    mod.set_src(src);
    mod.set_curve(0);
    mod.set_lvl(0.5);
    p.set_midi_mod(i++, mod);
  }
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(p, slot);
  slot.set_name(name.c_str());
  return slot;
}

// The test DSP under a plug-in name of its own (its key-store node), in a plug-in folder.
class BrowserDsp : public ProgDsp {
public:
  std::string plugin_name = "Browser" + std::to_string(++_count);
  std::string get_string_property(const char*) const override { return plugin_name; }

private:
  static inline int _count = 0;
};

class DirHost : public BankHost {
public:
  std::string plugin_dir;
  std::string get_plugin_dir() override { return plugin_dir; }
};

inline void write_text(const std::string& path, const std::string& txt) { std::ofstream(path) << txt; }

class BrowserRig : public zolt_test::WidgetWindow {
protected:
  static constexpr int TREE_X = 10;
  static constexpr int TREE_Y = 10;

  void SetUp() override {
    WidgetWindow::SetUp();
    std::filesystem::create_directories(root + "/A/B");
    std::filesystem::create_directories(root + "/C");
    write_good_bank(good_path(), 12);
    write_text(root + "/A/bad.fbt", "ZWPB but nothing else");
    write_text(root + "/A/notes.txt", "not a bank");
    write_text(root + "/C/readme.txt", "no banks here");

    setup_stld(gui_bank, dsp, host, mgr);

    std::vector<skingen::FontGlyph> glyphs = skingen::make_glyph_table();
    font_bytes = skingen::make_unicolor_font(10, glyphs);
    const direzi::ApicFile apic(font_bytes.data(), std::int64_t(font_bytes.size()), "tree_font");
    font.reset(direzi::FontFactory::create_from(apic, "tree_font"));
    tv.set_text_info(*font, 14, 0x30000000);
    tv.set_size(Coord2D(280, 280));
    direzi::Picture folded = pics.solid(6, 6, 0x00FF00);
    direzi::Picture expanded = pics.solid(6, 6, 0x0000FF);
    folded.set_hot(Coord2D(8, 0));
    expanded.set_hot(Coord2D(8, 0));
    tv.set_open_pic(folded, expanded, 10);
    tv.set_rel_coord(Coord2D(TREE_X, TREE_Y));
    tv.set_scrollbar_pos(Coord2D(280, 0));
    tv.use_scrollbar().set_box(Rect(0, 0, 10, 280));
    tv.attach_to_group(ctrls);
    place(root_tb, 320, 10, 200, 14);
    place(name_tb, 320, 30, 120, 12);
    place(author_tb, 320, 50, 120, 12);
    notes.set_dimension(120, 12);
    notes.set_coord(320, 70);
    notes.attach_to(ctrls);
    direzi::PushButton* const pb_arr[] = {&load, &save, &save_as, &autoscan, &refresh};
    for (int i = 0; i < 5; ++i) {
      place(*pb_arr[i], 320 + 20 * i, 200, 10, 10);
    }
    for (int i = 0; i < 4; ++i) {
      place(ff[i], 320 + 20 * i, 230, 10, 10);
    }
    ctrls.refresh_coord(Coord2D(0, 0));
  }
  void TearDown() override {
    tv.remove_from_group();
    WidgetWindow::TearDown();
  }

  // Initialises the manager (stored root first, if any) and connects the controls.
  void connect(bool expert = false) {
    browser.connect_stld(dsp, &leds, mgr, data);
    browser.connect_controls(load, save, save_as, autoscan, ff[0], ff[1], ff[2], ff[3], tv, refresh, root_tb, 51,
                             name_tb, author_tb, notes);
    browser.set_cur_preset_name_tb(cur_name_tb);
    if (expert) {
      browser.set_ui_level_expert(true);
    }
    open();
  }

  static void write_good_bank(const std::string& path, int nbr) {
    rezi::BankManager bank(nbr);
    for (int i = 0; i < nbr; ++i) {
      bank[i] = (i == 0) ? make_authored_prog("P0", 0.2f, 300, "Ann", {3, 0, 1, 6})
                         : make_authored_prog("P" + std::to_string(i), 0.2f + 0.01f * float(i), 300 + i, "Ann", {});
    }
    ASSERT_EQ(rezi::ZwpbFileOp::save_bank(path.c_str(), bank), 0);
  }
  std::string good_path() const { return root + "/A/B/good.fbt"; }

  void place(direzi::ControlInterface& c, int x, int y, int w, int h) {
    c.set_box(Rect(0, 0, w, h));
    c.set_rel_coord(Coord2D(x, y));
    ctrls.push_back(c);
  }
  void click_at(int x, int y) {
    move_to(x + 5, y + 5);
    press();
    release();
  }

  // The list position of the line showing text, -1 when none.
  long line_of(const std::string& text) const {
    for (long i = 0; i < tv.get_list_len(); ++i) {
      if (tv.use_node_from_list_pos(i).get_text() == text) {
        return i;
      }
    }
    return -1;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> txt;
    for (long i = 0; i < tv.get_list_len(); ++i) {
      txt.push_back(std::string(size_t(tv.get_indent_lvl_from_list_pos(i)), ' ') + tv.use_node_from_list_pos(i).get_text());
    }
    return txt;
  }
  bool is_selected(const std::string& text) const {
    const long i = line_of(text);
    return i >= 0 && tv.use_node_from_list_pos(i).is_selected();
  }
  // A press (and its release) on the text of a line; count 2: then the second press of a double
  // click.
  void click_line(const std::string& text, int count = 1) {
    const long i = line_of(text);
    ASSERT_GE(i, 0) << text;
    move_to(TREE_X + 10 * tv.get_indent_lvl_from_list_pos(i) + 3, TREE_Y + 14 * i + 4);
    for (int c = 1; c <= count; ++c) {
      press(c);
      release();
    }
    display();
  }
  // A press on the folding mark of a line.
  void click_fold(const std::string& text) {
    const long i = line_of(text);
    ASSERT_GE(i, 0) << text;
    move_to(TREE_X + 10 * tv.get_indent_lvl_from_list_pos(i) - 8 + 3, TREE_Y + 14 * i + 3);
    press();
    release();
    display();
  }

  std::string root = zolt::test::make_temp_dir("browser_tree");
  rezi::BankManager gui_bank{12};
  BrowserDsp dsp;
  DirHost host;
  LedSpy leds;
  FbtPresetStLdMgr mgr;
  rezi::PresetStLdData data{12};
  skingen::Bytes font_bytes;
  std::unique_ptr<direzi::FontInterface> font;
  direzi::TreeView tv;
  direzi::TextBox root_tb;
  direzi::TextBox name_tb;
  direzi::TextBox author_tb;
  direzi::TextBox cur_name_tb;
  TextBoxMulti notes{5};
  direzi::PushButton load;
  direzi::PushButton save;
  direzi::PushButton save_as;
  direzi::PushButton autoscan;
  direzi::PushButton refresh;
  direzi::FlipFlop ff[4];
  BrowserPresetMgr browser;
};

}  // namespace browser_test
