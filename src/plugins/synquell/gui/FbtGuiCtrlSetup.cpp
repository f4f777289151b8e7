/*
 * Dresses the window's controls with pictures from the skin table, hit boxes, mouse constants and
 * overlays. The setup_ methods pass a design's constants to a helper for their kind of control;
 * the faders, the spin and the clipping diode make the toolkit calls themselves. Pictures are
 * looked up through use_pic and use_frame, which work on the window pointer stored by init, so
 * init must come first. A failed lookup or a bad band is logged and raises one shared flag; the
 * set-ups return nothing, so the caller has to read has_error after them.
 */
#include <FbtGuiCtrlSetup.h>

#include <cstdio>

#include <FBTessalyGui.h>
#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/Rect.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"
#include "direzi/TimerMultiClient.h"
#include "direzi/VuMeter.h"
#include "zolt/zdbg/Log.h"

namespace {

// Choice of top layers. NONE leaves the control's layers alone; EMPTY declares three layers but
// gives them no pictures; LARGE and SMALL also fill layers 1 and 2 from the tl_01 or tl_02 pair;
// LARGE_SHIFTED is the tl_01 pair with its hot point moved.
enum class Overlay { NONE, EMPTY, LARGE, SMALL, LARGE_SHIFTED };

// One knob design; a null name skips its step.
struct KnobDesign {
  const char* frame_0;  // first frame; null: frame count and pictures left out
  // Gates the whole frame step: at 0, as for kn_57, frame_base and frame_per are unused too. At 1
  // with a null frame_0, as for kn_60 and kn_61, the angles and the count are set but no button
  // picture is given.
  int nbr_frames;       // 0: count left as constructed
  float frame_base;
  float frame_per;
  const char* grad_0;
  const char* spot_0;
  const char* sel_0;
  const char* arrow_0;
  const char* highlight_0;
  int height;
  float radius;
  // Concerns the spot only; whether the button itself turns is a separate argument of apply_knob.
  bool rotating_spot;
  float angle_start;
  // Signed: from a start of 0.625 a span of -0.75 ends at 0.625 - 0.75 = -0.125.
  float angle_span;
  direzi::Rect box;
  Overlay overlay;
};

}  // namespace

// Also clears the error flag, so a second call forgets failures reported before it.
int FbtGuiCtrlSetup::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _error_flag = false;
  return 0;
}

// A negative index from the window marks an unknown name. The result is a const reference to the
// window's picture, so a caller that wants to alter it must copy it first, as set_overlays does.
const direzi::Picture& FbtGuiCtrlSetup::use_pic(const char* name_0) {
  if (_gui_ptr->get_pic_index(name_0) < 0) report_error(name_0, "not in the skin table");
  return _gui_ptr->get_pic(name_0);
}

// Looks up only the first name and counts on from its index, so the skin table must hold a series
// in consecutive entries. With "kn_54_0" at index i, k = 7 gives entry i + 7. Frame names are not
// compared, so an entry inserted in the middle of a series shifts the pictures after it.
const direzi::Picture& FbtGuiCtrlSetup::use_frame(const char* first_0, int k) {
  const int first = _gui_ptr->get_pic_index(first_0);
  const long index = long(first) + k;
  // The last index accepted is NBR_PIC - 1. The log carries the first name of the series, not the
  // frame that fell outside.
  if (first < 0 || k < 0 || index >= long(FBTessalyGui::NBR_PIC)) report_error(first_0, "series leaves the skin table");
  return _gui_ptr->get_pic(index);
}

// The flag is only raised here and lowered in init, so a later good set-up cannot hide an earlier
// failure.
void FbtGuiCtrlSetup::report_error(const char* what_0, const char* why_0) {
  ZOLT_LOG_ERROR("FbtGuiCtrlSetup : %1%: %2%", what_0, why_0);
  _error_flag = true;
}

