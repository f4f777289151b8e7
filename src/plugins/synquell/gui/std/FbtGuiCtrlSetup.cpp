/*
 * Dresses the controls of the skin: a set-up looks its pictures up by name in the window's table
 * and hands them to the control with fixed constants. Designs that differ only in data go through
 * a shared apply_ helper, fed with a small record or a few arguments. A missing picture never
 * stops a set-up; it is logged, sets the error flag, and the control still gets the rest, so
 * has_error is worth reading after the last set-up. Meters need init first, because they join the
 * shared timer. Where a control has numbered slots, their count is set before they are filled.
 */
#include <FbtGuiCtrlSetup.h>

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
#include "rezi/GraphRscMixin.h"
#include "zolt/zdbg/Log.h"

// A permutation of 0 to 9, so each position gets exactly one picture: picture 2 goes to position
// 3, picture 3 to position 5 and picture 6 to position 2.
const int FbtGuiCtrlSetup::_frame_order[10] = {0, 1, 3, 5, 4, 6, 2, 7, 8, 9};

// Keeps only pointers, so the table and the timer must outlive the set-ups. Calling it again
// clears the error flag and so forgets earlier failures.
int FbtGuiCtrlSetup::init(rezi::GraphRscMixin& rsc, direzi::TimerMultiClient& fast_timer) {
  _rsc_ptr = &rsc;
  _fast_timer_ptr = &fast_timer;
  _error_flag = false;
  return 0;
}

// The flag stays set after the first failure, whatever later set-ups do; only init clears it.
void FbtGuiCtrlSetup::report_error(const char* what_0, const char* why_0) {
  ZOLT_LOG_ERROR("FbtGuiCtrlSetup : %1% %2%", what_0, why_0);
  _error_flag = true;
}

// Without a table from init, the window object itself serves as one and is remembered for later
// calls. With neither, the result is null, which the callers turn into an index of -1.
rezi::GraphRscMixin* FbtGuiCtrlSetup::use_rsc() {
  if (_rsc_ptr == nullptr && _gui_ptr != nullptr) _rsc_ptr = _gui_ptr;
  return _rsc_ptr;
}

direzi::TimerMultiClient* FbtGuiCtrlSetup::use_fast_timer(const char* what_0) {
  if (_fast_timer_ptr == nullptr) report_error(what_0, "has no shared timer before init");
  return _fast_timer_ptr;
}

// With no table the index is -1, and the test on it comes first, so the null pointer is never
// used. The result points into the table and is shared by every control with that picture: copy it
// before changing it.
const direzi::Picture* FbtGuiCtrlSetup::find_pic(const char* name_0) {
  rezi::GraphRscMixin* rsc_ptr = use_rsc();
  const int index = rsc_ptr != nullptr ? rsc_ptr->get_pic_index(name_0) : -1;
  if (index < 0 || index >= rsc_ptr->get_nbr_pic()) {
    report_error(name_0, "is not in the skin table");
    return nullptr;
  }
  return &rsc_ptr->get_pic(long(index));
}

// Frames are counted from the first one by table index, not by name. The upper limit is the end of
// the table, not of the family, so a caller's frame count must match the skin: one too many would
// pick up the first picture of whatever follows.
const direzi::Picture* FbtGuiCtrlSetup::find_frame(const char* first_0, int k) {
  rezi::GraphRscMixin* rsc_ptr = use_rsc();
  const int first = rsc_ptr != nullptr ? rsc_ptr->get_pic_index(first_0) : -1;
  if (first < 0) {
    report_error(first_0, "is not in the skin table: its family gets no pictures");
    return nullptr;
  }
  // Added as long, so a large k cannot overflow int before the range test.
  const long index = long(first) + k;
  if (k < 0 || index >= long(rsc_ptr->get_nbr_pic())) {
    report_error(first_0, "family runs out of the skin table");
    return nullptr;
  }
  return &rsc_ptr->get_pic(index);
}

