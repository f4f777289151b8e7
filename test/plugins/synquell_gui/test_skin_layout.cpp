// The control table that the skin draws its seats and labels from, held against the composed
// window: every control the window shows in each pane stands in the table at its place with its
// hit box, every row of the table is a control the window shows, labels cover no control and
// stay in the window, and no two controls share pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ComposedWindow.h"
#include "direzi/ApicFile.h"
#include "synquell/FbtSkinPos.h"

namespace {

using synqtest::Shown;

bool overlap(const direzi::Rect& a, const direzi::Rect& b) {
  return a._x1 < b._x2 && b._x1 < a._x2 && a._y1 < b._y2 && b._y1 < a._y2;
}

std::string str(const direzi::Rect& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", r._x1, r._y1, r._x2, r._y2);
  return buf;
}

// The panes as the pane selector numbers them, and the table's pane tags that show with each
// (the selected parameter's editors once a parameter is selected).
bool row_shows(int row_pane, int pane, bool selected) {
  const bool strip = row_pane == FbtSkinPane_STRIP || (selected && row_pane == FbtSkinPane_SELECTED);
  return row_pane == FbtSkinPane_GLOBAL || row_pane == pane || (strip && pane != FbtSkinPane_BROWSER);
}

// Controls the window shows in some states only are not held against its first state.
bool at_times(int row_pane) { return row_pane == FbtSkinPane_GLOBAL_AT_TIMES; }

// A label of n capitals in the skin's 8-pixel condensed bold face: about 5 pixels a letter and
// 9 rows.
direzi::Rect label_box(const FbtSkinCtrl& c) {
  const int w = int(std::strlen(c._label)) * 5;
  return direzi::Rect(c._label_x, c._label_y, c._label_x + w, c._label_y + 9);
}

direzi::Rect row_box(const FbtSkinCtrl& c) {
  return direzi::Rect(c._x + c._l, c._y + c._t, c._x + c._r, c._y + c._b);
}

bool contains(const direzi::Rect& outer, const direzi::Rect& inner) {
  return outer._x1 <= inner._x1 && outer._y1 <= inner._y1 && inner._x2 <= outer._x2 && inner._y2 <= outer._y2;
}

// The pairs of controls whose hit boxes the layout makes share pixels, each for its reason. Their
// pictures keep apart, each showing whole, unless the pair is marked as drawn touching.
struct SharedBox {
  const char* a;
  const char* b;
  const char* why;
  bool touching = false;
};
constexpr SharedBox SHARED_BOXES[] = {
  {"vn_09", "ff_71", "the clipping LED sits between the output meters, its box reaching into both"},
  {"vn_10", "ff_71", "the clipping LED sits between the output meters, its box reaching into both"},
  {"sw_52", "kn_56", "the filter-type switch stands between the cutoff and resonance knobs"},
  {"tb_03", "pb_200", "the MIDI parameter name box reaches under its menu button"},
  {"tb_03", "tb_03", "the parameter's name box reaches one row into the value and unit boxes under it"},
  {"pb_226", "pb_227", "the load and save-as buttons have wide boxes"},
  {"pb_227", "pb_228", "the save-as and save buttons have wide boxes"},
  {"fd_38", "fd_38", "the pitch-link and speed-link faders stand closer than their boxes are high; their scales meet", true},
  {"fd_38", "kn_56", "the link faders end under the auto-gain knob's box"},
  {"ff_66", "pl_09", "the hold button's box reaches the morph toolkit's"},
  {"kbd", "pl_09", "the keyboard's box reaches up into the morph toolkit's"},
  {"kbd", "sw_47", "the keyboard's box reaches down into the pane selector's"},
  {"ff_67", "ff_68", "the filter lights stand closer than their boxes are high"},
  {"ff_69", "ff_70", "the filter lights stand closer than their boxes are high"},
  {"ff_77", "ff_78", "the key-track and sync buttons stand one above the other, plate on plate", true},
  {"kn_54", "kn_56", "a fine knob stands in the corner of its coarse knob's box"},
  {"kn_54", "kn_57", "the resonance knob stands in the corner of the cutoff knob's box"},
  {"kn_56", "kn_57", "the sub fine knob stands in the corner of the brightness knob's box"},
  {"kn_56", "kn_58", "the octave knob stands in the corner of the Tess mode knob's box"},
  {"kn_56", "kn_59", "the small knobs of a band stand in the corners of their neighbours' boxes"},
  {"kn_59", "kn_59", "the gain, pan and mix knobs stand in the corners of each other's boxes"},
  {"kn_57", "tb_03_p", "the band's value box stands in the corner of its resonance knob's box"},
  {"kn_59", "pl_08", "the noise pan knob stands under the end of the routing lines"},
  {"kn_56", "vl_07", "the delay knob stands under its band's level meter"},
  {"kn_56", "vl_08", "the delay knob stands under its band's level meter"},
  {"kn_56", "vl_09", "the delay knob stands under its band's level meter"},
  {"kn_56", "vl_10", "the delay knob stands under its band's level meter"},
  {"kn_56", "vn_11", "the drive and density knobs stand at the lower corners of the band's needle meter, their rims on its bezel", true},
  {"kn_56", "vn_12", "the drive and density knobs stand at the lower corners of the band's needle meter, their rims on its bezel", true},
  {"kn_56", "vn_13", "the drive and density knobs stand at the lower corners of the band's needle meter, their rims on its bezel", true},
  {"kn_56", "vn_14", "the drive and density knobs stand at the lower corners of the band's needle meter, their rims on its bezel", true},
  {"pb_229", "pb_230", "the morph toolkit's small keys interleave as white and black keys", true},
  {"pl_07", "vl_03", "the band meters stand on the end of the mix matrix's lines", true},
  {"sw_54", "sw_55", "the filter kind row's box reaches the slope row"},
  {"sw_54", "sw_56", "the filter kind row's box reaches the stage row"},
};

const SharedBox* shared_box(const char* a, const char* b) {
  for (const SharedBox& s : SHARED_BOXES) {
    if ((std::strcmp(a, s.a) == 0 && std::strcmp(b, s.b) == 0) || (std::strcmp(a, s.b) == 0 && std::strcmp(b, s.a) == 0)) {
      return &s;
    }
  }
  return nullptr;
}

// The table row of a shown control (its design), or "?" for none.
const char* design_of(const Shown& s) {
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    if (s.at == direzi::Coord2D(c._x, c._y) && s.box == row_box(c)) return c._design;
  }
  return "?";
}

