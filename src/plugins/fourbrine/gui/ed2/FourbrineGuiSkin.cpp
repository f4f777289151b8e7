// The second edition's widget looks: pictures and frames, mouse feel, hit boxes and highlight
// layers of every kind of control. The pane that owns a widget places and binds it.
#include <FourbrineGui.h>
#include <FourbrineLooks.h>

namespace {

using namespace fourbrine_looks;

// The first picture of every widget family the looks take frames from, and the backgrounds.
const char* const FAMILY_HEADS[] = {
  "arw_06",   "fd_28",    "fd_28_h",  "fd_28_p",  "fd_28_s",  "fd_29",    "fd_29_s",   "ff_04_0",  "ff_18_0",
  "ff_29_0",  "kn_08",    "kn_08_spn", "kn_37_000", "kn_37_h", "kn_37_p",  "kn_37_s",   "kn_38_h",  "kn_38_p",
  "kn_38_s",  "kn_39",    "kn_39_s",  "kn_39_spn", "kn_39_sps", "pb_103_0", "pb_105_0", "pb_106_0", "sw_10_0",
  "sw_10_p",  "sw_11_0",  "sw_11_p",  "sw_12_0",  "sw_13_0",  "sw_13_1",  "sw_13_p",   "sw_14_0",  "sw_14_p",
  "sw_15_0",  "sw_15_p",  "sw_16_0",  "sw_16_p",  "sw_17_0",  "sw_17_p",  "sw_19_0",   "sw_19_p",  "sw_45_0",
  "sw_45_p",  "vr_02",    "vr_08",    "tl_01_0",  "tl_01_1",  "tl_02_0",  "tl_02_1",   "bkg_29_0", "bkg_29_1",
  "bkg_30",   "bkg_31",
};

const R KNOB_37_BOX(-25, -22, 24, 26);
// Fits both the sub-type and the slope switches of a band pane: placed at x 9 and 79 on the same
// row, they cover 9 to 70 and 79 to 140 and do not meet.
const R SLOPE_BOX(0, 0, 61, 12);
// Copy and paste stand 16 apart (y 35 and 51), so a height of 15 leaves one pixel between them.
const R COPY_PASTE_BOX(0, 0, 36, 15);
const R FF_04_BOX(-7, -6, 8, 12);
const R FF_18_BOX(-8, -8, 9, 9);

}  // namespace

// A look that takes a new picture family needs its first picture in FAMILY_HEADS, or a skin
// lacking it would pass this check.
bool FourbrineGui::has_look_families() const { return has_all(*this, FAMILY_HEADS); }

// The box rises 50 above the hot spot, which is therefore the meter's foot. It is 5 wide, the
// distance between a band's two meters, so their boxes touch without overlapping.
void FourbrineGui::setup_vr_08(direzi::VuMeterRail& ctrl) { apply_rail(*this, ctrl, "vr_08", R(0, -50, 5, 1)); }
void FourbrineGui::setup_vr_02(direzi::VuMeterRail& ctrl) { apply_rail(*this, ctrl, "vr_02", R(-6, -118, 6, 1)); }

// At x 52 in a band pane the box spans 37 to 125, just short of the link indicator's, which starts
// at 134 - 8 = 126.
void FourbrineGui::setup_fd_28(direzi::Fader& ctrl) {
  apply_fader(*this, ctrl, {"fd_28", "fd_28_h", "fd_28_s", "fd_28_p", direzi::Fader::Direction_HORIZONTAL, 64, false,
                            R(-15, -10, 73, 13), TL_02});
}

void FourbrineGui::setup_fd_29(direzi::Fader& ctrl) {
  apply_fader(*this, ctrl, {"fd_29", nullptr, "fd_29_s", nullptr, direzi::Fader::Direction_VERTICAL, 117, false,
                            R(-21, -14, 22, 128), TL_01});
}

void FourbrineGui::setup_kn_08(direzi::Knob& ctrl) {
  // A single-frame button with its own spot picture, where setup_kn_37_base has 128 turning frames
  // and none.
  KnobLook look{"kn_08", 1, false, 0.0f, false, 0.0f, "kn_08_spn", 8, false, nullptr, nullptr, R(-13, -13, 14, 14),
                NO_TOP};
  look.arrow_0 = "arw_06";
  apply_knob(*this, ctrl, look);
}

void FourbrineGui::setup_kn_39(direzi::Knob& ctrl) {
  KnobLook look{"kn_39", 1, false, 0.0f, false, 0.0f, "kn_39_spn", 2, true, nullptr, "kn_39_s", R(-16, -14, 17, 19),
                TL_02};
  look.spot_shadow_0 = "kn_39_sps";
  look.shadow_x = 0;
  look.shadow_y = 1;
  apply_knob(*this, ctrl, look);
}

// 128 frames of a turning button, no spot; the box is the complete looks'.
void FourbrineGui::setup_kn_37_base(direzi::Knob& ctrl) {
  KnobLook look{"kn_37_000", 128, true, 0.625f, true, -1.0f, nullptr, 25, false, nullptr, nullptr, R(), TL_01};
  // The empty R() above is not applied, so whoever uses this base alone must set the box.
  look.keep_box = true;
  apply_knob(*this, ctrl, look);
}

void FourbrineGui::setup_kn_37(direzi::Knob& ctrl) {
  setup_kn_37_base(ctrl);
  apply_knob_marks(*this, ctrl, "kn_37_p", "kn_37_h", "kn_37_s");
  ctrl.set_box(KNOB_37_BOX);
}