namespace {

using R = direzi::Rect;
using Setup = FbtGuiCtrlSetup;

// Which top-layer pictures a control gets: none, three empty slots, or a pair in slots 1
// and 2 ("tl_02_1"/"tl_02_0", "tl_01_1"/"tl_01_0"); slot 0 is selected last.
enum class Top { NONE, EMPTY, TL_02, TL_01 };

// Filled by position, as in TopLook{Top::TL_02, true, 0, -15}, so changing the order of the fields
// changes what the existing set-ups mean. The offsets count only with offset_flag.
struct TopLook {
  Top kind = Top::NONE;
  bool offset_flag = false;
  int ofs_x = 0;
  int ofs_y = 0;
  // The pair's copies get this hot spot.
  bool hot_flag = false;
  // Read only when hot_flag is set and the kind is a pair; empty slots have no picture to carry
  // it.
  int hot_x = 0;
  int hot_y = 0;
};

// Lets a set-up pass a lookup straight on: a null picture has already been logged, so the setter
// is just skipped and the control keeps what it had.
void set_pic_if(const direzi::Picture* pic_ptr, auto&& set) {
  if (pic_ptr != nullptr) set(*pic_ptr);
}

// Kind NONE leaves the control's top layer untouched, while EMPTY still declares three slots and
// selects the first.
void apply_top(Setup& su, direzi::ControlInterface& ctrl, const TopLook& t) {
  if (t.kind == Top::NONE) return;
  if (t.offset_flag) ctrl.set_top_layer_offset(t.ofs_x, t.ofs_y);
  ctrl.set_top_layer_nbr_pic(3);
  if (t.kind != Top::EMPTY) {
    const bool large = (t.kind == Top::TL_01);
    const char* const name_arr[3] = {nullptr, large ? "tl_01_1" : "tl_02_1", large ? "tl_01_0" : "tl_02_0"};
    // Starts at 1 because slot 0 gets no picture from here; its name is null and must not be
    // looked up.
    for (int slot = 1; slot < 3; ++slot) {
      const direzi::Picture* pic_ptr = su.find_pic(name_arr[slot]);
      if (pic_ptr == nullptr) continue;
      // Works on a copy, since the table's picture is shared: kn_37 uses the tl_01 pair with its
      // own hot spot, while ff_47 moves it.
      direzi::Picture pic = *pic_ptr;
      if (t.hot_flag) pic.set_hot(direzi::Coord2D(t.hot_x, t.hot_y));
      ctrl.set_top_layer_pic(slot, pic);
    }
  }
  // Selecting slot 0, the one without a picture, means that neither picture of the pair is current
  // after the set-up.
  ctrl.set_cur_top_layer_pic(0);
}

// The plain looks, without offset or hot spot, are shared by many set-ups; a control that needs
// either builds its own TopLook instead of changing these.
const TopLook TL_02{Top::TL_02};
const TopLook EMPTY_SLOTS{Top::EMPTY};
const TopLook NO_TOP{Top::NONE};

// Frames k = 0..n-1 of a family, each given by set(k, picture). Nothing when the family's
// first frame is missing.
template <class F>
void apply_frames(Setup& su, const char* first_0, int n, F set) {
  // If frame 0 is missing, the loop ends after one log entry instead of n. A later frame beyond
  // the table is logged and skipped, and the frames already set stay.
  for (int k = 0; k < n; ++k) {
    const direzi::Picture* pic_ptr = su.find_frame(first_0, k);
    if (pic_ptr == nullptr) {
      if (k == 0) return;  // the family's first frame is missing: logged once
      continue;
    }
    set(k, *pic_ptr);
  }
}

// The mouse of every knob of the skin.
void set_knob_mouse(direzi::Knob& k) {
  // Shared by the one-frame knobs, kn_01f and kn_37, so a change here alters how all of them
  // handle. The radius is left out because it differs from knob to knob.
  k.set_height(256);
  k.set_xy_rate(1.0f / 32);
  k.set_angles(0.625f, -0.75f);
  k.set_side_click_speed(1.0f);
}

// The one-frame knobs: kn_47, kn_47b, kn_48, kn_49.
struct KnobLook {
  // The frame is required. Selection, graduation, spot and highlight may be null, which means the
  // design has none and nothing is looked up or logged. A spot needs a shadow name too, because
  // the two are looked up together.
  const char* frame_0;
  const char* sel_0;
  const char* grad_0;
  const char* spot_0;
  const char* shadow_0;
  const char* highlight_0;
  float radius;
  bool rotating_button;
  R box;
};

// One frame serves all positions, so something has to turn to show the value: the button itself
// for kn_48, the spot for the others.
void apply_knob(Setup& su, direzi::Knob& k, const KnobLook& d) {
  k.set_nbr_button_frames(1);
  set_pic_if(su.find_pic(d.frame_0), [&](const direzi::Picture& p) { k.set_button_pic(0, p); });
  k.set_rotating_button_flag(d.rotating_button);
  // The null test comes before the lookup because a failed lookup sets the error flag, and an
  // absent selection picture is not an error.
  if (d.sel_0 != nullptr) set_pic_if(su.find_pic(d.sel_0), [&](const direzi::Picture& p) { k.set_selection_pic(p); });
  if (d.grad_0 != nullptr) set_pic_if(su.find_pic(d.grad_0), [&](const direzi::Picture& p) { k.set_graduation_pic(p); });
  set_knob_mouse(k);
  k.set_radius(d.radius);
  k.set_box(d.box);
  // Spot, shadow and spot rotation belong together; a knob without a spot keeps the control's own
  // settings for all three.
  if (d.spot_0 != nullptr) {
    set_pic_if(su.find_pic(d.spot_0), [&](const direzi::Picture& p) { k.set_spot_pic(p); });
    k.set_spot_shadow_offset(0, 1);
    set_pic_if(su.find_pic(d.shadow_0), [&](const direzi::Picture& p) { k.set_spot_shadow_pic(p); });
    k.set_rotating_spot_flag(true);
  }
  if (d.highlight_0 != nullptr) {
    set_pic_if(su.find_pic(d.highlight_0), [&](const direzi::Picture& p) { k.set_highlight_pic(0, p); });
  }
  apply_top(su, k, TL_02);
}

struct FaderLook {
  const char* stem_0;  // handle; _s selection, _h highlight, _p graduation when grad_flag
  bool grad_flag;
  // The amplitude is the handle's travel along this direction, and the box has to cover it: fd_32
  // travels 29 vertically in a box running from -7 to 40.
  direzi::Fader::Direction dir;
  int amplitude;
  R box;
  bool moving_highlight;
};

// The mouse constants are the same for each fader, whatever its drawn amplitude, which runs from
// 29 for fd_32 to 54 for fc_01.
void set_fader_mouse(direzi::Fader& f) {
  f.set_mouse_amp(256);
  f.set_xy_rate(1.0f / 32);
}

void apply_fader(Setup& su, direzi::Fader& f, const FaderLook& d) {
  // The other names are made from the stem: "fd_33" gives fd_33_p, fd_33_s and fd_33_h. Each
  // joined string is a temporary that lives until its statement ends, long enough for the lookup.
  const std::string stem = d.stem_0;
  // The flag is tested before the lookup, so a fader designed without a graduation does not raise
  // the error flag.
  if (d.grad_flag) set_pic_if(su.find_pic((stem + "_p").c_str()), [&](const direzi::Picture& p) { f.set_graduation_pic(p); });
  set_pic_if(su.find_pic(d.stem_0), [&](const direzi::Picture& p) { f.set_button_pic(p); });
  set_pic_if(su.find_pic((stem + "_s").c_str()), [&](const direzi::Picture& p) { f.set_selection_pic(p); });
  set_pic_if(su.find_pic((stem + "_h").c_str()), [&](const direzi::Picture& p) { f.set_highlight_pic(0, p); });
  // Only ever switched on; with false in the record the control keeps its own default.
  if (d.moving_highlight) f.set_moving_highlight_flag(true);
  f.set_direction(d.dir);
  f.set_amplitude(d.amplitude);
  set_fader_mouse(f);
  f.set_side_click_speed(1.0f);
  f.set_box(d.box);
  apply_top(su, f, TL_02);
}

// Two frames "<first>" and the next, a hit box, no top layer.
void apply_push(Setup& su, direzi::PushButton& b, const char* first_0, const R& box) {
  b.set_nbr_button_frames(2);
  apply_frames(su, first_0, 2, [&](int k, const direzi::Picture& p) { b.set_button_pic(k, p); });
  b.set_box(box);
}

// Filled by position like the other looks. A null graduation means none, and an order table needs
// at least n entries, each a position from 0 to n - 1 used once.
struct SwitchLook {
  const char* first_0;
  int n;
  const char* grad_0;
  R box;
  TopLook top;
  const int* order;  // picture k goes to position order[k]; null: position k
};

void apply_switch(Setup& su, direzi::Switch& s, const SwitchLook& d) {
  if (d.grad_0 != nullptr) set_pic_if(su.find_pic(d.grad_0), [&](const direzi::Picture& p) { s.set_graduation_pic(p); });
  s.set_box(d.box);
  s.set_nbr_buttons(d.n);
  // Picture k normally dresses position k. With _frame_order, picture 4 stays at position 4 while
  // picture 5 goes to position 6.
  apply_frames(su, d.first_0, d.n, [&](int k, const direzi::Picture& p) {
    s.set_button_pic(d.order != nullptr ? d.order[k] : k, p);
  });
  apply_top(su, s, d.top);
}

void apply_flipflop(Setup& su, direzi::FlipFlop& f, const char* first_0, int n, double transition, const R& box,
                    const TopLook& top, bool reverse = false) {
  f.set_nbr_button_frames(n);
  // With reverse and five frames, picture 0 goes to slot 4 and picture 4 to slot 0, while picture
  // 2 stays in the middle. The same pictures thus show the opposite state.
  apply_frames(su, first_0, n,
               [&](int k, const direzi::Picture& p) { f.set_button_pic(reverse ? n - 1 - k : k, p); });
  f.set_transition_time(transition);
  f.set_box(box);
  apply_top(su, f, top);
}

void apply_layer(Setup& su, direzi::PicLayer& l, const char* first_0, int n, const R& box) {
  // The frame number is ignored because add_pic takes none: the order of the calls gives the order
  // of the layers, and no count is set beforehand.
  apply_frames(su, first_0, n, [&](int, const direzi::Picture& p) { l.add_pic(p, 0.0f); });
  l.set_box(box);
}

// A meter ticks with the window's fast shared timer, not its own.
void join_fast_timer(Setup& su, direzi::VuMeterBase& v, const char* what_0) {
  // The meter's own timer goes off even when there is no shared one. Before init the meter would
  // therefore be logged and left without either, which is why init has to come first.
  v.select_built_in_timer(false);
  if (direzi::TimerMultiClient* t = su.use_fast_timer(what_0)) t->add_client(v);
}

// The stem alone names the needle, with _p for the graduation and _o for the cover. Joining the
// timer is the last step, so the meter is fully dressed when it becomes a client.
void apply_needle(Setup& su, direzi::VuMeterNeedle& v, const char* stem_0) {
  const std::string stem = stem_0;
  set_pic_if(su.find_pic(stem_0), [&](const direzi::Picture& p) { v.set_arrow_pic(p); });
  set_pic_if(su.find_pic((stem + "_p").c_str()), [&](const direzi::Picture& p) { v.set_graduation_pic(p); });
  set_pic_if(su.find_pic((stem + "_o").c_str()), [&](const direzi::Picture& p) { v.set_cover_pic(p); });
  v.set_angles(0.3175f, -0.135f);
  v.set_radius(4);
  v.set_time_refresh(0.04f);
  v.set_box(R(-23, -59, 51, 1));
  join_fast_timer(su, v, stem_0);
}

// The two rails differ in type, sign of amplitude and shape of box, so these come as arguments.
// The picture's name also serves as the label if the timer is missing.
void apply_rail(Setup& su, direzi::VuMeterRail& v, const char* name_0, float refresh, int type, float amplitude,
                const R& box) {
  set_pic_if(su.find_pic(name_0), [&](const direzi::Picture& p) { v.set_rail_pic(p); });
  v.set_time_refresh(refresh);
  v.set_type(type);
  v.set_amplitude(amplitude);
  v.set_box(box);
  join_fast_timer(su, v, name_0);
}

}  // namespace

