// The standard edition's editor boxes: as the sections set them up, and as the window draws the
// selected parameter's texts in them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "StdEditorFixture.h"
#include <FBTessalyGuiData.h>
#include <GuiEdit.h>
#include <GuiMod.h>
#include "direzi/TextBox.h"

namespace {

class StdEditorBoxes : public stdtest::StdEditorFixture {};

}  // namespace

TEST_F(StdEditorBoxes, SectionsSetUpTheBoxesInThisEditionsLayout) {
  GuiEdit& edit = gui().use_gui_edit();
  GuiLfo& lfo = gui().use_data()._gui_mod.use_gui_lfo();
  GuiModAdsr& adsr = gui().use_data()._gui_mod.use_gui_adsr();
  constexpr long DARK = 0x101808;
  constexpr long YELLOW = 0xFFDC38;
  const struct {
    std::function<void(direzi::TextBox&)> setup;
    direzi::Coord2D pos;
    direzi::Coord2D size;
    int justification;
    long color;
    bool editable;
    const char* text;
    const char* legend;
  } cases[] = {
      {[&](direzi::TextBox& t) { edit.setup_param_name_tb(t); }, {17, 83}, {165, 13}, 1, DARK, false, "12", ""},
      {[&](direzi::TextBox& t) { edit.setup_param_val_tb(t); }, {17, 96}, {90, 13}, 1, DARK, true, "1234567", ""},
      {[&](direzi::TextBox& t) { edit.setup_param_unit_tb(t); }, {107, 96}, {75, 13}, 1, DARK, false, "1234567", ""},
      {[&](direzi::TextBox& t) { lfo.setup_name_tb(t); }, {16, 53}, {37, 12}, 0, YELLOW, false, "1234567",
       "LFO param name :"},
      {[&](direzi::TextBox& t) { lfo.setup_val_tb(t); }, {38, 53}, {65, 12}, 2, YELLOW, true, "1234567",
       "LFO param val :"},
      {[&](direzi::TextBox& t) { lfo.setup_unit_tb(t); }, {107, 53}, {27, 12}, 2, YELLOW, false, "1234567",
       "LFO param unit :"},
      {[&](direzi::TextBox& t) { adsr.setup_adsr_name_tb(t); }, {17, 53}, {48, 12}, 0, YELLOW, false, "1234567",
       "ADSR parameter name:"},
      {[&](direzi::TextBox& t) { adsr.setup_adsr_val_tb(t); }, {65, 53}, {39, 12}, 2, YELLOW, true, "1234567",
       "ADSR parameter value:"},
      {[&](direzi::TextBox& t) { adsr.setup_adsr_unit_tb(t); }, {108, 53}, {26, 12}, 2, YELLOW, false, "1234567",
       "ADSR parameter unit:"},
  };
  int i = 0;
  for (const auto& c : cases) {
    direzi::TextBox tb;
    c.setup(tb);
    EXPECT_EQ(tb.get_rel_coord(), c.pos) << i;
    EXPECT_EQ(tb.get_frame_size(), c.size) << i;
    EXPECT_EQ(tb.get_box(), direzi::Rect(0, 0, c.size._x, c.size._y)) << i;
    EXPECT_EQ(int(tb.get_justification()), c.justification) << i;
    EXPECT_EQ(tb.get_font_color(), c.color) << i;
    EXPECT_EQ(tb.is_editable(), c.editable) << i;
    EXPECT_STREQ(tb.get_text(), c.text) << i;
    EXPECT_EQ(tb.get_legend(), c.legend) << i;
    ++i;
  }
}

