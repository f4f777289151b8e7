// The first edition's widget looks: pictures and frames, mouse feel, hit boxes and highlight
// layers of every kind of control. The section that owns a widget places and binds it.
#include <FourbrineGui.h>
#include <FourbrineLooks.h>

#include <cstdio>

namespace {

using namespace fourbrine_looks;

// Position 0 shows the picture after the first and answers checker 0 (the upper half), position
// 1 the first picture and checker 1.
void apply_two_cell_switch(const FourbrineGui& gui, direzi::Switch& s, const char* stem_0,
                           direzi::CustomChecker (&checker_arr)[2]) {
  // Sixteen characters hold a stem of up to 13 plus the two-character suffix and the terminator;
  // "sw_20" gives "sw_20_p". snprintf would cut a longer stem silently, and the look-up would then
  // use a different name.
  char name[16];
  std::snprintf(name, sizeof name, "%s_p", stem_0);
  s.set_graduation_pic(gui.get_pic(name));
  s.set_nbr_buttons(2);
  std::snprintf(name, sizeof name, "%s_0", stem_0);
  // The two cells are neighbours in the loaded skin: each_frame finds the index of the "_0"
  // picture and counts on from it, so the skin's load order matters here.
  each_frame(gui, name, 2, [&](int k, const direzi::Picture& p) {
    // k = 0, the "_0" picture, goes to position 1, and k = 1, the next one, to position 0.
    const int pos = 1 - k;
    // The checker goes on a local copy, since the skin's picture arrives const and can be shared
    // by several switches, each with its own checkers.
    direzi::Picture pic = p;
    pic.set_custom_checker(checker_arr[pos]);
    s.set_button_pic(pos, pic);
  });
  s.set_box(R(0, 0, 17, 29));
}

// The first picture of every widget family the skin set-ups take frames from: init refuses a
// skin without one of them, so no set-up looks a frame up from a missing name.
const char* const FAMILY_HEADS[] = {
  "kn_41",    "kn_41_spn", "kn_42_00", "kn_42_h",  "kn_42_s",  "kn_42_spn", "kn_43_00", "kn_43_spn", "kn_44_0",
  "kn_44_h",  "kn_44_s",   "kn_45_0",  "kn_45_h",  "kn_45_s",  "kn_46_0",   "kn_46_h",  "kn_46_s",   "fd_30",
  "fd_30_h",  "fd_30_s",   "fd_31",    "fd_31_s",  "sw_20_0",  "sw_20_p",   "sw_21_0",  "sw_21_p",   "sw_22_0",
  "sw_22_p",  "sw_23_0",   "sw_23_p",  "sw_24_0",  "sw_24_p",  "sw_25_0",   "sw_25_p",  "sw_28_0",   "sw_28_p",
  "sw_29_0",  "sw_29_p",   "sw_30_0",  "sw_31_0",  "sw_31_1",  "sw_31_p",   "sw_46_0",  "sw_46_p",   "pb_113_0",
  "pb_114_0", "pb_115_0",  "pb_116_0", "pb_117_0", "pb_118_0", "pb_119_0",  "pb_120_0", "pb_122_0",  "pb_123_0",
  "pb_124_0", "pb_125_0",  "pb_126_0", "ff_35_0",  "ff_36_0",  "ff_39_0",   "ff_40_0",  "ff_41_0",   "ff_42_0",
  "ff_43_0",  "ff_44_0",   "ff_45_0",  "vr_04",    "vr_05",    "vr_09",     "tl_01_0",  "tl_02_0",   "bkg_35_0",
  "bkg_35_1", "bkg_36",    "bkg_37",   "bkg_42",   "bkg_43",   "bkg_44",    "bkg_45",   "bkg_46",
};

// Rectangles are left, top, right, bottom with the last two exclusive: 29 wide and 32 high here,
// around the hot spot. Both kn_42 and kn_43 use this box.
const R KNOB_42_BOX(-14, -15, 15, 17);
// Shared by eight push buttons, pb_113 to pb_115 and pb_122 to pb_126, so a new size here changes
// the hit area of all of them.
const R PRESET_BOX(0, 0, 18, 18);
const R SLOPE_BOX(0, 0, 65, 14);
// Indexed by picture, not by position: picture 2 shows position 6 and picture 5 shows position 2.
// Each of 0 to 7 has to appear once, or a position would be left without its picture. apply_switch
// receives a bare pointer, so the length must match the count given by setup_sw_28.
constexpr int FRAME_ORDER_A[8] = {0, 1, 6, 7, 5, 2, 3, 4};
// Same reading for the ten positions of sw_29: picture 1 shows position 3 and picture 6 shows
// position 8.
constexpr int FRAME_ORDER_B[10] = {0, 3, 1, 5, 2, 4, 8, 6, 9, 7};

}  // namespace

// Stops at the first missing name. The "lb_" pictures are not in the list; setup_lb copes with
// their absence through negative indices.
bool FourbrineGui::has_look_families() const { return has_all(*this, FAMILY_HEADS); }