namespace {

// Shared by knobs, switches, flip-flops, push buttons and one fader path through the common
// control interface. Layer 0 is made current and gets no picture here; the "_1" picture goes to
// layer 1 and the "_0" picture to layer 2.
void set_overlays(FbtGuiCtrlSetup& su, direzi::ControlInterface& ctrl, Overlay ov, int ofs_x = 0, int ofs_y = 0,
                  bool offset_flag = false) {
  if (ov == Overlay::NONE) return;
  // Comes before the EMPTY exit, so an offset would apply to empty layers too. Without the flag
  // the control keeps the offset it already has, which differs from setting 0, 0.
  if (offset_flag) ctrl.set_top_layer_offset(ofs_x, ofs_y);
  ctrl.set_top_layer_nbr_pic(3);
  ctrl.set_cur_top_layer_pic(0);
  if (ov == Overlay::EMPTY) return;
  const char* one_0 = (ov == Overlay::SMALL) ? "tl_02_1" : "tl_01_1";
  const char* zero_0 = (ov == Overlay::SMALL) ? "tl_02_0" : "tl_01_0";
  // Local copies, because the hot point may be changed below; the window's pictures stay as they
  // are for the other controls that use the same overlay.
  direzi::Picture p1 = su.use_pic(one_0);
  direzi::Picture p2 = su.use_pic(zero_0);
  if (ov == Overlay::LARGE_SHIFTED) {
    p1.set_hot(direzi::Coord2D(-22, -2));
    p2.set_hot(direzi::Coord2D(-22, -2));
  }
  ctrl.set_top_layer_pic(1, p1);
  ctrl.set_top_layer_pic(2, p2);
}

// Applies a design in a fixed sequence: frames, optional pictures, then geometry and mouse
// constants that are the same for all knobs. A knob with parts beyond KnobDesign, such as kn_57,
// adds them after this call.
void apply_knob(FbtGuiCtrlSetup& su, direzi::Knob& k, const KnobDesign& d, bool rotating_button = true) {
  if (d.nbr_frames > 0) {
    k.set_button_angle_base(d.frame_base);
    k.set_button_angle_per(d.frame_per);
    // The count is given before the loop so that the picture indexes 0 to nbr_frames - 1 lie
    // within it.
    k.set_nbr_button_frames(d.nbr_frames);
    if (d.frame_0 != nullptr) {
      for (int i = 0; i < d.nbr_frames; ++i) k.set_button_pic(i, su.use_frame(d.frame_0, i));
    }
  }
  if (d.grad_0 != nullptr) k.set_graduation_pic(su.use_pic(d.grad_0));
  k.set_rotating_button_flag(rotating_button);
  if (d.spot_0 != nullptr) k.set_spot_pic(su.use_pic(d.spot_0));
  if (d.sel_0 != nullptr) k.set_selection_pic(su.use_pic(d.sel_0));
  if (d.arrow_0 != nullptr) k.set_arrow_pic(su.use_pic(d.arrow_0));
  if (d.highlight_0 != nullptr) k.set_highlight_pic(0, su.use_pic(d.highlight_0));
  k.set_height(d.height);
  // Rate and side click speed are the same for every knob and match those of the faders, so a
  // change here should be weighed against setup_fd_37 and setup_fd_38.
  k.set_xy_rate(1.0f / 32);
  k.set_angles(d.angle_start, d.angle_span);
  k.set_radius(d.radius);
  k.set_side_click_speed(1.0f);
  k.set_rotating_spot_flag(d.rotating_spot);
  k.set_box(d.box);
  set_overlays(su, k, d.overlay);
}

// A switch of n positions from consecutive pictures, or through an order table.
void apply_switch(FbtGuiCtrlSetup& su, direzi::Switch& s, const char* first_0, int n, const char* grad_0,
                  const direzi::Rect& box, Overlay ov, const int* order = nullptr, int ofs_x = 0, int ofs_y = 0,
                  bool offset_flag = false) {
  // A null name leaves the graduation out, as for sw_49.
  if (grad_0 != nullptr) s.set_graduation_pic(su.use_pic(grad_0));
  s.set_box(box);
  s.set_nbr_buttons(n);
  // The table maps a position to a picture, not the reverse, and must hold at least n entries.
  // Without one, position i shows frame i.
  for (int i = 0; i < n; ++i) s.set_button_pic(i, su.use_frame(first_0, order != nullptr ? order[i] : i));
  set_overlays(su, s, ov, ofs_x, ofs_y, offset_flag);
}

// The frames may be loaded backwards: with n = 2 and reverse set, state frame 0 takes picture 1
// and frame 1 takes picture 0.
void apply_flipflop(FbtGuiCtrlSetup& su, direzi::FlipFlop& f, const char* first_0, int n, double transition,
                    const direzi::Rect& box, Overlay ov, int ofs_x = 0, int ofs_y = 0, bool offset_flag = false,
                    bool reverse = false) {
  f.set_nbr_button_frames(n);
  for (int i = 0; i < n; ++i) f.set_button_pic(i, su.use_frame(first_0, reverse ? n - 1 - i : i));
  // Zero is a real value and is passed on; only a negative one skips the call.
  if (transition >= 0) f.set_transition_time(transition);
  f.set_box(box);
  set_overlays(su, f, ov, ofs_x, ofs_y, offset_flag);
}

// A design that draws several buttons alike but for their pictures holds a pair of frames per
// button, in the order of `pair`.
void apply_push(FbtGuiCtrlSetup& su, direzi::PushButton& b, int number, const direzi::Rect& box, int pair = 0) {
  char name_0[16];
  // The number is padded to three digits, so 197 gives "pb_197_0", which fits the buffer with room
  // to spare.
  std::snprintf(name_0, sizeof(name_0), "pb_%03d_0", number);
  b.set_nbr_button_frames(2);
  // Pair p takes frames 2p and 2p + 1: pair 0 takes 0 and 1, pair 3 takes 6 and 7. The two
  // pictures of a button must therefore be neighbours in the table.
  b.set_button_pic(0, su.use_frame(name_0, 2 * pair));
  b.set_button_pic(1, su.use_frame(name_0, 2 * pair + 1));
  b.set_box(box);
  set_overlays(su, b, Overlay::EMPTY);
}

// Adds the n pictures in table order, each with the same second argument of 0.
void apply_layer(FbtGuiCtrlSetup& su, direzi::PicLayer& l, const char* first_0, int n, const direzi::Rect& box) {
  for (int i = 0; i < n; ++i) l.add_pic(su.use_frame(first_0, i), 0.0f);
  l.set_box(box);
}

// Builds the picture names from one stem: number 11 gives "vn_11" for the needle, "vn_11_p" for
// the graduation, "vn_11_h" for the light and "vn_11_o" for the cover.
void apply_needle(FbtGuiCtrlSetup& su, direzi::VuMeterNeedle& v, int number, bool light, float start, float span,
                  const direzi::Rect& box) {
  char name_0[16];
  std::snprintf(name_0, sizeof(name_0), "vn_%02d", number);
  const std::string stem = name_0;
  v.set_arrow_pic(su.use_pic(stem.c_str()));
  v.set_graduation_pic(su.use_pic((stem + "_p").c_str()));
  // Asked for only when the design has one; looking up the "_h" name of a design without it would
  // raise the error flag.
  if (light) v.set_light_pic(su.use_pic((stem + "_h").c_str()));
  v.set_cover_pic(su.use_pic((stem + "_o").c_str()));
  v.set_angles(start, span);
  v.set_radius(0);
  v.set_time_refresh(0.04f);
  v.set_box(box);
  // The meter's own timer is switched off and the window's fast shared timer serves it instead.
  // Leaving out either of these two calls would give the meter both sources of refresh or neither.
  v.select_built_in_timer(false);
  su.use_gui()->use_timer_multi_client_fast().add_client(v);
}

// Needs just two pictures: number 2 gives "vl_02_p" for the graduation and "vl_02_0" for the LEDs.
void apply_led_meter(FbtGuiCtrlSetup& su, direzi::VuMeterLed& v, int number, const direzi::Rect& box) {
  char grad_0[16];
  char led_0[16];
  std::snprintf(grad_0, sizeof(grad_0), "vl_%02d_p", number);
  std::snprintf(led_0, sizeof(led_0), "vl_%02d_0", number);
  v.set_graduation_pic(su.use_pic(grad_0));
  v.set_led_pic(su.use_pic(led_0));
  v.set_time_refresh(0.01);
  v.set_box(box);
  // Same handover to the shared timer as for the needles.
  v.select_built_in_timer(false);
  su.use_gui()->use_timer_multi_client_fast().add_client(v);
}

using R = direzi::Rect;
// Start and span common to most knob designs; kn_60 and kn_61 keep the span but start at 0.375 and
// so end at -0.375.
constexpr float A0 = 0.625f;
constexpr float AS = -0.75f;

}  // namespace