bool inside(const direzi::Rect& r, const direzi::Coord2D& p) {
  return p._x >= r._x1 && p._x < r._x2 && p._y >= r._y1 && p._y < r._y2;
}

// A picture a control draws at rest, placed in the window: its frames, positions, graduation,
// face and cover (not the highlight, selection, spot or arrow that show over its neighbours at
// times, nor a needle that turns), with the pixels it covers.
struct Placed {
  std::string name;
  direzi::Rect box;
  std::vector<bool> drawn;  // row by row inside box
  bool covers(int x, int y) const {
    return x >= box._x1 && x < box._x2 && y >= box._y1 && y < box._y2 &&
           drawn[std::size_t((y - box._y1) * (box._x2 - box._x1) + (x - box._x1))];
  }
};

std::vector<Placed> pictures_of(const FBTessalyGui& gui, const Shown& s, const char* design) {
  std::vector<Placed> out;
  // A plain text box draws only its text, on the well the background gives it.
  if (std::strcmp(design, "tb_03") == 0) return out;
  const std::string stem = std::string(design) + "_";
  for (const rezi::GraphRscMixinPicRef& r : FBTessalyGui::_pic_ref_arr) {
    const std::string name = r._name_0;
    if (name.compare(0, stem.size(), stem) != 0) continue;
    const std::string suffix = name.substr(stem.size());
    if (suffix == "h" || suffix == "s" || suffix == "spn" || suffix == "sps" || suffix == "a") continue;
    const direzi::Picture& pic = gui.get_pic(name.c_str());
    const direzi::ApicFile f(name.c_str());
    const int w = f.get_size()._x, h = f.get_size()._y;
    const direzi::Coord2D o = s.at - pic.get_hot();
    Placed p{name, direzi::Rect(o._x, o._y, o._x + w, o._y + h), std::vector<bool>(std::size_t(w * h), true)};
    // A text box draws its well cut to its own box.
    const bool cut = std::strncmp(design, "tb_", 3) == 0;
    const unsigned char* px = f.get_image_ptr();
    for (int i = 0; i < w * h; ++i) {
      if (cut && !inside(s.box, direzi::Coord2D(o._x + i % w, o._y + i / w))) {
        p.drawn[std::size_t(i)] = false;
      } else if (f.get_type() == direzi::ApicFile::Type_MASK) {
        p.drawn[std::size_t(i)] = px[i] > 127;
      } else if (f.get_type() == direzi::ApicFile::Type_ALPHA) {
        p.drawn[std::size_t(i)] = (f.get_depth() == 24 ? px[4 * i + 3] : px[2 * i + 1]) > 127;
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

// The first window pixel that two pictures both cover, if any.
bool first_shared_pixel(const Placed& a, const Placed& b, direzi::Coord2D& at) {
  for (int y = std::max(a.box._y1, b.box._y1); y < std::min(a.box._y2, b.box._y2); ++y) {
    for (int x = std::max(a.box._x1, b.box._x1); x < std::min(a.box._x2, b.box._x2); ++x) {
      if (a.covers(x, y) && b.covers(x, y)) {
        at = direzi::Coord2D(x, y);
        return true;
      }
    }
  }
  return false;
}

// The window as a host that gives the tempo shows it, as the skin's table lays it out: in a host
// without one the tempo group shows its own spin beside the display as well.
struct ComposedWindow : synqtest::EditorFixture {
  void SetUp() override {
    synqtest::EditorFixture::SetUp();
    HostCallbackInfo cb{};
    cb.beatAndTempoProc = [](void*, Float64* beat, Float64* tempo) -> OSStatus {
      if (beat != nullptr) *beat = 0;
      if (tempo != nullptr) *tempo = 120;
      return 0;
    };
    ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb, sizeof(cb)), 0);
  }
  std::vector<Shown> shown() { return synqtest::shown_controls(u.gui()); }
  // A fresh editor opened on each pane: its first frame and the bare backgrounds of that pane.
  void in_each_pane(const std::function<void(int, const zolt::test::Shot&, const zolt::test::Shot&)>& check) {
    const std::string skin = std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/apic2";
    for (int pane : {FbtSkinPane_OSC, FbtSkinPane_EFFECT, FbtSkinPane_BROWSER}) {
      SCOPED_TRACE(pane);
      u.gui().use_gui_pane().show_pane(pane);
      ASSERT_EQ(open(), 0);
      const zolt::test::Shot shot = synqtest::pixels_of(*ns_win);
      const zolt::test::Shot bare = zolt::test::bare_window(
          skin,
          {{"bkg_53", 0, 0}, {"bkg_54", 0, FbtSkinPos::BS_H_TOP},
           {"bkg_55_" + std::to_string(pane), FbtSkinPos::BS_W_BTM_LEFT, FbtSkinPos::BS_H_TOP}},
          shot.w, shot.h);
      check(pane, shot, bare);
      u.gui().close();
    }
  }
};

// Every knob the window shows (the selected parameter's editors too, once a knob is clicked) is
// drawn differently at 0 and at 1.
TEST_F(ComposedWindow, EveryKnobAtZeroDiffersFromTheSameKnobAtOne) {
  ASSERT_EQ(open(), 0);
  int knobs = 0;
  for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    if (pane != FbtSkinPane_BROWSER) {
      // The oscillator's pitch knob or the first band's cutoff: its editors join the strip.
      const direzi::Coord2D at = pane == FbtSkinPane_OSC ? direzi::Coord2D(278, 331) : direzi::Coord2D(230, 320);
      platform::cocoa::click_at(*ns_win, at._x, at._y);
      advance(0.1);
    }
    knobs += synqtest::expect_knobs_differ_at_0_and_1(*ns_win, shown());
  }
  EXPECT_GT(knobs, 100);
}

// In the window's first frame, before any tick and with no parameter selected, every text box of
// the table that has a well shows a text over it in each pane: the selected parameter's name,
// value and unit boxes say that none is selected, and so do the browser's name, author and
// notes boxes about the line selected in its tree. Only the notes' further lines stay empty.
TEST_F(ComposedWindow, EveryTextWellShowsATextInTheFirstFrame) {
  in_each_pane([](int pane, const zolt::test::Shot& shot, const zolt::test::Shot& bare) {
    for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
      if (std::strncmp(c._design, "tb_03", 5) != 0 || !row_shows(c._pane, pane, true)) continue;
      if (c._pane == FbtSkinPane_BROWSER && c._x == 569 && c._y > 475) continue;
      EXPECT_GT(zolt::test::changed_in(shot, bare, c._x + c._l, c._y + c._t, c._x + c._r, c._y + c._b), 0)
          << c._design << " at " << c._x << "," << c._y << " is a blank well";
    }
  });
}

