// Draws the revision-3 test effect's editor pictures and its text font into a folder, with the
// skin generator's painter and writer:
//   testfx3_make_pictures <font folder> <folder>
// The background is a brushed panel with every control's label; the controls' pictures are the
// generator's stock looks (pointer knob caps, a halo, fader handles, lit switch faces, lit and
// push buttons, preset keys).
#include <cstdio>
#include <string>
#include <vector>

#include "skingen/core/Painter.h"
#include "skingen/core/Skin.h"
#include "test_effect/TestfxSkin.h"

namespace {

namespace S = testfx_skin;
using skingen::Look;

constexpr std::uint32_t PANEL_TOP = 0x3A3D44;
constexpr std::uint32_t PANEL_BOTTOM = 0x24262B;
constexpr std::uint32_t INK = 0xD8D2C4;
constexpr std::uint32_t WELL = 0x101114;

void paint_background(skingen::Painter& p, const char*) {
  p.metal(0, 0, p.width(), p.height(), PANEL_TOP, PANEL_BOTTOM, 6.0);
  // The fader slots and the text boxes' wells.
  p.inset(S::TRIM_FADER.cx() - 2, S::TRIM_FADER.y + 2, 5, S::TRIM_FADER.h - 4, 2, WELL, 1.0);
  p.inset(S::TIME_FADER.x + 2, S::TIME_FADER.cy() - 2, S::TIME_FADER.w - 4, 5, 2, WELL, 1.0);
  for (const S::Box& b : {S::NAME_BOX, S::TIME_BOX}) p.inset(b.x, b.y, b.w, b.h, 2, WELL, 1.0);
  for (const S::Label& l : S::LABELS) {
    p.label(l.text, l.box.cx(), l.box.y + l.box.h + S::LABEL_GAP, S::LABEL_SIZE, INK, 1);
  }
  // The preset section under its title and rule.
  p.colour(0x000000, 0.35);
  cairo_rectangle(p.cr(), 12, S::PRESETS_RULE_Y, S::WIDTH - 24, 1);
  cairo_fill(p.cr());
  p.label(S::PRESETS_TITLE, S::PRESETS_TITLE_X, S::PRESETS_TITLE_Y, S::LABEL_SIZE, INK, 0);
}

// The rows and recipes, built once: the recipes name their rows' first and last names.
struct Table {
  std::vector<std::string> names;
  std::vector<skingen::PicRow> rows;
  std::vector<skingen::Recipe> recipes;
  std::vector<std::pair<std::size_t, std::size_t>> ranges;  // a recipe's first and last row

  void add(const std::vector<std::string>& frames, int hot_x, int hot_y, skingen::Recipe r) {
    const std::size_t first = names.size();
    for (const std::string& n : frames) {
      names.push_back(n);
      rows.push_back({nullptr, hot_x, hot_y});
    }
    ranges.emplace_back(first, names.size() - 1);
    recipes.push_back(r);
  }
  void finish() {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]._name = names[i].c_str();
    for (std::size_t k = 0; k < recipes.size(); ++k) {
      recipes[k]._first = rows[ranges[k].first]._name;
      recipes[k]._last = ranges[k].second != ranges[k].first ? rows[ranges[k].second]._name : nullptr;
    }
  }
};

template <class F>
std::vector<std::string> frames(int n, F name) {
  std::vector<std::string> v;
  for (int k = 0; k < n; ++k) v.push_back(name(k));
  return v;
}

skingen::Recipe recipe(Look look, const S::Box& b, std::uint32_t colour, const char* text) {
  return {nullptr, nullptr, look, b.w, b.h, colour, text};
}

void build(Table& t) {
  const int hot = S::GAIN_KNOB.w / 2 - 1;
  t.add({S::BKG_NAME}, 0, 0, recipe(Look::BACKGROUND, {0, 0, S::WIDTH, S::HEIGHT}, 0, nullptr));
  // Pointer caps over a full turn, frame k at k / n of a turn.
  t.add(frames(S::KNOB_FRAMES, S::gain_frame), hot, hot, recipe(Look::KNOB_POINTER_CAP, S::GAIN_KNOB, 0x6A2A22, "0,1,13"));
  t.add(frames(S::KNOB_FRAMES, S::delay_frame), hot, hot,
        recipe(Look::KNOB_POINTER_CAP, S::DELAY_KNOB, 0x555A63, "0,1,13"));
  t.add({S::GAIN_HALO_NAME}, hot, hot, recipe(Look::KNOB_HALO, S::GAIN_KNOB, skingen::AMBER, nullptr));
  t.add({S::TRIM_HANDLE_NAME}, S::TRIM_FADER.w / 2, S::TRIM_HANDLE_H / 2,
        recipe(Look::FADER_HANDLE, {0, 0, S::TRIM_FADER.w, S::TRIM_HANDLE_H}, skingen::CYAN, nullptr));
  t.add({S::TIME_HANDLE_NAME}, S::TIME_HANDLE_W / 2, S::TIME_FADER.h / 2,
        recipe(Look::FADER_HANDLE, {0, 0, S::TIME_HANDLE_W, S::TIME_FADER.h}, skingen::AMBER, nullptr));
  t.add(frames(2, S::polarity_frame), 0, 0, recipe(Look::SWITCH_POS, S::POLARITY_SWITCH, skingen::GREEN, "NORM|INV"));
  t.add(frames(2, S::beats_frame), 0, 0, recipe(Look::LIT_BUTTON, S::BEATS_LED, skingen::GREEN, "BEATS"));
  static const char* const numbers[S::NBR_SLOTS] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (int i = 0; i < S::NBR_SLOTS; ++i) {
    t.add(frames(2, [i](int k) { return S::slot_frame(i, k); }), 0, 0,
          recipe(Look::PRESET_KEY, S::slot(i), skingen::EBONY, numbers[i]));
  }
  t.add(frames(2, S::store_frame), 0, 0, recipe(Look::LIT_BUTTON, S::STORE_FLIP, skingen::RED, "STORE"));
  t.add(frames(2, S::list_frame), 0, 0, recipe(Look::PUSH_BUTTON, S::LIST_BUTTON, skingen::AMBER, "LIST"));
  t.add(frames(2, S::load_frame), 0, 0, recipe(Look::PUSH_BUTTON, S::LOAD_BUTTON, skingen::AMBER, "LOAD"));
  t.add(frames(2, S::save_frame), 0, 0, recipe(Look::PUSH_BUTTON, S::SAVE_BUTTON, skingen::AMBER, "SAVE"));
  t.finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: testfx3_make_pictures <font folder> <folder>\n");
    return 2;
  }
  Table t;
  build(t);
  static const skingen::FontRecipe fonts[] = {{S::FONT_NAME, "DejaVuSansCondensed.ttf", 9, 11}};
  const skingen::Product product{"testfx3", 1, t.rows.data(), int(t.rows.size()), t.recipes.data(),
                                 int(t.recipes.size()), fonts, 1, &paint_background};
  std::string error;
  if (skingen::generate(product, argv[1], argv[2], "", error) != 0) {
    std::fprintf(stderr, "testfx3_make_pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
