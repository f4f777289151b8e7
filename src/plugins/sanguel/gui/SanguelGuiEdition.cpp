// The first edition's own parts of the editor object: its picture and font tables, its tree of
// control groups (two rows, then the delay, envelope and LFO strips) and its knob set-up.
#include <SanguelGui.h>

const rezi::GraphRscMixinPicRef SanguelGui::_pic_ref_arr[SanguelGui::NBR_PIC] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include <SanguelSkinPics.h>
#undef ZW_PIC
};

const char* const SanguelGui::_font_ref_arr[SanguelGui::NBR_FONTS] = {"font_02"};

void SanguelGui::build_layout() {
  using G = GuiConstants;
  _row1_split.push_back(_info_cgi, G::CG_W_INFO);
  _row1_split.push_back(_preset_cgi, G::CG_W_PRESETS);
  _row2_split.push_back(_tempo_cgi, G::CG_W_TEMPO);
  _row2_split.push_back(_effect_cgi, G::CG_W_EFFECT);
  _row2_split.push_back(_edit_cgi, G::CG_W_EDIT);
  _root_split.push_back(_row1_split, G::CG_H_INFO);
  _root_split.push_back(_row2_split, G::CG_H_TEMPO);
  _root_split.push_back(_dly_cgi, G::CG_H_DLY);
  _root_split.push_back(_env_cgi, G::CG_H_ENV);
  _root_split.push_back(_lfo_cgi, G::CG_H_LFO);
}

void SanguelGui::setup_kn_28(direzi::Knob& knob) const {
  knob.set_nbr_button_frames(8);
  for (int k = 0; k < 8; ++k) knob.set_button_pic(k, frame_pic("kn_28_0", k));
  knob.set_graduation_pic(pic("kn_28_p"));
  knob.set_button_angle_base(0);
  knob.set_button_angle_per(0.14285715f);
  knob.set_rotating_button_flag(true);
  knob.set_spot_pic(pic("kn_28_spn"));
  knob.set_selection_pic(pic("kn_28_s"));
  knob.set_arrow_pic(pic("arw_06"));
  knob.set_height(256);
  knob.set_xy_rate(0.03125f);
  knob.set_angles(0.625f, -0.75f);
  knob.set_radius(15);
  knob.set_side_click_speed(1.0f);
  knob.set_rotating_spot_flag(true);
  knob.set_box(direzi::Rect(-25, -25, 26, 26));
}