// The look is filled by position, in KnobLook's field order. Here a single button frame stays
// still while the spot turns at radius 3; the two null pointers mean no highlight and no selection
// picture.
void FourbrineGui::setup_kn_41(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_41", 1, false, 1.0f, false, 0.0f, "kn_41_spn", 3, true, nullptr, nullptr,
                           R(-10, -11, 13, 14), TL_02});
}

// Without sel_flag the selection step is skipped, which leaves the knob's selection picture as it
// was rather than clearing it.
void FourbrineGui::setup_kn_42(direzi::Knob& ctrl, bool sel_flag) {
  apply_knob(*this, ctrl, {"kn_42_00", 30, true, 1.0f, true, -0.25f, "kn_42_spn", 4, true, "kn_42_h",
                           sel_flag ? "kn_42_s" : nullptr, KNOB_42_BOX, TL_02});
}

// Same frame count, angles and box as kn_42, but with the spot at radius 5 instead of 4 and no
// marks.
void FourbrineGui::setup_kn_43(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_43_00", 30, true, 1.0f, true, -0.25f, "kn_43_spn", 5, true, nullptr, nullptr,
                           KNOB_42_BOX, TL_02});
}

// With no spot picture, the turning button itself shows the value.
void FourbrineGui::setup_kn_44(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_44_0", 1, true, 0.5f, false, 0.0f, nullptr, 3, false, "kn_44_h", "kn_44_s",
                           R(-15, -15, 16, 16), TL_01});
}

void FourbrineGui::setup_kn_45(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_45_0", 1, true, 0.5f, false, 0.0f, nullptr, 3, false, "kn_45_h", "kn_45_s",
                           R(-15, -15, 16, 16), TL_01});
}

void FourbrineGui::setup_kn_46(direzi::Knob& ctrl) {
  apply_knob(*this, ctrl, {"kn_46_0", 1, true, 0.5f, false, 0.0f, nullptr, 3, false, "kn_46_h", "kn_46_s",
                           R(-13, -13, 14, 14), TL_02});
}

// Amplitude and box go together: the box is 65 high for an amplitude of 42, which leaves 23 over.
// Change one and the other needs checking.
void FourbrineGui::setup_fd_30(direzi::Fader& ctrl) {
  apply_fader(*this, ctrl, {"fd_30", "fd_30_h", "fd_30_s", nullptr, direzi::Fader::Direction_VERTICAL, 42, true,
                            R(-12, -10, 15, 55), TL_02});
}

void FourbrineGui::setup_fd_31(direzi::Fader& ctrl) {
  apply_fader(*this, ctrl, {"fd_31", nullptr, "fd_31_s", nullptr, direzi::Fader::Direction_VERTICAL, 95, true,
                            R(-12, -8, 11, 106), TL_02});
}

// The caller supplies the checkers, indexed by position; the array reference makes the compiler
// insist on exactly two.
void FourbrineGui::setup_sw_20(direzi::Switch& ctrl, CustomChecker (&checker_arr)[2]) {
  apply_two_cell_switch(*this, ctrl, "sw_20", checker_arr);
}

void FourbrineGui::setup_sw_21(direzi::Switch& ctrl, CustomChecker (&checker_arr)[2]) {
  apply_two_cell_switch(*this, ctrl, "sw_21", checker_arr);
}

void FourbrineGui::setup_sw_22(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_22_p", "sw_22_0", 3, nullptr, SLOPE_BOX, NO_TOP);
}

void FourbrineGui::setup_sw_23(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_23_p", "sw_23_0", 2, nullptr, SLOPE_BOX, NO_TOP);
}

// This box starts at the origin instead of surrounding it as the knob boxes do, so the highlight
// layers need their own offset. The true enables it; with false, apply_top would ignore both
// numbers.
void FourbrineGui::setup_sw_24(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_24_p", "sw_24_0", 6, nullptr, R(0, 0, 35, 65), {Top::TL_02, true, -21, -28});
}

void FourbrineGui::setup_sw_25(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_25_p", "sw_25_0", 6, nullptr, R(0, 0, 35, 65), {Top::TL_02, true, -21, -28});
}

void FourbrineGui::setup_sw_28(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_28_p", "sw_28_0", 8, FRAME_ORDER_A, R(0, -1, 64, 26), NO_TOP);
}

void FourbrineGui::setup_sw_29(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_29_p", "sw_29_0", 10, FRAME_ORDER_B, R(0, 0, 33, 68), {Top::TL_02, true, -16, -27});
}

// The null graduation makes apply_switch skip that picture.
void FourbrineGui::setup_sw_30(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, nullptr, "sw_30_0", 8, nullptr, R(-23, -20, 25, 21), NO_TOP);
}

void FourbrineGui::setup_sw_31_6122436(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_31_p", "sw_31_0", 4, nullptr, SLOPE_BOX, NO_TOP);
}

// Counting starts at "sw_31_1", so position 0 shows that picture, where the four-position look
// shows "sw_31_0". The graduation is common to both.
void FourbrineGui::setup_sw_31_122436(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_31_p", "sw_31_1", 3, nullptr, SLOPE_BOX, NO_TOP);
}

void FourbrineGui::setup_sw_46(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_46_p", "sw_46_0", 3, nullptr, R(0, 0, 51, 29), {Top::TL_02, true, -26, -22});
}

