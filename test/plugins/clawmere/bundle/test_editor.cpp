// The four-band distortion's editor through its Audio Unit, as a host opens it: its stored
// screenshots (as it opens, and with four bands and their meters lit by a noise), and a knob drag
// as one host gesture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/EditorShots.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"

using zolt::fxh::Form;

namespace {

std::unique_ptr<zolt::fxh::World> open_editor_world() {
  return zolt::fxh::open_world_of(Form::AU, {.bundle = CLAWMERE_AU_BUNDLE});
}

// Window positions: the master group starts 66 pixels down.
constexpr int TOP = 66;
struct Pt {
  int x, y;
};
constexpr Pt METER[4] = {{106, 131 + TOP}, {205, 96 + TOP}, {325, 86 + TOP}, {438, 94 + TOP}};
constexpr Pt CHARACTER_0{170, 154 + TOP};

// Lit meter segments: green well above red and blue.
long green_in(const zolt::test::Shot& s, int x1, int y1, int x2, int y2) {
  long n = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      const uint32_t c = s.at(x, y);
      const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
      if (g > 150 && g > r + 40 && g > b + 40) ++n;
    }
  }
  return n;
}

}  // namespace

// After a deliberate change of the editor's look, run scripts/make-goldens.sh and look at the PNGs.
TEST(ClawmereEditor, LooksAsStoredWithItsMetersLit) {
  const std::string dir = zolt::test::make_temp_dir("clawshots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(CLAWMERE_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 2u);
  auto world = open_editor_world();
  // The input make-goldens.sh gives the host.
  world->use_input().set_noise(3, 0.5);
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(CLAWMERE_GOLDEN_DIR) + "/" + n);
  }
  const zolt::test::Shot first = zolt::test::read_shot(dir + "/" + names[0]);
  const zolt::test::Shot bands = zolt::test::read_shot(dir + "/" + names[1]);
  ASSERT_EQ(bands.w, 522);
  ASSERT_EQ(bands.h, 400);
  const std::string skin = std::string(CLAWMERE_AU_BUNDLE) + "/Contents/Resources/apic2";
  const zolt::test::Shot bare = zolt::test::bare_window(
      skin, {{"bkg_22_preset", 0, 0}, {"bkg_22_edit", 194, 0}, {"bkg_22_setup", 331, 0}, {"bkg_22_main", 0, TOP}},
      bands.w, bands.h);
  // The four bands' meters show the noise's levels; before any audio none is lit.
  for (const Pt& m : METER) {
    EXPECT_GT(green_in(bands, m.x - 3, m.y - 12, m.x + 4, m.y), 6) << m.x << "," << m.y;
    EXPECT_EQ(green_in(first, m.x - 3, m.y - 12, m.x + 4, m.y), 0) << m.x << "," << m.y;
  }
  // Controls drawn over the background: the globals, the splits, a band's controls, the
  // presets and the setup button.
  const int at[][2] = {{35, 21 + TOP}, {84, 20 + TOP},  {58, 174 + TOP}, {67, 286 + TOP}, {152, 49 + TOP},
                       {276, 26 + TOP}, {398, 28 + TOP}, {CHARACTER_0.x, CHARACTER_0.y}, {476, 120 + TOP},
                       {26, 49},        {150, 51},       {153, 11},       {153, 58}};
  for (const auto& p : at) {
    EXPECT_GT(zolt::test::changed_in(bands, bare, p[0] - 4, p[1] - 4, p[0] + 4, p[1] + 4), 0) << p[0] << "," << p[1];
  }
}

namespace {

// The labels' light ink.
long ink_in(const zolt::test::Shot& s, int x1, int y1, int x2, int y2) {
  long n = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      const uint32_t c = s.at(x, y);
      if (int(c >> 16) > 170 && int((c >> 8) & 0xFF) > 150 && int(c & 0xFF) > 130) ++n;
    }
  }
  return n;
}

}  // namespace

