/*
 * Loads the editor's pictures and fonts, then dresses widgets passed in by reference with frames,
 * a box, timings and, for some, a hit test. load_rsc has to succeed before a setup method that
 * needs a picture runs, because name lookups go through get_pic_index_checked, which throws on a
 * missing name. Animated widgets name their first frame and take the rest by consecutive index, so
 * the order of the picture list matters as much as its names. The hit-test objects are globals
 * shared between widgets, and the setup methods keep no record of what they dressed.
 */
#include "GuiSetup.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "GrindacCtrl.h"
#include "direzi/FlipFlop.h"
#include "direzi/PicLayer.h"
#include "direzi/PictureLayer.h"
#include "direzi/PotInterp.h"
#include "direzi/PushButton.h"
#include "direzi/SideClick.h"
#include "direzi/Spin.h"
#include "direzi/VuMeter.h"
#include "sys/sys_mac/fnc.h"

GuiSetup_BandVolCustomChecker GuiSetup_band_vol_custom_checker;
GuiSetup_BiasCustomChecker GuiSetup_bias_custom_checker;
GuiSetup_GrindacCtrlCustomChecker GuiSetup_grindac_ctrl_custom_checker;
direzi::BoundingBoxNullChecker GuiSetup_null_checker;

// Expands the picture list into one initializer per entry, so the list's order becomes the array's
// order. A list longer than NBR_PIC does not compile, but a shorter one can, leaving empty entries
// at the end; change the count together with the list.
#define ZW_PIC(name, x, y) {name, x, y},
const rezi::GraphRscMixinPicRef GuiSetup::_pic_ref_arr[GuiSetup::NBR_PIC] = {
#include "grindace/GrindaceSkinPics.h"
};
#undef ZW_PIC

const char* const GuiSetup::_font_ref_arr_0[2] = {"font_08", "font_07"};

namespace {

constexpr double TRANSITION = 0.2;
constexpr double REFRESH = 1.0 / 30;

// Gives a size with its origin at 0, 0; where the widget sits is left to the caller.
direzi::Rect box(int w, int h) { return direzi::Rect(0, 0, w, h); }

}  // namespace

int GuiSetup::load_rsc() {
  // A picture failure returns before the fonts are tried, and any non-zero result from either
  // loader becomes -1.
  if (graph_rsc_load_pic(_pic_ref_arr, NBR_PIC) != 0) return -1;
  return graph_rsc_load_font(_font_ref_arr_0, 2) != 0 ? -1 : 0;
}

// The range check covers the returned index alone. Callers that add a frame number to it rely on
// the following pictures being present and in order.
int GuiSetup::get_pic_index_checked(const char* name_0) const {
  const int index = get_pic_index(name_0);
  if (index < 0 || index >= get_nbr_pic()) {
    // A null name is replaced by empty text here because building a std::string from a null
    // pointer is undefined.
    throw std::invalid_argument(std::string("GuiSetup: no picture named \"") + (name_0 != nullptr ? name_0 : "") +
                                "\" was loaded");
  }
  return index;
}

const direzi::Picture& GuiSetup::get_pic(const char* name_0) const { return get_pic(long(get_pic_index_checked(name_0))); }

// Slot 0 is given no picture and is made the current one, so the control starts without either
// overlay selected. The template is defined here rather than in the header, so it serves the
// control types used in this file: knobs, flip-flops and spins.
template <class C>
void GuiSetup::setup_top_layer(C& ctrl, int x, int y) const {
  ctrl.enable_top_layer(true);
  ctrl.set_top_layer_nbr_pic(3);
  ctrl.set_top_layer_pic(1, get_pic("tl_02_1"));
  ctrl.set_top_layer_pic(2, get_pic("tl_02_0"));
  ctrl.set_cur_top_layer_pic(0);
  ctrl.set_top_layer_offset(x, y);
}