// Knobs.
void FbtGuiCtrlSetup::setup_kn_47(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_47", "kn_47_s", nullptr, "kn_47_spn", "kn_47_sps", "kn_47_h", 3, false,
                           R(-16, -14, 17, 19)});
}

// Uses the pictures of kn_47 and differs only in having no highlight; a change to that skin family
// shows on both.
void FbtGuiCtrlSetup::setup_kn_47b(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_47", "kn_47_s", nullptr, "kn_47_spn", "kn_47_sps", nullptr, 3, false,
                           R(-16, -14, 17, 19)});
}

// The only one-frame knob with a graduation and without a spot, hence the rotating button.
void FbtGuiCtrlSetup::setup_kn_48(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_48", "kn_48_s", "kn_48_p", nullptr, nullptr, "kn_48_h", 4, true,
                           R(-11, -10, 12, 13)});
}

void FbtGuiCtrlSetup::setup_kn_49(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_49", "kn_49_s", nullptr, "kn_49_spn", "kn_49_sps", nullptr, 4, false,
                           R(-15, -14, 16, 16)});
}

// Set up by hand because it has four button frames. The angle 0.03125 is 1/32 and the base
// 0.0078125 is 1/128, a quarter of it, or one frame's share; a different frame count would call
// for new values. It gets no top layer.
void FbtGuiCtrlSetup::setup_kn_01f(direzi::Knob& ctrl) {
  ctrl.set_button_angle_base(0.0078125f);
  ctrl.set_button_angle_per(0.03125f);
  ctrl.set_nbr_button_frames(4);
  apply_frames(*this, "kn_01f_0", 4, [&](int k, const direzi::Picture& p) { ctrl.set_button_pic(k, p); });
  set_pic_if(find_pic("kn_01f_p"), [&](const direzi::Picture& p) { ctrl.set_graduation_pic(p); });
  set_pic_if(find_pic("kn_01f_spn"), [&](const direzi::Picture& p) { ctrl.set_spot_pic(p); });
  set_knob_mouse(ctrl);
  ctrl.set_radius(0);
  ctrl.set_rotating_button_flag(true);
  ctrl.set_rotating_spot_flag(true);
  ctrl.set_box(R(-43, -42, 46, 44));
}