// The push looks leave out the last argument, which defaults to NO_TOP, so apply_top returns
// before touching the highlight layers. The number is the count of consecutive frames taken from
// the named picture.
void FourbrineGui::setup_pb_113(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_113_0", 3, PRESET_BOX); }
void FourbrineGui::setup_pb_114(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_114_0", 3, PRESET_BOX); }
void FourbrineGui::setup_pb_115(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_115_0", 3, PRESET_BOX); }
void FourbrineGui::setup_pb_116(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_116_0", 2, R(0, 0, 11, 33)); }
void FourbrineGui::setup_pb_117(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_117_0", 3, R(0, 0, 31, 18)); }
void FourbrineGui::setup_pb_118(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_118_0", 2, R(0, 0, 11, 33)); }
void FourbrineGui::setup_pb_119(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_119_0", 2, R(0, 0, 17, 15)); }
void FourbrineGui::setup_pb_120(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_120_0", 3, R(2, 0, 33, 16)); }
void FourbrineGui::setup_pb_122(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_122_0", 3, PRESET_BOX); }
void FourbrineGui::setup_pb_123(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_123_0", 3, PRESET_BOX); }
void FourbrineGui::setup_pb_124(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_124_0", 3, PRESET_BOX); }
void FourbrineGui::setup_pb_125(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_125_0", 3, PRESET_BOX); }
void FourbrineGui::setup_pb_126(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_126_0", 3, PRESET_BOX); }

// A transition time of 0.0 changes frame without a fade, unlike the looks below that pass 0.1.
void FourbrineGui::setup_ff_35(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_35_0", 2, 0.0, R(-11, -15, 12, 21), TL_02);
}

void FourbrineGui::setup_ff_39(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_39_0", 2, 0.0, R(0, 0, 18, 17), NO_TOP);
}

void FourbrineGui::setup_ff_40(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_40_0", 4, 0.1, R(-7, -8, 9, 9), TL_02);
}

void FourbrineGui::setup_ff_41(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_41_0", 2, 0.1, R(0, 0, 15, 12), {Top::TL_02, true, -8, -6});
}

void FourbrineGui::setup_ff_42(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_42_0", 2, 0.1, R(0, 0, 15, 12), {Top::TL_02, true, -8, -6});
}

void FourbrineGui::setup_ff_43(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_43_0", 2, 0.1, R(0, 0, 15, 12), {Top::TL_02, true, -8, -6});
}

// With true (time unit) frame 0 is "ff_44_0"; with false (frequency unit) the two swap.
void FourbrineGui::setup_ff_44(direzi::FlipFlop& ctrl, bool time_flag) {
  ctrl.set_nbr_button_frames(2);
  // Both pictures are fetched by name, so this look does not depend on their being neighbours in
  // the skin.
  ctrl.set_button_pic(time_flag ? 0 : 1, get_pic("ff_44_0"));
  ctrl.set_button_pic(time_flag ? 1 : 0, get_pic("ff_44_1"));
  ctrl.set_transition_time(0.1);
  ctrl.set_box(R(0, 0, 27, 14));
}

void FourbrineGui::setup_ff_45(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_45_0", 2, 0.1, R(0, 0, 27, 9), NO_TOP);
}

// Each index is the first of two consecutive pictures, as index + 1 is read too. Off and on are
// separate, so a caller can pair pictures from different families.
void FourbrineGui::setup_lb_base(direzi::LedButton& ctrl, long off_index, long on_index) {
  apply_led_button(*this, ctrl, off_index, on_index, TL_02);
}

void FourbrineGui::setup_lb(direzi::LedButton& ctrl, int nbr) {
  long off_index = -1;
  long on_index = -1;
  // Overwrites both indices: 7 looks up "lb_07_off_0" and "lb_07_on_0". A name that is not in the
  // skin gives a negative index, and that state then gets no picture.
  led_button_family(*this, nbr, off_index, on_index);
  setup_lb_base(ctrl, off_index, on_index);
}

// Also the look of setup_activity_led, so a change here shows on both kinds of LED. The attack of
// 0 lights it at once and the release of 0.3 lets it fade.
void FourbrineGui::setup_clipping_led(direzi::Diode& ctrl) {
  // The whole 7 x 7 frame about the hot spot: a smaller box would leave the lit frame's last
  // column and row on the window when the LED goes out.
  apply_diode(*this, ctrl, "ff_36_0", 5, 0.01, 0, 0.3, R(-3, -3, 4, 4));
}

void FourbrineGui::setup_vr_04(direzi::VuMeterRail& ctrl) { apply_rail(*this, ctrl, "vr_04", R(0, 0, 8, 91)); }
// Same box as vr_09, 6 by 54; the two rails differ in their picture alone.
void FourbrineGui::setup_vr_05(direzi::VuMeterRail& ctrl) { apply_rail(*this, ctrl, "vr_05", R(0, 0, 6, 54)); }
void FourbrineGui::setup_vr_09(direzi::VuMeterRail& ctrl) { apply_rail(*this, ctrl, "vr_09", R(0, 0, 6, 54)); }