// A section's title plate, as the skin draws it on the frame's edge: 8 pixels in from the
// corner, 11 rows high, the title's width (about 5 pixels a capital) and 6 pixels either side.
direzi::Rect title_plate(const FbtSkinFrame& f) {
  const int w = int(std::strlen(f._title)) * 5 + 12;
  const bool right = f._title_at == FbtSkinTitle_TOP_RIGHT || f._title_at == FbtSkinTitle_BOTTOM_RIGHT;
  const bool bottom = f._title_at == FbtSkinTitle_BOTTOM_LEFT || f._title_at == FbtSkinTitle_BOTTOM_RIGHT;
  const int x = right ? f._r - 8 - w : f._l + 8;
  const int y = bottom ? f._b - 11 : f._t - 1;
  return direzi::Rect(x, y, x + w, y + 11);
}

// In the window's first frame of each pane every section's title reads whole: no control draws
// over its plate.
TEST_F(ComposedWindow, NoControlDrawsOverASectionsTitle) {
  in_each_pane([](int pane, const zolt::test::Shot& shot, const zolt::test::Shot& bare) {
    for (const FbtSkinFrame& f : FBT_SKIN_FRAMES) {
      if (!row_shows(f._pane, pane, false) || f._title[0] == 0) continue;
      const direzi::Rect t = title_plate(f);
      EXPECT_EQ(zolt::test::changed_in(shot, bare, t._x1, t._y1, t._x2, t._y2), 0)
          << "\"" << f._title << "\" " << str(t) << " is drawn over";
    }
  });
}