// Leaves the box, graduation, selection and highlight unset; a caller that uses it directly has to
// supply at least the box.
void FbtGuiCtrlSetup::setup_kn_37_base(direzi::Knob& ctrl) {
  constexpr int NBR_FRAMES = 128;
  // One turn over 128 frames makes 1/128 of a turn per frame, negative for the direction. The base
  // of 0.625 equals the first angle in set_knob_mouse, so the two should change together.
  ctrl.set_button_angle_per(-1.0f);
  ctrl.set_button_angle_base(0.625f);
  ctrl.set_nbr_button_frames(NBR_FRAMES);
  apply_frames(*this, "kn_37_000", NBR_FRAMES,
               [&](int k, const direzi::Picture& p) { ctrl.set_button_pic(k, p); });
  set_knob_mouse(ctrl);
  ctrl.set_radius(25);
  ctrl.set_rotating_button_flag(true);
  ctrl.set_rotating_spot_flag(false);
  apply_top(*this, ctrl, TopLook{Top::TL_01});
}

// Adds to the base what depends on this design. Without sel_flag the selection picture is not even
// looked up, so its absence is no error.
void FbtGuiCtrlSetup::setup_kn_37(direzi::Knob& ctrl, bool sel_flag) {
  setup_kn_37_base(ctrl);
  if (sel_flag) set_pic_if(find_pic("kn_37_s"), [&](const direzi::Picture& p) { ctrl.set_selection_pic(p); });
  set_pic_if(find_pic("kn_37_p"), [&](const direzi::Picture& p) { ctrl.set_graduation_pic(p); });
  set_pic_if(find_pic("kn_37_h"), [&](const direzi::Picture& p) { ctrl.set_highlight_pic(0, p); });
  ctrl.set_box(R(-25, -22, 24, 26));
}

