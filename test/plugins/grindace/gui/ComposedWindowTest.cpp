// The editor's window as a user sees it: every control of the layout placed on the real skin at
// its position (moved to the editor's origin, as the editor does) and dressed by GuiSetup, the main display with its mask and reflection over it,
// the engine rendering a sine into both spectra. The window's PNG is held against the bare
// background (every drawn control changes its box, nothing is a flat fill, each knob looks
// different at 0 and at 1) and against the display's own layers (each band, each handle and
// both spectra reach the screen through the overlays).
// GRINDACE_WINDOW_PNG=<file> keeps the composed window's picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DisplayScene.h"
#include "direzi/FlipFlop.h"
#include "direzi/PicLayer.h"
#include "direzi/PotInterp.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/VuMeter.h"
#include "support/EditorShots.h"
#include "support/TempHome.h"

namespace {

using grindace_test::Display;
using G = Display::Group;
using zolt::test::Shot;

constexpr double T0 = 1300 * 4.294967296 + 0.0625;
// Where the editor puts the layout tables' (0, 0): the background is drawn for it.
const direzi::Coord2D ORIGIN(GrindaceSkinPos::ORIGIN_X, GrindaceSkinPos::ORIGIN_Y);

// One placed control of the layout table and its box in window coordinates.
struct Placed {
  const GrindaceSkinCtrl* row;
  direzi::ControlInterface* ctrl;
  bool knob;
};

// The knob kind a design of the layout table shows: the first kind drawn with its frames (the
// band volume fader is the "vol" frames), -1 for a design that is not a knob.
int knob_kind(const std::string& design) {
  const std::string pic = design == "fader" ? "vol" : design;
  for (int k = 0; k < GuiSetup::POT_NBR_ELT; ++k) {
    if (pic == GuiSetup::_pot_info_arr[k]._pic) return k;
  }
  return -1;
}

struct Composed : grindace_test::DisplayScene {
  std::vector<std::unique_ptr<direzi::PotInterp>> pots;
  std::vector<std::unique_ptr<direzi::FlipFlop>> ffs;
  std::vector<std::unique_ptr<direzi::PushButton>> pbs;
  std::vector<std::unique_ptr<direzi::VuMeterLed>> leds;
  std::vector<std::unique_ptr<direzi::Spin>> spins;
  std::vector<std::unique_ptr<direzi::PicLayer>> types;
  std::vector<Placed> placed;

  template <class C>
  C& make(std::vector<std::unique_ptr<C>>& list) {
    list.push_back(std::make_unique<C>());
    return *list.back();
  }
  void place(const GrindaceSkinCtrl& row, direzi::ControlInterface& c, bool knob = false) {
    w.add(c, direzi::Coord2D(row._x, row._y) + ORIGIN);
    placed.push_back({&row, &c, knob});
  }

  Composed() : DisplayScene(T0) {
    const GuiSetup& skin = grindace_test::loaded_skin();
    int preset = 0;
    for (const GrindaceSkinCtrl& row : GRINDACE_SKIN_CTRLS) {
      const std::string design = row._design;
      if (const int kind = knob_kind(design); kind >= 0) {
        direzi::PotInterp& p = make(pots);
        skin.setup_pot(p, GuiSetup::PotType(kind));
        p.set_val_auto(0.5, 0);
        place(row, p, true);
      } else if (design == "switch" || design == "mem" || design == "spec_in" || design == "spec_out") {
        direzi::FlipFlop& f = make(ffs);
        if (design == "switch") skin.setup_ff(f);
        if (design == "mem") skin.setup_ff_mem(f);
        if (design == "spec_in") skin.setup_ff_spec_in(f);
        if (design == "spec_out") skin.setup_ff_spec_out(f);
        f.set_val_auto(1, 0);
        place(row, f);
      } else if (design == "all" || design == "preset") {
        direzi::PushButton& b = make(pbs);
        if (design == "all") skin.setup_pb_all(b);
        if (design == "preset") skin.setup_pb_preset(b, preset++);
        place(row, b);
      } else if (design == "trim_led" || design == "limit") {
        direzi::VuMeterLed& v = make(leds);
        if (design == "trim_led") skin.setup_vu_led_trim(v);
        if (design == "limit") skin.setup_vl_band_limit(v);
        v.set_val_auto(1, 0);
        place(row, v);
      } else if (design == "spin") {
        direzi::Spin& s = make(spins);
        skin.setup_spin_disto(s);
        place(row, s);
      } else if (design == "type") {
        direzi::PicLayer& t = make(types);
        skin.setup_pl_disto(t);
        t.set_single_pic(int(types.size()) * 7);
        place(row, t);
      } else if (design == "display") {
        place(row, *d.gc);
      }
      // The rest are drawn by the background itself (labels, the text wells, the bare menu,
      // load and save buttons) or are a text box.
    }
    add_overlays(ORIGIN);
    d.set_splits(0.3, 0.55, 0.8);
    for (int b = 0; b < 4; ++b) {
      d.set(G::VOL, b, 0.5 + 0.12 * b);
      d.set(G::GAIN, b, 0.7);
      d.set(G::PAN, b, 0.5);
      d.set(G::BODY, b, 0.8);
      d.set(G::SHAPE, b, 0.5);
      d.set(G::FDBK, b, 1);
    }
    w.open();
    d.end_startup(T0);
    w.now = T0 + 4;
    for (int k = 0; k < 4; ++k) {
      render();
      w.pump(0.06);
    }
  }
  ~Composed() {
    for (const Placed& p : placed) {
      if (p.ctrl != d.gc.get()) w.ctrls.erase(*p.ctrl);
    }
  }
  Composed(const Composed&) = delete;
  Composed& operator=(const Composed&) = delete;