// Picture layers.
void FbtGuiCtrlSetup::setup_pl_07(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_07_0_0", 16, R(0, 0, 37, 258)); }
void FbtGuiCtrlSetup::setup_pl_08(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_08_00", 7, R(-2, -2, 43, 78)); }
void FbtGuiCtrlSetup::setup_pl_09(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_09_00", 7, R(-2, -11, 98, 44)); }
void FbtGuiCtrlSetup::setup_pl_10(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_10_0", 4, R(0, 0, 16, 12)); }
void FbtGuiCtrlSetup::setup_pl_11(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_11_00", 26, R(-16, -1, 16, 32)); }

// Faders.
void FbtGuiCtrlSetup::setup_fd_37(direzi::Fader& ctrl) {
  FbtGuiCtrlSetup& g = *this;
  ctrl.set_button_pic(g.use_pic("fd_37"));
  ctrl.set_direction(direzi::Fader::Direction_VERTICAL);
  // Travel and hit box are separate numbers and neither is derived from the other, so a new travel
  // length means editing both.
  ctrl.set_amplitude(73);
  ctrl.set_mouse_amp(256);
  ctrl.set_xy_rate(1.0f / 32);
  ctrl.set_side_click_speed(1.0f);
  ctrl.set_box(R(-8, -4, 11, 78));
  set_overlays(g, ctrl, Overlay::SMALL);
}

void FbtGuiCtrlSetup::setup_fd_38(direzi::Fader& ctrl) {
  FbtGuiCtrlSetup& g = *this;
  ctrl.set_graduation_pic(g.use_pic("fd_38_p"));
  ctrl.set_highlight_pic(0, g.use_pic("fd_38_h"));
  // Goes with the highlight picture set just before; fd_37 has neither.
  ctrl.set_moving_highlight_flag(true);
  ctrl.set_button_pic(g.use_pic("fd_38"));
  ctrl.set_selection_pic(g.use_pic("fd_38_s"));
  ctrl.set_direction(direzi::Fader::Direction_HORIZONTAL);
  ctrl.set_amplitude(38);
  ctrl.set_mouse_amp(256);
  ctrl.set_xy_rate(1.0f / 32);
  ctrl.set_side_click_speed(1.0f);
  ctrl.set_box(R(-6, -5, 42, 8));
  set_overlays(g, ctrl, Overlay::SMALL);
}

// Knobs.
void FbtGuiCtrlSetup::setup_kn_54(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_54_0", 8, 0, 1.0f / 7, "kn_54_p", "kn_54_spn", "kn_54_s", "kn_54_a", "kn_54_h",
                               256, 15, true, A0, AS, R(-26, -26, 27, 27), Overlay::LARGE});
}

void FbtGuiCtrlSetup::setup_kn_55(direzi::Knob& ctrl) {
  // Frame 0 is "kn_55_01" itself: the picture names count from 01 while the frame indexes count
  // from 0. The button turns but the spot is told not to.
  apply_knob(*this, ctrl, {"kn_55_01", 15, 0.625f, -0.125f, "kn_55_p", "kn_55_spn", "kn_55_s", "kn_55_a",
                               "kn_55_h", 256, 15, false, A0, AS, R(-24, -19, 24, 27), Overlay::LARGE});
}

void FbtGuiCtrlSetup::setup_kn_56(direzi::Knob& ctrl, bool sel_flag) {
  // The caller chooses whether this knob has a selection picture; without the flag the name is
  // null and the step is skipped. The highlight is shared with kn_59 and kn_62, so a change to
  // that picture shows on all three designs.
  apply_knob(*this, ctrl, {"kn_56_00", 30, 1, -0.25f, nullptr, "kn_56_spn", sel_flag ? "kn_56_s" : nullptr,
                               nullptr, "kn_56_h", 256, 4, true, A0, AS, R(-14, -15, 15, 17), Overlay::SMALL});
}

void FbtGuiCtrlSetup::setup_kn_57(direzi::Knob& ctrl) {
  FbtGuiCtrlSetup& g = *this;
  // The one knob whose button does not rotate: it has no button frames, and borrows the highlight
  // of kn_55.
  apply_knob(g, ctrl, {nullptr, 0, 0, 0, "kn_57_p", "kn_57_spn", "kn_57_s", "kn_57_a", "kn_55_h", 128, 0, true, A0,
                       AS, R(-18, -18, 24, 27), Overlay::LARGE},
             false);
  // The shadow and the mask have no field in KnobDesign, so they are set directly once the common
  // part is done.
  ctrl.set_spot_shadow_pic(g.use_pic("kn_57_sps"));
  ctrl.set_spot_shadow_offset(3, 4);
  ctrl.set_mask_pic(g.use_pic("kn_57_top"));
}

void FbtGuiCtrlSetup::setup_kn_58(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_58_01", 10, 0, -1.0f / 18, "kn_58_p", "kn_58_spn", nullptr, nullptr, nullptr, 256,
                               0, true, A0, AS, R(-35, -34, 37, 41), Overlay::NONE});
}

void FbtGuiCtrlSetup::setup_kn_59(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_59_01", 25, 1, -0.25f, "kn_59_p", "kn_59_spn", "kn_59_s", nullptr, "kn_56_h", 256,
                               6, false, A0, AS, R(-18, -17, 19, 25), Overlay::SMALL});
}