// Faders.
void FbtGuiCtrlSetup::setup_fd_32(direzi::Fader& ctrl) {
  apply_fader(*this, ctrl, {"fd_32", false, direzi::Fader::Direction_VERTICAL, 29, R(-4, -7, 4, 40), true});
}

void FbtGuiCtrlSetup::setup_fd_33(direzi::Fader& ctrl) {
  apply_fader(*this, ctrl, {"fd_33", true, direzi::Fader::Direction_HORIZONTAL, 35, R(-6, -4, 41, 7), true});
}

void FbtGuiCtrlSetup::setup_fd_34(direzi::Fader& ctrl) {
  apply_fader(*this, ctrl, {"fd_34", true, direzi::Fader::Direction_HORIZONTAL, 39, R(-15, -10, 46, 13), false});
}

// Does not go through apply_fader: its moving part is a wheel with its own frames, its button
// picture carries the suffix _o, and it has no selection, highlight or top layer.
void FbtGuiCtrlSetup::setup_fc_01(direzi::Fader& ctrl) {
  constexpr int NBR_WHEEL_FRAMES = 5;
  ctrl.set_box(R(-1, -4, 14, 75));
  set_pic_if(find_pic("fc_01_p"), [&](const direzi::Picture& p) { ctrl.set_graduation_pic(p); });
  set_pic_if(find_pic("fc_01_o"), [&](const direzi::Picture& p) { ctrl.set_button_pic(p); });
  ctrl.set_nbr_wheel_frames(NBR_WHEEL_FRAMES);
  apply_frames(*this, "fc_01_0", NBR_WHEEL_FRAMES,
               [&](int k, const direzi::Picture& p) { ctrl.set_wheel_pic(k, p); });
  ctrl.set_wheel_rel_pos(0);
  // One cycle of the five wheel frames covers 1/18 of the range. With the amplitude of 54 below
  // that is 3 units of travel, so changing the amplitude alone changes how the wheel appears to
  // roll.
  ctrl.set_wheel_pos_step_per_frame_cycle(1.0f / 18);
  ctrl.set_wheel_pix_step_per_frame_cycle(0);
  ctrl.set_direction(direzi::Fader::Direction_VERTICAL);
  ctrl.set_amplitude(54);
  set_fader_mouse(ctrl);
  // Four times the side-click speed of the other faders.
  ctrl.set_side_click_speed(4.0f);
}