  Shot shot(const std::string& name = "composed.png") {
    w.pump(0.12);
    const std::string path = zolt::test::temp_home() + "/" + name;
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*w.ns_win, path, err)) << err;
    return zolt::test::read_shot(path);
  }
};

// How far the display's pixels differ between two shots (window coordinates).
long display_change(const Shot& a, const Shot& b) {
  const direzi::Coord2D p = GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_MAIN_DISPLAY) + ORIGIN;
  return zolt::test::changed_in(a, b, p._x, p._y, p._x + GrindaceSkinPos::DISPLAY_W, p._y + GrindaceSkinPos::DISPLAY_H);
}

}  // namespace

TEST(GrindaceComposedWindow, EveryPlacedControlChangesTheBareBackgroundAndKnobsShowTheirValue) {
  Composed c;
  const Shot shot = c.shot();
  ASSERT_EQ(shot.w * 1000 + shot.h, GuiConstants::W_TOTAL * 1000 + GuiConstants::H_TOTAL);
  if (const char* png = std::getenv("GRINDACE_WINDOW_PNG")) {
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*c.w.ns_win, png, err)) << err;
  }
  const Shot bare = zolt::test::bare_window(GRINDACE_SKIN_DIR, {{"bkg", 0, 0}}, shot.w, shot.h);
  int knobs = 0;
  for (const Placed& p : c.placed) {
    const direzi::Coord2D at = p.ctrl->get_coord();
    const direzi::Rect& b = p.ctrl->get_box();
    const int x1 = at._x + b._x1, y1 = at._y + b._y1, x2 = at._x + b._x2, y2 = at._y + b._y2;
    EXPECT_GT(zolt::test::changed_in(shot, bare, x1, y1, x2, y2), 0)
        << p.row->_design << " at " << p.row->_x << "," << p.row->_y << " is not drawn";
    EXPECT_GT(zolt::test::colours_in(shot, x1, y1, x2, y2), 1)
        << p.row->_design << " at " << p.row->_x << "," << p.row->_y << " is a flat fill";
    knobs += p.knob;
  }
  EXPECT_GT(zolt::test::colours_in(shot, 0, 0, shot.w, shot.h), 1000);
  // Seventeen knobs, meters and the fader a band, twelve global ones with the split knobs.
  EXPECT_EQ(knobs, 4 * 17 + 12);
  for (const Placed& p : c.placed) {
    if (p.knob) p.ctrl->set_val_auto(0.0, 0);
  }
  const Shot at_0 = c.shot("at0.png");
  for (const Placed& p : c.placed) {
    if (p.knob) p.ctrl->set_val_auto(1.0, 0);
  }
  const Shot at_1 = c.shot("at1.png");
  for (const Placed& p : c.placed) {
    if (!p.knob) continue;
    const direzi::Coord2D at = p.ctrl->get_coord();
    const direzi::Rect& b = p.ctrl->get_box();
    EXPECT_GT(zolt::test::changed_in(at_0, at_1, at._x + b._x1, at._y + b._y1, at._x + b._x2, at._y + b._y2), 0)
        << p.row->_design << " at " << p.row->_x << "," << p.row->_y << " looks the same at 0 and 1";
  }
}

// Each band's body and each band's handle reach the screen through the mask and the
// reflection: taking one away changes the composed display; the brightest points of both
// spectrum layers show red on the screen.
TEST(GrindaceComposedWindow, BandsHandlesAndSpectraShowThroughMaskAndReflection) {
  Composed c;
  const Shot base = c.shot();
  struct Case {
    const char* what;
    int group;
    double off, on;
  };
  for (const Case& k : {Case{"band", G::VOL, 0, -1}, Case{"handle", G::FDBK, 0, 1}}) {
    for (int b = 0; b < 4; ++b) {
      const double on = k.on >= 0 ? k.on : 0.5 + 0.12 * b;
      c.d.set(k.group, b, k.off);
      const Shot without = c.shot("without.png");
      EXPECT_GT(display_change(base, without), 20) << k.what << " " << b << " does not show";
      c.d.set(k.group, b, on);
    }
  }
  const Shot again = c.shot("again.png");
  const direzi::Coord2D o = GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_MAIN_DISPLAY) + ORIGIN;
  using Enable = void (GrindacCtrl::*)(bool);
  const struct {
    GrindacCtrl::Spectrum s;
    Enable enable;
  } spectra[] = {{GrindacCtrl::Spectrum_IN, &GrindacCtrl::enable_fft_in}, {GrindacCtrl::Spectrum_OUT, &GrindacCtrl::enable_fft_out}};
  for (const auto& k : spectra) {
    const auto& layer = c.d.gc->use_spec_layer(k.s);
    std::size_t top = 0;
    for (std::size_t i = 0; i < layer.size(); ++i) {
      if (layer[i] > layer[top]) top = i;
    }
    EXPECT_GT(layer[top], 100) << "spectrum " << k.s;
    const int x = o._x + int(top % GrindaceSkinPos::DISPLAY_W), y = o._y + int(top / GrindaceSkinPos::DISPLAY_W);
    EXPECT_GT(int((again.at(x, y) >> 16) & 0xFF), 120) << "spectrum " << k.s << " at " << x << "," << y;
    // Switched off, the curve leaves the screen where it peaked.
    (c.d.gc.get()->*k.enable)(false);
    const Shot off = c.shot("off.png");
    EXPECT_NE(off.at(x, y), again.at(x, y)) << "spectrum " << k.s << " at " << x << "," << y;
    EXPECT_GT(display_change(again, off), 20) << "spectrum " << k.s;
    (c.d.gc.get()->*k.enable)(true);
  }
}