void FbtGuiCtrlSetup::setup_kn_60(direzi::Knob& ctrl) {
  // One frame and no frame name: the count becomes 1, but no button picture is looked up.
  apply_knob(*this, ctrl, {nullptr, 1, 0, 1, "kn_60_p", "kn_60_spn", nullptr, nullptr, nullptr, 256, 0, true,
                               0.375f, AS, R(-10, -10, 11, 11), Overlay::SMALL});
}

void FbtGuiCtrlSetup::setup_kn_61(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {nullptr, 1, 0, 1, nullptr, "kn_61_spn", "kn_61_s", nullptr, nullptr, 256, 0, true,
                               0.375f, AS, R(-14, -14, 15, 14), Overlay::SMALL});
}

void FbtGuiCtrlSetup::setup_kn_62(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_62_00", 30, 1, -0.25f, nullptr, "kn_62_spn", "kn_62_s", nullptr, "kn_56_h", 256, 5,
                               true, A0, AS, R(-11, -11, 12, 12), Overlay::SMALL});
}

// Push buttons.
void FbtGuiCtrlSetup::setup_pb_197(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 197, R(0, 0, 11, 61)); }
void FbtGuiCtrlSetup::setup_pb_199(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 199, R(-15, -4, 17, 29)); }
void FbtGuiCtrlSetup::setup_pb_200(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 200, R(0, 0, 19, 18)); }
void FbtGuiCtrlSetup::setup_pb_201(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 201, R(-9, -10, 15, 59)); }
void FbtGuiCtrlSetup::setup_pb_226(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 226, R(-7, -6, 34, 20)); }
void FbtGuiCtrlSetup::setup_pb_227(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 227, R(-8, -6, 54, 20)); }
void FbtGuiCtrlSetup::setup_pb_228(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 228, R(-8, -6, 35, 20)); }
void FbtGuiCtrlSetup::setup_pb_229(direzi::PushButton& ctrl, int key) {
  // The key picks the picture pair: keys 0 to 6 use frames 0 to 13, so the pb_229 series needs 14
  // consecutive entries.
  apply_push(*this, ctrl, 229, R(-1, -1, 9, 9), key);
}
void FbtGuiCtrlSetup::setup_pb_230(direzi::PushButton& ctrl, int key) {
  // Keys 0 to 4 use frames 0 to 9 of the pb_230 series.
  apply_push(*this, ctrl, 230, R(0, -1, 9, 9), key);
}
void FbtGuiCtrlSetup::setup_pb_231(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 231, R(0, 0, 23, 14)); }
void FbtGuiCtrlSetup::setup_pb_232(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 232, R(0, 0, 27, 17)); }
void FbtGuiCtrlSetup::setup_pb_233(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 233, R(0, 0, 37, 19)); }
void FbtGuiCtrlSetup::setup_pb_234(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 234, R(0, 0, 19, 18)); }
void FbtGuiCtrlSetup::setup_pb_247(direzi::PushButton& ctrl) { apply_push(*this, ctrl, 247, R(0, 0, 11, 106)); }