// The type indexes the skin's knob table directly, without a check, so the enum's order must match
// the table's rows and POT_NBR_ELT must not be passed.
void GuiSetup::setup_pot(direzi::PotInterp& pot, PotType type) const {
  const PotInfo& info = _pot_info_arr[type];
  char name[64];
  // Only the first frame's name is built. With a prefix "abc" and 10 frames, "abc00" is looked up
  // and the frames are that index and the nine after it.
  std::snprintf(name, sizeof name, "%s00", info._pic);
  const int first = get_pic_index_checked(name);
  pot.set_nbr_button_frames(info._frames);
  for (int k = 0; k < info._frames; ++k) pot.set_button_pic(k, get_pic(long(first + k)));
  pot.set_motion_blur(true);
  pot.set_height(256);
  pot.set_xy_rate(0.03125f);
  pot.set_box(box(info._w, info._h));
  // The table stores the overlay offset with the opposite sign: an entry of 4 is passed as -4.
  setup_top_layer(pot, -info._tl_x, -info._tl_y);
  // This has to stay after the common settings, since the bias knob replaces the height of 256
  // with 8192 and the rate of 0.03125 with 64.
  switch (type) {
  case POT_MIXER:
    pot.set_custom_checker(GuiSetup_band_vol_custom_checker);
    pot.enable_cursor_checker(40, 90, 13);
    break;
  case POT_BIAS:
    pot.set_custom_checker(GuiSetup_bias_custom_checker);
    pot.set_height(8192);
    pot.set_xy_rate(64);
    break;
  case POT_VU:
  case POT_VUDYN:
    pot.set_custom_checker(GuiSetup_null_checker);
    break;
  default:
    break;
  }
}