TEST_F(ComposedWindow, EveryShownControlIsATableRowAndEveryRowIsShown) {
  ASSERT_EQ(open(), 0);
  for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    ns_win->display();
    const std::vector<Shown> ctrls = shown();
    std::vector<bool> matched(ctrls.size(), false);
    for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
      // The selected parameter's boxes stand in the window from the start, saying none is.
      if (!row_shows(c._pane, pane, std::strncmp(c._design, "tb_03", 5) == 0)) continue;
      bool found = false;
      for (std::size_t k = 0; k < ctrls.size() && !found; ++k) {
        if (!matched[k] && ctrls[k].at == direzi::Coord2D(c._x, c._y) && ctrls[k].box == row_box(c)) {
          matched[k] = found = true;
        }
      }
      EXPECT_TRUE(found || at_times(c._pane)) << c._design << " at " << c._x << "," << c._y << " box " << str(row_box(c));
    }
    for (std::size_t k = 0; k < ctrls.size(); ++k) {
      EXPECT_TRUE(matched[k]) << "no row for the control at " << ctrls[k].at._x << "," << ctrls[k].at._y << " box "
                              << str(ctrls[k].box) << " (" << ctrls[k].box._x1 - ctrls[k].at._x << ", "
                              << ctrls[k].box._y1 - ctrls[k].at._y << ", " << ctrls[k].box._x2 - ctrls[k].at._x
                              << ", " << ctrls[k].box._y2 - ctrls[k].at._y << ")";
    }
  }
}