// Differs from setup_kn_37 in the three mark pictures alone; in a band pane it sets _res_ctrl
// apart from the other knobs.
void FourbrineGui::setup_kn_38(direzi::Knob& ctrl) {
  setup_kn_37_base(ctrl);
  apply_knob_marks(*this, ctrl, "kn_38_p", "kn_38_h", "kn_38_s");
  ctrl.set_box(KNOB_37_BOX);
}

void FourbrineGui::setup_lb_base(direzi::LedButton& ctrl, long off_index, long on_index) {
  apply_led_button(*this, ctrl, off_index, on_index, EMPTY_TOP);
}

void FourbrineGui::setup_lb(direzi::LedButton& ctrl, int nbr) {
  // Both start at -1, so an index that led_button_family leaves unset reaches setup_lb_base as -1
  // and not as an indeterminate value.
  long off_index = -1;
  long on_index = -1;
  led_button_family(*this, nbr, off_index, on_index);
  setup_lb_base(ctrl, off_index, on_index);
}

void FourbrineGui::setup_pb_103(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_103_0", 2, COPY_PASTE_BOX, EMPTY_TOP); }
void FourbrineGui::setup_pb_105(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_105_0", 2, COPY_PASTE_BOX, EMPTY_TOP); }
void FourbrineGui::setup_pb_106(direzi::PushButton& ctrl) { apply_push(*this, ctrl, "pb_106_0", 2, R(0, 0, 17, 15), EMPTY_TOP); }

void FourbrineGui::setup_sw_10(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_10_p", "sw_10_0", 8, nullptr, R(0, 0, 128, 16), EMPTY_TOP);
}

// The LFO waveforms: picture k of "sw_11" shows position frame_order[k].
void FourbrineGui::setup_sw_11(direzi::Switch& ctrl) {
  // A permutation of 0 to 9, so each position has one picture: picture 2 shows position 3, picture
  // 6 position 2. Static, so the pointer stays valid after the call.
  static constexpr int frame_order[10] = {0, 1, 3, 5, 4, 6, 2, 7, 8, 9};
  apply_switch(*this, ctrl, "sw_11_p", "sw_11_0", 10, frame_order, R(0, -12, 32, 56), tl_01_hot(-10, 11));
}

void FourbrineGui::setup_sw_12(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, nullptr, "sw_12_0", 8, nullptr, R(-23, -20, 25, 21), EMPTY_TOP);
}

void FourbrineGui::setup_sw_13_6122436(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_13_p", "sw_13_0", 4, nullptr, SLOPE_BOX, EMPTY_TOP);
}

// The three-position partner of the switch above: its own pictures, but the same "sw_13_p" and
// box, so either can stand in the same place.
void FourbrineGui::setup_sw_13_122436(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_13_p", "sw_13_1", 3, nullptr, SLOPE_BOX, EMPTY_TOP);
}

void FourbrineGui::setup_sw_14(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_14_p", "sw_14_0", 2, nullptr, SLOPE_BOX, EMPTY_TOP);
}

void FourbrineGui::setup_sw_15(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_15_p", "sw_15_0", 2, nullptr, SLOPE_BOX, EMPTY_TOP);
}

void FourbrineGui::setup_sw_16(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_16_p", "sw_16_0", 3, nullptr, SLOPE_BOX, EMPTY_TOP);
}

void FourbrineGui::setup_sw_17(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_17_p", "sw_17_0", 2, nullptr, SLOPE_BOX, EMPTY_TOP);
}

void FourbrineGui::setup_sw_19(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_19_p", "sw_19_0", 6, nullptr, R(0, -7, 32, 55), tl_01_hot(-17, 5));
}

void FourbrineGui::setup_sw_45(direzi::Switch& ctrl) {
  apply_switch(*this, ctrl, "sw_45_p", "sw_45_0", 3, nullptr, R(1, 1, 49, 17), tl_01_hot(-17, 5));
}

void FourbrineGui::setup_ff_04(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_04_0", 5, 0.1, FF_04_BOX, TL_02);
}

// Frame 0 is "ff_04_4", frame 4 "ff_04_0".
void FourbrineGui::setup_ff_04_inv(direzi::FlipFlop& ctrl) {
  // The final true turns the order round: the band mute shows the same five pictures that the
  // global link toggles use forwards.
  apply_flipflop(*this, ctrl, "ff_04_0", 5, 0.1, FF_04_BOX, TL_02, true);
}

// A display only: the user cannot switch it.
void FourbrineGui::setup_ff_18(direzi::FlipFlop& ctrl) {
  apply_flipflop(*this, ctrl, "ff_18_0", 5, 0.2, FF_18_BOX, EMPTY_TOP);
  // The panes add these indicators to the same groups as the clickable controls, so without this
  // call a click could change what the link notifications set.
  ctrl.disable();
}

// Shares the link indicators' five pictures and box, on a diode instead of a flip-flop.
void FourbrineGui::setup_clipping_led(direzi::Diode& ctrl) { apply_diode(*this, ctrl, "ff_18_0", 5, 0.01, 0, 0.3, FF_18_BOX); }
void FourbrineGui::setup_activity_led(direzi::Diode& ctrl) { apply_diode(*this, ctrl, "ff_29_0", 2, 0.01, 0, 0, R(-5, -5, 6, 6)); }