namespace {

// The text boxes of a control group as they stand.
std::vector<direzi::TextBox*> boxes_of(direzi::CtrlGroupItem& cgi) {
  std::vector<direzi::TextBox*> boxes;
  for (int i = 0; i < cgi.get_nbr_controls(); ++i) {
    if (auto* tb = dynamic_cast<direzi::TextBox*>(&cgi.use_ctrl(i))) boxes.push_back(tb);
  }
  return boxes;
}

// Where two pictures differ inside a window rectangle: the leftmost and rightmost columns (-1
// when nowhere) and each such pixel as drawn and as the background under it.
struct Ink {
  int left = -1;
  int right = -1;
  std::vector<std::pair<uint32_t, uint32_t>> pixels;
};

Ink ink(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without, int w, const direzi::Rect& r) {
  Ink k;
  for (int y = r._y1; y < r._y2; ++y) {
    for (int x = r._x1; x < r._x2; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
      if (with[i] == without[i]) continue;
      if (k.left < 0 || x < k.left) k.left = x;
      if (x > k.right) k.right = x;
      k.pixels.push_back({with[i], without[i]});
    }
  }
  return k;
}

// Whether every inked pixel lies between its background and the colour, at one coverage for all
// three channels: the text was drawn in that colour (the small font is never fully opaque).
bool drawn_in(const Ink& k, uint32_t color) {
  if (k.pixels.empty()) return false;
  for (const auto& [drawn, bkg] : k.pixels) {
    double lo = 2;
    double hi = -2;
    for (int s = 0; s < 24; s += 8) {
      const int c = int((color >> s) & 255);
      const int b = int((bkg >> s) & 255);
      const int d = int((drawn >> s) & 255);
      if (std::abs(c - b) < 24) continue;
      const double cover = double(d - b) / double(c - b);
      lo = std::min(lo, cover);
      hi = std::max(hi, cover);
    }
    if (lo < -0.05 || hi > 1.05 || hi - lo > 0.1) return false;
  }
  return true;
}

}  // namespace

TEST_F(StdEditorBoxes, TheSelectedParametersTextsAreDrawnAsTheBoxesJustifyThem) {
  a->mgr.select();
  const std::vector<uint32_t> with = shot("editor_texts");
  // The same window with the editor boxes emptied: what differs is their texts' ink.
  std::vector<std::pair<direzi::TextBox*, std::string>> saved;
  for (int g : {4, 5, 6}) {
    for (direzi::TextBox* tb : boxes_of(cgi(g))) {
      saved.push_back({tb, tb->get_text()});
      tb->set_text("");
      tb->refresh_display();
    }
  }
  ASSERT_GE(saved.size(), 9u);
  const std::vector<uint32_t> without = shot("editor_no_texts");
  for (auto& [tb, text] : saved) {
    tb->set_text(text.c_str());
    tb->refresh_display();
  }
  EXPECT_EQ(shot("editor_texts_again"), with);

  // Window places: parameter editor at (0, 358), LFO editor at (186, 358), envelope at (320, 358).
  // LFO: the name starts at 16, the value ends at 103, the unit at 134, all in 0xFFDC38.
  const Ink lfo_name = ink(with, without, w, direzi::Rect(186 + 16, 358 + 53, 186 + 38, 358 + 65));
  const Ink lfo_val = ink(with, without, w, direzi::Rect(186 + 53, 358 + 53, 186 + 105, 358 + 65));
  const Ink lfo_unit = ink(with, without, w, direzi::Rect(186 + 107, 358 + 53, 186 + 134, 358 + 65));
  EXPECT_LE(lfo_name.left - 186, 17);
  EXPECT_GE(lfo_val.right - 186, 101);
  EXPECT_LE(lfo_val.right - 186, 102);
  EXPECT_TRUE(drawn_in(lfo_name, 0xFFDC38));
  EXPECT_FALSE(drawn_in(lfo_name, 0xCE784C));  // the first edition's colour
  EXPECT_TRUE(drawn_in(lfo_val, 0xFFDC38));
  if (lfo_unit.right >= 0) {
    EXPECT_GE(lfo_unit.right - 186, 131);
  }
  // Envelope: the name starts at 17, the value ends at 104.
  const Ink env_name = ink(with, without, w, direzi::Rect(320 + 17, 358 + 53, 320 + 40, 358 + 65));
  const Ink env_val = ink(with, without, w, direzi::Rect(320 + 65, 358 + 53, 320 + 104, 358 + 65));
  EXPECT_LE(env_name.left - 320, 18);
  EXPECT_GE(env_val.right - 320, 102);
  EXPECT_TRUE(drawn_in(env_name, 0xFFDC38));
  // Parameter editor: name, value and unit centred in their boxes, in 0x101808.
  for (const direzi::Rect& box : {direzi::Rect(17, 358 + 83, 17 + 165, 358 + 96), direzi::Rect(17, 358 + 96, 17 + 90, 358 + 109),
                                  direzi::Rect(107, 358 + 96, 107 + 75, 358 + 109)}) {
    const Ink k = ink(with, without, w, box);
    ASSERT_GE(k.left, 0) << box._x1 << "," << box._y1;
    EXPECT_NEAR((k.left + k.right + 1) / 2.0, (box._x1 + box._x2) / 2.0, 1.5) << box._x1 << "," << box._y1;
    EXPECT_TRUE(drawn_in(k, 0x101808)) << box._x1 << "," << box._y1;
  }
}