// A band the splits leave unused shows no labels of controls it does not show, and says why
// beside its title; once the splits are lowered, each band's slots hold its controls and its
// labels are back.
TEST(ClawmereEditor, AnUnusedBandSaysWhyAndAUsedBandFillsItsSlots) {
  constexpr Pt CHARACTER[4] = {{170, 154 + TOP}, {272, 124 + TOP}, {374, 117 + TOP}, {476, 120 + TOP}};
  constexpr Pt PICTO[4] = {{132, 108 + TOP}, {231, 73 + TOP}, {351, 63 + TOP}, {464, 71 + TOP}};
  constexpr Pt VOLUME[4] = {{93, 83 + TOP}, {192, 48 + TOP}, {312, 38 + TOP}, {425, 46 + TOP}};
  const std::string dir = zolt::test::make_temp_dir("clawbands");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(CLAWMERE_GOLDEN_DIR, dir, names);
  auto world = open_editor_world();
  world->use_input().set_noise(3, 0.5);
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  const zolt::test::Shot one = zolt::test::read_shot(dir + "/" + names[0]);
  const zolt::test::Shot four = zolt::test::read_shot(dir + "/" + names[1]);
  const std::string skin = std::string(CLAWMERE_AU_BUNDLE) + "/Contents/Resources/apic2";
  const zolt::test::Shot bare = zolt::test::bare_window(
      skin, {{"bkg_22_preset", 0, 0}, {"bkg_22_edit", 194, 0}, {"bkg_22_setup", 331, 0}, {"bkg_22_main", 0, TOP}},
      four.w, four.h);
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(testing::Message() << "band " << b + 1);
    const Pt c = CHARACTER[b], p = PICTO[b], v = VOLUME[b];
    // The "CHARACTER" label over the knob.
    EXPECT_GT(ink_in(four, c.x - 24, c.y - 34, c.x + 24, c.y - 25), 20);
    EXPECT_EQ(ink_in(one, c.x - 24, c.y - 34, c.x + 24, c.y - 25) > 0, b == 0);
    // The fader's cap in its slot.
    EXPECT_GT(zolt::test::changed_in(four, bare, v.x - 6, v.y, v.x + 7, v.y + 60), 20);
    if (b > 0) {
      // Where the pictogram stands when the band is used, its reason when it is not.
      EXPECT_GT(ink_in(one, p.x - 30, p.y - 10, p.x + 30, p.y + 14), 20);
      // No empty fader slot (its well is near black).
      long dark = 0;
      for (int y = v.y; y < v.y + 40; ++y) {
        for (int x = v.x - 1; x <= v.x + 1; ++x) dark += (one.at(x, y) >> 16) < 0x18;
      }
      EXPECT_EQ(dark, 0) << "an empty slot";
    }
  }
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

// A drag of band 1's "Character" knob is one host gesture on parameter 12: begin, values, end.
TEST(ClawmereEditor, KnobDragIsOneHostGesture) {
  auto world = open_editor_world();
  std::string err;
  world->clear_heard();
  const std::string x = std::to_string(CHARACTER_0.x) + " ";
  ASSERT_TRUE(world->run_gui_script("move " + x + std::to_string(CHARACTER_0.y) + "\ndown " + x +
                                        std::to_string(CHARACTER_0.y) + "\ndrag " + x +
                                        std::to_string(CHARACTER_0.y + 40) + "\nup " + x +
                                        std::to_string(CHARACTER_0.y + 40) + "\nwait 600\n",
                                    err))
      << err;
  // The script opens the editor, which re-sends the three split frequencies first.
  std::vector<zolt::host::HeardEvent> drag;
  int splits = 0;
  for (const auto& e : world->heard()) {
    if (e.id >= 9 && e.id <= 11) {
      ++splits;
    } else {
      drag.push_back(e);
    }
  }
  EXPECT_GT(splits, 0);
  zolt::fxh::expect_one_gesture(drag, 12);
}

// A right-drag of band 1's Dist Amnt released at once, or 20 ms after the last move, while
// the knob still glides toward the pointer: the other bands land where band 1 lands.
TEST(ClawmereEditor, ARightDragReleasedAtOnceLeavesTheBandsTogether) {
  for (int wait_ms : {0, 20}) {
    SCOPED_TRACE(testing::Message() << "released " << wait_ms << " ms after the move");
    auto world = open_editor_world();
    const float before = world->get_param(world->params().at(14));
    std::string err;
    ASSERT_TRUE(
        world->run_gui_script(zolt::fxh::right_drag_release_script(229, 272 + TOP, -50, wait_ms), err))
        << err;
    zolt::fxh::expect_mirrors_at(*world, 14, before, {21, 28, 35});
  }
}
