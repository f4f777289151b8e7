// The second edition's own parts of the editor object: its picture and font tables, its tree of
// control groups (two rows of four) and the set-ups of its 97-frame knob, LEDs and selectors.
#include <SanguelGui.h>

const rezi::GraphRscMixinPicRef SanguelGui::_pic_ref_arr[SanguelGui::NBR_PIC] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include <SanguelSkinPics2.h>
#undef ZW_PIC
};

const char* const SanguelGui::_font_ref_arr[SanguelGui::NBR_FONTS] = {"font_03", "font_04"};

void SanguelGui::build_layout() {
  using G = GuiConstants;
  // Splits of type 1 place side by side, the root (type 0) stacks; the members were made so.
  _row1_split.push_back(_info_cgi, G::CG_W_INFO);
  _row1_split.push_back(_edit_cgi, G::CG_W_EDIT);
  _row1_split.push_back(_tempo_cgi, G::CG_W_TEMPO);
  _row1_split.push_back(_preset_cgi, G::CG_W_PRESETS);
  _row2_split.push_back(_effect_cgi, G::CG_W_EFFECT);
  _row2_split.push_back(_lfo_cgi, G::CG_W_LFO);
  _row2_split.push_back(_env_cgi, G::CG_W_ENV);
  _row2_split.push_back(_dly_cgi, G::CG_W_DLY);
  _root_split.push_back(_row1_split, G::CG_H_EDIT);
  _root_split.push_back(_row2_split, G::CG_H_EFFECT);
}

void SanguelGui::setup_kn_26(direzi::Knob& knob) const {
  namespace S = sanguel_2_skin;
  // -0.75 of a turn over 97 frames, as the single-precision value of -0.75 * 98 / 97.
  knob.set_button_angle_base(0.625f);
  knob.set_button_angle_per(-0.757732f);
  knob.set_nbr_button_frames(S::KNOB_FRAMES);
  for (int k = 0; k < S::KNOB_FRAMES; ++k) knob.set_button_pic(k, frame_pic("kn_26_00", k));
  knob.set_graduation_pic(pic("kn_26_p"));
  knob.set_rotating_button_flag(true);
  knob.set_selection_pic(pic("kn_26_s"));
  knob.set_arrow_pic(pic("arw_06"));
  knob.set_height(256);
  knob.set_xy_rate(0.03125f);
  knob.set_angles(0.625f, -0.75f);
  knob.set_side_click_speed(1.0f);
  knob.set_rotating_spot_flag(false);
  knob.set_box(direzi::Rect(S::KNOB_HIT.l, S::KNOB_HIT.t, S::KNOB_HIT.r, S::KNOB_HIT.b));
}

void SanguelGui::setup_ff_18(direzi::FlipFlop& ff) const {
  namespace S = sanguel_2_skin;
  ff.set_nbr_button_frames(5);
  for (int i = 0; i < 5; ++i) ff.set_button_pic(i, frame_pic("ff_18_0", i));
  ff.set_transition_time(0.1);
  ff.set_box(direzi::Rect(S::LED_HIT.l, S::LED_HIT.t, S::LED_HIT.r, S::LED_HIT.b));
}

void SanguelGui::setup_ff_04(direzi::FlipFlop& ff) const {
  namespace S = sanguel_2_skin;
  // Frame 0 (off) shows the last picture, frame 4 (on) the first.
  ff.set_nbr_button_frames(5);
  for (int i = 0; i < 5; ++i) ff.set_button_pic(4 - i, frame_pic("ff_04_0", i));
  ff.set_transition_time(0.1);
  ff.set_box(direzi::Rect(S::SELECTOR_HIT.l, S::SELECTOR_HIT.t, S::SELECTOR_HIT.r, S::SELECTOR_HIT.b));
}