// Returns true when the type has a selection ring and sel was dressed and bound to the knob. With
// no ring frames sel is left untouched and the result is false, but the knob itself is dressed on
// both paths.
bool GuiSetup::setup_pot(direzi::PotInterp& pot, direzi::SideClick& sel, PotType type) const {
  const PotInfo& info = _pot_info_arr[type];
  if (info._sel_frames <= 0) {
    setup_pot(pot, type);
    return false;
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s_sel00", info._sel_pic);
  const int first = get_pic_index_checked(name);
  sel.set_nbr_button_frames(info._sel_frames);
  for (int k = 0; k < info._sel_frames; ++k) sel.set_button_pic(k, get_pic(long(first + k)));
  sel.set_box(box(info._sel_w, info._sel_h));
  pot.bind(sel);
  // The zone table covers all knob types, so it is filtered by kind; a type without matching rows
  // gets a ring with no click zones.
  for (const GrindaceSkinZone& z : GRINDACE_SKIN_ZONES) {
    if (z._kind == type) setup_side_click(sel, z._x1, z._y1, z._x2 - z._x1, z._y2 - z._y1, z._value);
  }
  setup_pot(pot, type);
  return true;
}

// Takes an origin and a size, while the zone is stored by its corners: x 10 with w 15 spans 10 to
// 25.
void GuiSetup::setup_side_click(direzi::SideClick& sel, int x, int y, int w, int h, double val) const {
  sel.add_zone(direzi::Rect(x, y, x + w, y + h), val);
}

// For "spot00" and 5, frames 0 to 4 are that picture and the next four in the list. The box and
// transition time are left to the caller.
void GuiSetup::setup_frames(direzi::PushButton& pb, const char* first_0, int nbr) const {
  const int first = get_pic_index_checked(first_0);
  pb.set_nbr_button_frames(nbr);
  for (int k = 0; k < nbr; ++k) pb.set_button_pic(k, get_pic(long(first + k)));
}

namespace {

// A button that draws nothing of its own over the background.
void setup_bare(direzi::PushButton& pb, int w, int h) {
  // No picture is looked up on this path, so these buttons do not depend on load_rsc.
  pb.set_nbr_button_frames(0);
  pb.set_box(box(w, h));
  pb.set_transition_time(0);
}

}  // namespace

void GuiSetup::setup_pb_menu_disto(direzi::PushButton& pb) const { setup_bare(pb, 33, 14); }
void GuiSetup::setup_pb_menu_setup(direzi::PushButton& pb) const { setup_bare(pb, 18, 20); }
void GuiSetup::setup_pb_load(direzi::PushButton& pb) const { setup_bare(pb, 16, 13); }
void GuiSetup::setup_pb_save(direzi::PushButton& pb) const { setup_bare(pb, 16, 13); }
void GuiSetup::setup_pb_disto_family(direzi::PushButton& pb) const { setup_bare(pb, 11, 11); }

void GuiSetup::setup_pb_load_success(direzi::PushButton& pb) const {
  const direzi::Picture& a = get_pic("spotmall00");
  const direzi::Picture& b = get_pic("spotmall01");
  pb.set_nbr_button_frames(10);
  // Each picture is held for two frames: 0 and 1 show a, 2 and 3 show b, and so on, so the blink
  // starts and ends on a with two pulses of b between.
  for (int k = 0; k < 10; ++k) pb.set_button_pic(k, (k / 2) % 2 == 1 ? b : a);
  pb.set_box(box(86, 41));
  pb.set_transition_time(1.3);
  pb.set_custom_checker(GuiSetup_null_checker);
}

void GuiSetup::setup_pb(direzi::PushButton& pb) const {
  setup_frames(pb, "spot00", 5);
  pb.set_box(box(15, 15));
  pb.set_transition_time(TRANSITION);
}

void GuiSetup::setup_pb_all(direzi::PushButton& pb) const {
  setup_frames(pb, "all00", 2);
  pb.set_box(box(24, 14));
  pb.set_transition_time(TRANSITION);
  pb.set_disabled_transparency(0.3f);
}

// The preset number is ignored, so the buttons all look the same.
void GuiSetup::setup_pb_preset(direzi::PushButton& pb, long) const {
  setup_frames(pb, "spotm00", 5);
  pb.set_box(box(10, 11));
  pb.set_transition_time(TRANSITION);
}

namespace {

// The FlipFlop counterpart of setup_frames, which also sets the box and time. The callback exists
// because setup_top_layer is private: a lambda written inside a member function may call it, while
// this free function may not.
template <class F>
void setup_ff_frames(direzi::FlipFlop& ff, const GuiSetup& skin, const char* first_0, int nbr, int w, int h, F top) {
  const int first = skin.get_pic_index_checked(first_0);
  ff.set_nbr_button_frames(nbr);
  for (int k = 0; k < nbr; ++k) ff.set_button_pic(k, skin.get_pic(long(first + k)));
  ff.set_box(box(w, h));
  ff.set_transition_time(TRANSITION);
  top();
}

}  // namespace

void GuiSetup::setup_ff(direzi::FlipFlop& ff) const {
  setup_ff_frames(ff, *this, "spot00", 5, 15, 15, [&] { setup_top_layer(ff, -8, -6); });
}
void GuiSetup::setup_ff_mem(direzi::FlipFlop& ff) const { setup_ff_frames(ff, *this, "mem00", 2, 18, 14, [] {}); }
void GuiSetup::setup_ff_spec_in(direzi::FlipFlop& ff) const {
  setup_ff_frames(ff, *this, "ff_spec_in_0", 2, 18, 13, [] {});
}
void GuiSetup::setup_ff_spec_out(direzi::FlipFlop& ff) const {
  setup_ff_frames(ff, *this, "ff_spec_out_0", 2, 20, 13, [] {});
}

// The tempo page dresses its spin with this too and then sets its own steps, so a change of
// pictures or box shows in both places.
void GuiSetup::setup_spin_disto(direzi::Spin& spin) const {
  spin.set_button_up_pic_up(get_pic("spdist_u0"));
  spin.set_button_up_pic_down(get_pic("spdist_u1"));
  spin.set_button_down_pic_up(get_pic("spdist_d0"));
  spin.set_button_down_pic_down(get_pic("spdist_d1"));
  spin.set_button_center_pic_up(get_pic("spdist_h0"));
  spin.set_button_center_pic_down(get_pic("spdist_h1"));
  spin.set_box(box(9, 22));
  // The upper button steps to the next type, the lower one back (one type is 1/112 of the
  // range; the listener snaps to the nearest type past the gaps between the families).
  spin.set_quick_step(1.0 / 112);
  // Half a type, so two mouse steps make one type: 2/224 is 1/112.
  spin.set_mouse_step(1.0 / 224);
  spin.set_very_quick_step(1.0 / 112);
  setup_top_layer(spin, -4, -11);
}

void GuiSetup::setup_pl_disto(direzi::PicLayer& pl) const {
  // These pictures are reached by index, 1022 to 1133, not by name. Inserting one earlier in the
  // list shifts the icons without raising an error.
  for (int k = 0; k < 112; ++k) pl.add_pic(get_pic(long(FIRST_DISTO_PIC + k)), 1.0f);
  pl.set_box(box(34, 24));
  pl.set_custom_checker(GuiSetup_null_checker);
}

namespace {

// A null grad leaves the graduation picture unset, as the trim LED does.
void setup_led(direzi::VuMeterLed& led, const direzi::Picture* grad, const direzi::Picture& pic, int w, int h) {
  if (grad != nullptr) led.set_graduation_pic(*grad);
  led.set_led_pic(pic);
  led.set_box(box(w, h));
  led.set_time_refresh(REFRESH);
  led.set_custom_checker(GuiSetup_null_checker);
}

}  // namespace

void GuiSetup::setup_vu_led_preset(direzi::VuMeterLed& led) const {
  // Uses two pictures of the preset button's numbered set and the same 10 by 11 box, so the LED
  // matches that button.
  setup_led(led, &get_pic("spotm00"), get_pic("spotm04"), 10, 11);
}
void GuiSetup::setup_vu_led_trim(direzi::VuMeterLed& led) const { setup_led(led, nullptr, get_pic("vl_in"), 7, 7); }
void GuiSetup::setup_vl_band_limit(direzi::VuMeterLed& led) const {
  setup_led(led, &get_pic("backlight00"), get_pic("backlight01"), 24, 57);
}

void GuiSetup::setup_gc(GrindacCtrl& gc) const {
  gc.set_startup_pic(get_pic(long(get_startup_pic_index(sys::get_time_stamp()))));
  gc.set_box(box(GrindaceSkinPos::DISPLAY_W, GrindaceSkinPos::DISPLAY_H));
  gc.set_custom_checker(GuiSetup_grindac_ctrl_custom_checker);
}

void GuiSetup::setup_main_mask(direzi::PicLayer& pl) const {
  pl.add_pic(get_pic("screen_mask"), 1.0f);
  pl.set_box(box(GrindaceSkinPos::DISPLAY_W, GrindaceSkinPos::DISPLAY_H));
  pl.set_custom_checker(GuiSetup_null_checker);
}

namespace {

void setup_layer(direzi::PictureLayer& l, const direzi::Picture& pic, int w, int h) {
  l.set(pic);
  l.set_box(box(w, h));
  l.set_custom_checker(GuiSetup_null_checker);
}

}  // namespace

// The argument's type chooses between this "matrix" picture and the "screen_mask" of the PicLayer
// overload.
void GuiSetup::setup_main_mask(direzi::PictureMultiply& pm) const { setup_layer(pm, get_pic("matrix"), 379, 113); }
void GuiSetup::setup_main_reflect(direzi::PictureAdd& pa) const {
  setup_layer(pa, get_pic("reflect"), GrindaceSkinPos::REFLECT_W, GrindaceSkinPos::REFLECT_H);
}
void GuiSetup::setup_tempo_reflect(direzi::PictureAdd& pa) const { setup_layer(pa, get_pic("tempo_reflect"), 37, 10); }
void GuiSetup::setup_tess_reflect(direzi::PictureAdd& pa) const { setup_layer(pa, get_pic("tess_reflect"), 80, 10); }

int GuiSetup::get_startup_pic_index(double up_time) const {
  // Negative times and NaN both fail the comparison and count as 0, giving "screen00". An up-time
  // of 43.7 floors to 43, and 43 modulo 20 gives "screen03".
  const long long n = static_cast<long long>(std::floor(up_time > 0 ? up_time : 0));
  char name[16];
  std::snprintf(name, sizeof name, "screen%02d", int(n % NBR_STARTUP_PIC));
  return get_pic_index_checked(name);
}