// Switches.
void FbtGuiCtrlSetup::setup_sw_47(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_47_0", 3, "sw_47_p", R(-9, -6, 260, 49), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_48(direzi::Switch& ctrl) {
  // Position 2 shows picture 6, position 3 picture 2, position 5 picture 3 and position 6 picture
  // 5; the others show their own number. Each picture is used once, so an edit must keep this a
  // permutation of 0 to 9.
  static const int order[10] = {0, 1, 6, 2, 4, 3, 5, 7, 8, 9};
  apply_switch(*this, ctrl, "sw_48_0", 10, "sw_48_p", R(0, 0, 208, 48), Overlay::LARGE, order, -38, -18, true);
}

void FbtGuiCtrlSetup::setup_sw_49(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_49_0", 8, nullptr, R(0, 0, 46, 80), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_50(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_50_0", 3, "sw_50_p", R(-27, 0, 27, 28), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_51(direzi::Switch& ctrl) {
  // The null stands for the order table, so pictures run in sequence; it is written out only to
  // reach the offset arguments.
  apply_switch(*this, ctrl, "sw_51_0", 3, "sw_51_p", R(-21, 0, 24, 65), Overlay::LARGE, nullptr, -1, -22, true);
}

void FbtGuiCtrlSetup::setup_sw_52(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_52_0", 3, "sw_52_p", R(-7, -13, 39, 41), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_53(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_53_0", 3, "sw_53_p", R(0, 0, 49, 18), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_54(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_54_0", 8, "sw_54_p", R(0, 0, 180, 31), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_55(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_55_0", 2, "sw_55_p", R(0, 0, 49, 12), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_56_6122436(direzi::Switch& ctrl) {
  // Four positions, from the first picture of the series.
  apply_switch(*this, ctrl, "sw_56_0", 4, "sw_56_p", R(0, 0, 62, 13), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_56_122436(direzi::Switch& ctrl) {
  // Shares graduation and box with the four-position form but starts one picture later, at
  // "sw_56_1", and so leaves out the first position. Position 0 here looks like position 1 there.
  apply_switch(*this, ctrl, "sw_56_1", 3, "sw_56_p", R(0, 0, 62, 13), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_57(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_57_0", 2, "sw_57_p", R(0, 0, 49, 10), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_58(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_58_0", 3, "sw_58_p", R(6, 0, 56, 13), Overlay::EMPTY);
}

void FbtGuiCtrlSetup::setup_sw_59(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_59_0", 2, "sw_59_p", R(3, 0, 58, 13), Overlay::EMPTY);
}

// Spin.
void FbtGuiCtrlSetup::setup_sp_11(direzi::Spin& ctrl) {
  FbtGuiCtrlSetup& g = *this;
  // Up, centre and down parts each take a released and a pressed picture, "_0" and "_1".
  ctrl.set_button_up_pic_up(g.use_pic("sp_11_up_0"));
  ctrl.set_button_up_pic_down(g.use_pic("sp_11_up_1"));
  ctrl.set_button_center_pic_up(g.use_pic("sp_11_hnd_0"));
  ctrl.set_button_center_pic_down(g.use_pic("sp_11_hnd_1"));
  ctrl.set_button_down_pic_up(g.use_pic("sp_11_dwn_0"));
  ctrl.set_button_down_pic_down(g.use_pic("sp_11_dwn_1"));
  ctrl.set_handle_on_top(false);
  ctrl.set_quick_step(0.5);
  // Five times the quick step, 2.5 against 0.5; the two are set independently.
  ctrl.set_very_quick_step(2.5);
  ctrl.set_box(R(-4, 0, 5, 16));
}

// Flip-flops; a negative transition keeps the toolkit's default.
void FbtGuiCtrlSetup::setup_ff_66(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_66_0", 2, 0.1, R(0, 0, 36, 18), Overlay::LARGE_SHIFTED); }
void FbtGuiCtrlSetup::setup_ff_67(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_67_0", 6, 0.1, R(-2, -1, 11, 11), Overlay::LARGE_SHIFTED); }
void FbtGuiCtrlSetup::setup_ff_68(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_68_0", 6, 0.1, R(-2, -1, 11, 10), Overlay::LARGE_SHIFTED); }
void FbtGuiCtrlSetup::setup_ff_69(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_69_0", 6, 0.1, R(-2, -1, 11, 11), Overlay::LARGE_SHIFTED); }
void FbtGuiCtrlSetup::setup_ff_70(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_70_0", 6, 0.1, R(-2, -1, 11, 11), Overlay::LARGE_SHIFTED); }
// Passes a transition time of 0, unlike the designs with -1, which leave the time unset.
void FbtGuiCtrlSetup::setup_ff_72(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_72_0", 2, 0, R(0, 0, 60, 16), Overlay::EMPTY); }
void FbtGuiCtrlSetup::setup_ff_73(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_73_0", 2, 0, R(0, 0, 60, 16), Overlay::EMPTY); }
void FbtGuiCtrlSetup::setup_ff_74(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_74_0", 2, -1, R(0, 0, 14, 14), Overlay::EMPTY); }
void FbtGuiCtrlSetup::setup_ff_75(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_75_0", 2, -1, R(0, 0, 26, 27), Overlay::EMPTY); }
void FbtGuiCtrlSetup::setup_ff_76(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_76_0", 2, -1, R(0, 0, 43, 8), Overlay::SMALL, -39, -4, true); }
void FbtGuiCtrlSetup::setup_ff_77(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_77_0", 2, -1, R(0, 0, 83, 16), Overlay::SMALL, -61, -9, true); }
// The last argument reverses the two pictures, so "ff_78_0" is shown as frame 1, where ff_77 shows
// its first picture as frame 0.
void FbtGuiCtrlSetup::setup_ff_78(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_78_0", 2, -1, R(0, 0, 84, 16), Overlay::SMALL, -61, -9, true, true); }
void FbtGuiCtrlSetup::setup_ff_79(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_79_0", 2, -1, R(0, 0, 33, 20), Overlay::SMALL, -17, -11, true); }
void FbtGuiCtrlSetup::setup_ff_80(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_80_0", 2, -1, R(0, 0, 36, 21), Overlay::SMALL, -19, -12, true); }
void FbtGuiCtrlSetup::setup_ff_81(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_81_0", 2, -1, R(0, 0, 48, 20), Overlay::SMALL, -23, -10, true); }
void FbtGuiCtrlSetup::setup_ff_82(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_82_0", 2, -1, R(0, 0, 93, 32), Overlay::LARGE, -50, -17, true); }
void FbtGuiCtrlSetup::setup_ff_83(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_83_0", 2, -1, R(0, 0, 74, 19), Overlay::LARGE, -39, -9, true); }
void FbtGuiCtrlSetup::setup_ff_84(direzi::FlipFlop& ctrl) { apply_flipflop(*this, ctrl, "ff_84_0", 2, -1, R(0, 0, 58, 21), Overlay::SMALL, -29, -10, true); }

// Uses the ff_71 pictures, for which there is no flip-flop set-up. Unlike the meters, it is not
// handed to the shared timer here.
void FbtGuiCtrlSetup::setup_clipping_led(direzi::Diode& ctrl) {
  FbtGuiCtrlSetup& g = *this;
  ctrl.set_nbr_button_frames(5);
  for (int i = 0; i < 5; ++i) ctrl.set_button_pic(i, g.use_frame("ff_71_0", i));
  ctrl.set_time_refresh(0.01);
  ctrl.set_attack_transition_time(0);
  // With attack at 0 and release at 0.3, only the way back takes transition time.
  ctrl.set_release_transition_time(0.3);
  ctrl.set_box(R(-14, -13, 15, 15));
}

// Meters.
void FbtGuiCtrlSetup::setup_vl_02(direzi::VuMeterLed& ctrl) { apply_led_meter(*this, ctrl, 2, R(0, 0, 33, 33)); }

void FbtGuiCtrlSetup::setup_vl_band_sp(direzi::VuMeterLed& ctrl, int band) {
  // Checked before anything is touched, so a bad band leaves the meter without pictures, box or
  // timer.
  if (band < 0 || band > 3) {
    report_error("setup_vl_band_sp", "band outside 0..3");
    return;
  }
  // Bands 0 to 3 use the designs vl_03 to vl_06.
  apply_led_meter(*this, ctrl, band + 3, R(0, 0, 52, 49));
}

void FbtGuiCtrlSetup::setup_vl_band_fp(direzi::VuMeterLed& ctrl, int band) {
  if (band < 0 || band > 3) {
    report_error("setup_vl_band_fp", "band outside 0..3");
    return;
  }
  // Bands 0 to 3 use the designs vl_07 to vl_10, right after those of the other band series.
  apply_led_meter(*this, ctrl, band + 7, R(0, 0, 54, 54));
}

// The needles 09 and 10 pass false for the light picture; 11 to 14 have one and share the same
// angles and box.
void FbtGuiCtrlSetup::setup_vn_09(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, 9, false, 0.3425f, -0.185f, R(-43, -63, 36, 6)); }
void FbtGuiCtrlSetup::setup_vn_10(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, 10, false, 0.3425f, -0.185f, R(-42, -58, 41, 8)); }
void FbtGuiCtrlSetup::setup_vn_11(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, 11, true, 0.35f, -0.2f, R(-33, -55, 35, 11)); }
void FbtGuiCtrlSetup::setup_vn_12(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, 12, true, 0.35f, -0.2f, R(-33, -55, 35, 11)); }
void FbtGuiCtrlSetup::setup_vn_13(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, 13, true, 0.35f, -0.2f, R(-33, -55, 35, 11)); }
void FbtGuiCtrlSetup::setup_vn_14(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, 14, true, 0.35f, -0.2f, R(-33, -55, 35, 11)); }

// Bands 0 to 3 map to the needles 11 to 14; the default case raises the error flag.
void FbtGuiCtrlSetup::setup_vn_band(direzi::VuMeterNeedle& ctrl, int band) {
  switch (band) {
    case 0: setup_vn_11(ctrl); break;
    case 1: setup_vn_12(ctrl); break;
    case 2: setup_vn_13(ctrl); break;
    case 3: setup_vn_14(ctrl); break;
    default: report_error("setup_vn_band", "band outside 0..3"); break;
  }
}