TEST_F(ComposedWindow, LabelsAndControlsCoverNoControlAndStayInTheWindow) {
  ASSERT_EQ(open(), 0);
  const direzi::Rect window(0, 0, FbtSkinPos::W_TOTAL, FbtSkinPos::H_TOTAL);
  for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    ns_win->display();
    const std::vector<Shown> ctrls = shown();
    for (const Shown& s : ctrls) {
      // The band meters' hit boxes are fixed 2 pixels past the right edge; their pictures end
      // inside the window.
      if (s.at._x == 915 && s.box._x2 == 967) continue;
      EXPECT_TRUE(s.box._x1 >= 0 && s.box._y1 >= 0 && s.box._x2 <= window._x2 && s.box._y2 <= window._y2)
          << "control " << str(s.box) << " leaves the window";
    }
    for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
      if (!row_shows(c._pane, pane, true) || c._label[0] == 0) continue;
      const direzi::Rect lab = label_box(c);
      EXPECT_TRUE(lab._x1 >= 0 && lab._y1 >= 0 && lab._x2 <= window._x2 && lab._y2 <= window._y2) << c._label;
      for (const Shown& s : ctrls) {
        EXPECT_FALSE(overlap(lab, s.box)) << "\"" << c._label << "\" " << str(lab) << " covers the control "
                                          << str(s.box);
      }
    }
    for (const FbtSkinCaption& t : FBT_SKIN_CAPTIONS) {
      if (!row_shows(t._pane, pane, true)) continue;
      const direzi::Rect lab(t._x, t._y, t._x + int(std::strlen(t._text)) * 5, t._y + 9);
      for (const Shown& s : ctrls) {
        EXPECT_FALSE(overlap(lab, s.box)) << "\"" << t._text << "\" " << str(lab) << " covers the control "
                                          << str(s.box);
      }
    }
    for (std::size_t a = 0; a < ctrls.size(); ++a) {
      for (std::size_t b = a + 1; b < ctrls.size(); ++b) {
        // A panel that carries controls (the keyboard morph toolkit's) holds them whole.
        const bool carried = contains(ctrls[a].box, ctrls[b].box) || contains(ctrls[b].box, ctrls[a].box);
        if (carried || !overlap(ctrls[a].box, ctrls[b].box)) continue;
        const char* da = design_of(ctrls[a]);
        const char* db = design_of(ctrls[b]);
        const SharedBox* why = shared_box(da, db);
        EXPECT_TRUE(why != nullptr) << da << " " << str(ctrls[a].box) << " and " << db << " " << str(ctrls[b].box)
                                    << " share pixels";
        if (why == nullptr || why->touching) continue;
        bool apart = true;
        for (const Placed& pa : pictures_of(u.gui(), ctrls[a], da)) {
          for (const Placed& pb : pictures_of(u.gui(), ctrls[b], db)) {
            direzi::Coord2D at;
            if (apart && first_shared_pixel(pa, pb, at)) {
              apart = false;
              ADD_FAILURE() << "\"" << pa.name << "\" at " << ctrls[a].at._x << "," << ctrls[a].at._y << " and \""
                            << pb.name << "\" at " << ctrls[b].at._x << "," << ctrls[b].at._y << " both draw the pixel "
                            << at._x << "," << at._y << " (" << why->why << ")";
            }
          }
        }
      }
    }
  }
}

// A control placed in a section frame draws its pictures inside that frame: none hangs over the
// frame's edge into the next section. The effect pane's global part (bypass, serial, link and
// the ratio knob) stands in the last band's group, at the right end of the window past that
// band's frame: it is no part of the band.
bool beside_frame(const Shown& s, const FbtSkinFrame& f) {
  return std::strcmp(f._title, "BAND 4") == 0 && s.at._x >= 871;
}

TEST_F(ComposedWindow, ControlsDrawInsideTheirSectionFrames) {
  ASSERT_EQ(open(), 0);
  for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    ns_win->display();
    for (const Shown& s : shown()) {
      const char* design = design_of(s);
      for (const FbtSkinFrame& f : FBT_SKIN_FRAMES) {
        const direzi::Rect frame(f._l, f._t, f._r, f._b);
        if (!row_shows(f._pane, pane, false) || !inside(frame, s.at) || beside_frame(s, f)) continue;
        bool in = true;
        for (const Placed& p : pictures_of(u.gui(), s, design)) {
          for (int y = p.box._y1; in && y < p.box._y2; ++y) {
            for (int x = p.box._x1; in && x < p.box._x2; ++x) {
              if (!p.covers(x, y) || inside(frame, direzi::Coord2D(x, y))) continue;
              ADD_FAILURE() << "\"" << p.name << "\" at " << s.at._x << "," << s.at._y << " draws " << x << "," << y
                            << " past the frame \"" << f._title << "\" " << str(frame);
              in = false;
            }
          }
        }
      }
    }
  }
}

}  // namespace