// Push buttons.
void FbtGuiCtrlSetup::setup_pb_103(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_103_0", R(0, 0, 36, 15)); }
void FbtGuiCtrlSetup::setup_pb_105(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_105_0", R(0, 0, 36, 15)); }
void FbtGuiCtrlSetup::setup_pb_106(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_106_0", R(0, 0, 17, 15)); }
void FbtGuiCtrlSetup::setup_pb_108(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_108_0", R(0, 0, 36, 15)); }
// From here on the boxes of the plain two-frame buttons begin at -1, one unit outside the origin,
// where the ones above begin at 0.
void FbtGuiCtrlSetup::setup_pb_144(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_144_0", R(-1, -1, 55, 11)); }
void FbtGuiCtrlSetup::setup_pb_145(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_145_0", R(-1, -1, 11, 38)); }
void FbtGuiCtrlSetup::setup_pb_146(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_146_0", R(-1, -1, 11, 52)); }
void FbtGuiCtrlSetup::setup_pb_147(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_147_0", R(-1, -1, 11, 37)); }
void FbtGuiCtrlSetup::setup_pb_158(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_158_0", R(-1, -1, 11, 84)); }

// A two-frame button like the others, with a graduation picture and a transition time added after
// the shared part.
void FbtGuiCtrlSetup::setup_pb_157(direzi::PushButton& ctrl) {
  apply_push(*this, ctrl, "pb_157_0", R(0, 0, 27, 32));
  set_pic_if(find_pic("pb_157_p"), [&](const direzi::Picture& p) { ctrl.set_graduation_pic(p); });
  ctrl.set_transition_time(0.2);
}

void FbtGuiCtrlSetup::setup_pb_131_143(direzi::PushButton& ctrl, int n) {
  // Box and transition come before the checks, so a button refused below still has its hit area
  // and only lacks pictures.
  ctrl.set_box(R(2, 3, 19, 18));
  ctrl.set_transition_time(0.25);
  if (n < 0 || n >= NBR_PRESET_SLOTS) {
    report_error("setup_pb_131_143", "has no preset slot of that number");
    return;
  }
  rezi::GraphRscMixin* rsc_ptr = use_rsc();
  const int first = rsc_ptr != nullptr ? rsc_ptr->get_pic_index("pb_131_0") : -1;
  const int next = rsc_ptr != nullptr ? rsc_ptr->get_pic_index("pb_132_0") : -1;
  // A missing pb_132_0 gives -1, which is also not above first, so this one test catches either
  // name missing as well as families in the wrong order. Past it, the frame count is at least 1.
  if (first < 0 || next <= first) {
    report_error("pb_131_0", "or pb_132_0 is not in the skin table: the preset buttons get no pictures");
    return;
  }
  // The length of one family is taken from the distance between the first two. This holds for
  // every slot only if all the families are equally long and follow one another in the table.
  const int nbr_frames = next - first;
  ctrl.set_nbr_button_frames(nbr_frames);
  for (int k = 0; k < nbr_frames; ++k) {
    // Skips n whole families from pb_131_0. With 4 frames a family, slot 3 takes frames 12 to 15
    // counted from there.
    set_pic_if(find_frame("pb_131_0", nbr_frames * n + k), [&](const direzi::Picture& p) { ctrl.set_button_pic(k, p); });
  }
}

// Picture layers.
void FbtGuiCtrlSetup::setup_pl_02(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_02_0", 4, R(-8, -8, 9, 9)); }
// The 26 pictures are found by index after pl_03_00, so they must stay adjacent and in order in
// the skin table.
void FbtGuiCtrlSetup::setup_pl_03(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_03_00", 26, R(-1, -1, 55, 29)); }
void FbtGuiCtrlSetup::setup_pl_04(direzi::PicLayer& ctrl) { apply_layer(*this, ctrl, "pl_04_0", 4, R(-36, -19, 51, 23)); }

// Switches.
void FbtGuiCtrlSetup::setup_sw_06(direzi::Switch& ctrl, CustomChecker (&checker_arr)[3]) {
  // Three areas of equal size, 16 apart vertically, one for each position; the switch's box from
  // -6 to 42 encloses them all.
  static const R check_arr[3] = {R(-7, -6, 8, 5), R(-7, 10, 8, 21), R(-7, 26, 8, 37)};
  ctrl.set_box(R(-7, -6, 8, 42));
  ctrl.set_nbr_buttons(3);
  apply_frames(*this, "sw_06_0", 3, [&](int k, const direzi::Picture& p) {
    // Set along with the picture, so a checker whose picture is missing keeps the rectangle it
    // had.
    checker_arr[k].set_check_rect(check_arr[k]);
    // The checker is hung on a copy: on the table's own picture it would affect every other user
    // of that picture.
    direzi::Picture pic = p;
    pic.set_custom_checker(checker_arr[k]);
    ctrl.set_button_pic(k, pic);
  });
  apply_top(*this, ctrl, TopLook{Top::TL_02, true, 0, -15});
}

// The one switch without any top layer; the others get empty slots or the tl_02 pair.
void FbtGuiCtrlSetup::setup_sw_32(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_32_0", 3, "sw_32_p", R(0, 0, 236, 18), NO_TOP, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_33(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_33_0", 3, "sw_33_p", R(0, 0, 47, 16), EMPTY_SLOTS, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_34(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_34_0", 8, "sw_34_p", R(0, 0, 103, 13), EMPTY_SLOTS, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_35_6122436(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_35_0", 4, "sw_35_p", R(1, 1, 49, 10), EMPTY_SLOTS, nullptr});
}
// Uses the family of sw_35_6122436 from its second name on: position 0 shows sw_35_1, and there
// are three positions instead of four. Graduation and box are the same.
void FbtGuiCtrlSetup::setup_sw_35_122436(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_35_1", 3, "sw_35_p", R(1, 1, 49, 10), EMPTY_SLOTS, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_36(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_36_0", 2, "sw_36_p", R(3, 1, 45, 9), EMPTY_SLOTS, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_37(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_37_0", 2, "sw_37_p", R(3, 0, 45, 9), EMPTY_SLOTS, nullptr});
}
// Passes a null graduation, so none is looked up.
void FbtGuiCtrlSetup::setup_sw_38(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_38_0", 8, nullptr, R(5, 0, 87, 98), EMPTY_SLOTS, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_39(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_39_0", 3, "sw_39_p", R(0, 0, 15, 47), EMPTY_SLOTS, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_40(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_40_0", 3, "sw_40_p", R(13, 1, 46, 10), EMPTY_SLOTS, nullptr});
}
void FbtGuiCtrlSetup::setup_sw_41(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, {"sw_41_0", 2, "sw_41_p", R(7, 0, 35, 10), EMPTY_SLOTS, nullptr});
}
// The only switch whose pictures are not in the order of its positions, hence the order table with
// its ten entries.
void FbtGuiCtrlSetup::setup_sw_42(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl,
               {"sw_42_0", 10, "sw_42_p", R(0, 0, 29, 41), TopLook{Top::TL_02, true, -16, -21}, _frame_order});
}

// Flip-flops and the clipping diode.
void FbtGuiCtrlSetup::setup_ff_04(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_04_0", 5, 0.1, R(-7, -6, 8, 12), TL_02);
}
// The same pictures as setup_ff_04 in reverse slot order, for a value whose on and off are shown
// the other way round.
void FbtGuiCtrlSetup::setup_ff_04_inv(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_04_0", 5, 0.1, R(-7, -6, 8, 12), TL_02, true);
}
// Its five frames also dress the clipping diode, so redrawing them changes both. The control is
// disabled as the last step.
void FbtGuiCtrlSetup::setup_ff_18(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_18_0", 5, 0.2, R(-8, -8, 9, 9), NO_TOP);
  ctrl.disable();
}
// Starts from the plain tl_01 look and moves the hot spot of this control's copies to (-22, -2).
void FbtGuiCtrlSetup::setup_ff_47(direzi::FlipFlop& ctrl) {
  TopLook top{Top::TL_01};
  top.hot_flag = true;
  top.hot_x = -22;
  top.hot_y = -2;
  apply_flipflop(*this, ctrl, "ff_47_0", 2, 0.1, R(1, -1, 61, 19), top);
}
void FbtGuiCtrlSetup::setup_ff_48(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_48_0", 2, 0.5, R(0, -2, 15, 29), NO_TOP);
}

void FbtGuiCtrlSetup::setup_clipping_led(direzi::Diode& ctrl) {
  ctrl.set_nbr_button_frames(5);
  apply_frames(*this, "ff_18_0", 5, [&](int k, const direzi::Picture& p) { ctrl.set_button_pic(k, p); });
  ctrl.set_time_refresh(0.01);
  // No transition on the way up and 0.3 on the way down, so a short peak shows at once and stays
  // visible while it fades.
  ctrl.set_attack_transition_time(0);
  // Unlike the meters below, the diode is not made a client of the shared timer, so it also works
  // without one.
  ctrl.set_release_transition_time(0.3);
  ctrl.set_box(R(-8, -8, 9, 9));
}

// Spin.
void FbtGuiCtrlSetup::setup_sp_07(direzi::Spin& ctrl) {
  set_pic_if(find_pic("sp_07_up_0"), [&](const direzi::Picture& p) { ctrl.set_button_up_pic_up(p); });
  set_pic_if(find_pic("sp_07_up_1"), [&](const direzi::Picture& p) { ctrl.set_button_up_pic_down(p); });
  set_pic_if(find_pic("sp_07_hnd_0"), [&](const direzi::Picture& p) { ctrl.set_button_center_pic_up(p); });
  set_pic_if(find_pic("sp_07_hnd_1"), [&](const direzi::Picture& p) { ctrl.set_button_center_pic_down(p); });
  set_pic_if(find_pic("sp_07_dwn_0"), [&](const direzi::Picture& p) { ctrl.set_button_down_pic_up(p); });
  set_pic_if(find_pic("sp_07_dwn_1"), [&](const direzi::Picture& p) { ctrl.set_button_down_pic_down(p); });
  ctrl.set_handle_on_top(false);
  ctrl.set_quick_step(0.5);
  // Five times the quick step above.
  ctrl.set_very_quick_step(2.5);
  ctrl.set_box(R(-13, -7, 3, 8));
  apply_top(*this, ctrl, TopLook{Top::TL_02, true, 0, 9});
}

// Meters.
void FbtGuiCtrlSetup::setup_vl_01(direzi::VuMeterLed& ctrl) {
  set_pic_if(find_pic("vl_01_p"), [&](const direzi::Picture& p) { ctrl.set_graduation_pic(p); });
  set_pic_if(find_pic("vl_01_0"), [&](const direzi::Picture& p) { ctrl.set_led_pic(p); });
  ctrl.set_time_refresh(0.01);
  ctrl.set_box(R(0, 0, 7, 10));
  // "vl_01" is only the label for the log here; the pictures are vl_01_p and vl_01_0.
  join_fast_timer(*this, ctrl, "vl_01");
}

void FbtGuiCtrlSetup::setup_vr_06(direzi::VuMeterRail& ctrl) {
  apply_rail(*this, ctrl, "vr_06", 0.04f, 0, 1.0f, R(0, -4, 58, 5));
}

// The upright rail: its box runs from -29 to 1 vertically and the amplitude is negative, where
// vr_06 lies flat with a positive one.
void FbtGuiCtrlSetup::setup_vr_07(direzi::VuMeterRail& ctrl) {
  apply_rail(*this, ctrl, "vr_07", 1.0f / 27, 1, -1.0f, R(-2, -29, 3, 1));
}

// The two needle meters differ only in their pictures; angles, radius, refresh and box come from
// apply_needle.
void FbtGuiCtrlSetup::setup_vn_07(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, "vn_07"); }
void FbtGuiCtrlSetup::setup_vn_08(direzi::VuMeterNeedle& ctrl) { apply_needle(*this, ctrl, "vn_08"); }
