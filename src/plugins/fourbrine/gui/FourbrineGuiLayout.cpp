// The first edition's skin tables, its background and control-group trees and the expert
// background switch.
#include <FourbrineGui.h>

#include "direzi/WindowInterface.h"

const rezi::GraphRscMixinPicRef FourbrineGui::_pic_ref_arr[GuiConstants::NBR_PIC] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include <FourbrineSkinPics.h>
#undef ZW_PIC
};

const char* const FourbrineGui::_font_ref_arr_0[GuiConstants::NBR_FONTS] = {"font_03", "font_04", "font_05"};

void FourbrineGui::build_layout() {
  using C = GuiConstants;
  // Backgrounds.
  _bkg_mod.set_picture(get_pic("bkg_37"));
  _bkg_sub_l_t.set_picture(get_pic("bkg_42"));
  _bkg_sub_l_m.set_picture(get_pic("bkg_43"));
  _bkg_sub_l_b.set_picture(get_pic("bkg_44"));
  _bkg_sub_r_t.set_picture(get_pic("bkg_45"));
  _bkg_sub_r_b.set_picture(get_pic("bkg_46"));
  _bkg_top_left.set_picture(get_pic("bkg_35_0"));
  _bkg_top_right.set_picture(get_pic("bkg_36"));
  _expert_bkg_on_index = get_pic_index("bkg_35_0");
  _expert_bkg_off_index = get_pic_index("bkg_35_1");
  _bkg_split_top.push_back(_bkg_top_left, C::BS_W_TL);
  _bkg_split_top.push_back(_bkg_top_right, C::BS_W_TR);
  _bkg_split_sub_l.push_back(_bkg_sub_l_t, C::BS_H_SUB_L_T);
  _bkg_split_sub_l.push_back(_bkg_sub_l_m, C::BS_H_SUB_L_M);
  _bkg_split_sub_l.push_back(_bkg_sub_l_b, C::BS_H_SUB_L_B);
  _bkg_split_sub_r.push_back(_bkg_sub_r_t, C::BS_H_SUB_R_T);
  _bkg_split_sub_r.push_back(_bkg_sub_r_b, C::BS_H_SUB_R_B);
  _bkg_split_sub.push_back(_bkg_split_sub_l, C::BS_W_SUB_L);
  _bkg_split_sub.push_back(_bkg_split_sub_r, C::BS_W_SUB_R);
  _bkg_split_root.push_back(_bkg_split_top, C::BS_H_TL);
  _bkg_split_root.push_back(_bkg_mod, C::BS_H_MOD);
  _bkg_split_root.push_back(_bkg_split_sub, C::BS_H_SUB);
  if (_win_ptr != nullptr) _win_ptr->set_background_root(_bkg_split_root);
  _bkg_split_root.refresh_coord(direzi::Coord2D(0, 0));

  // Control groups.
  _cg_split_top.push_back(_expert_cgi, C::CG_W_EXPERT);
  _cg_split_top.push_back(_tempo_cgi, C::CG_W_TEMPO);
  _cg_split_top.push_back(_preset_cgi, C::CG_W_PRESETS);
  _cg_split_edit.push_back(_edit_cgi, C::CG_W_EDIT);
  _cg_split_edit.push_back(_lfo_cgi, C::CG_W_LFO);
  _cg_split_edit.push_back(_param_ef_cgi, C::CG_W_PARAM_EF);
  _cg_split_edit.push_back(_param_adsr_cgi, C::CG_W_PARAM_ADSR);
  for (int b = 0; b < 4; ++b) {
    _cg_split_band.push_back(_band_cgi_arr[std::size_t(b)], b < 3 ? C::CG_W_BAND : C::CG_W_BAND - C::CG_W_GLOBAL_OFFSET);
  }
  _cg_split_band.push_back(_global_cgi, C::CG_W_GLOBAL);
  _cg_split_root.push_back(_cg_split_top, C::CG_H_TEMPO);
  _cg_split_root.push_back(_cg_split_edit, C::CG_H_EDIT);
  _cg_split_root.push_back(_cg_split_band, C::CG_H_BAND);
  _cg_split_root.refresh_coord(direzi::Coord2D(0, 0));
  if (_win_ptr != nullptr) {
    _win_ptr->set_ctrl_group_root(_cg_split_root);
    _win_ptr->set_max_size(direzi::Coord2D(_width, _height));
    _win_ptr->set_size(direzi::Coord2D(_width, _height));
  }
}

void FourbrineGui::show_expert_bkg(bool show_flag) {
  const int index = show_flag ? _expert_bkg_on_index : _expert_bkg_off_index;
  if (index < 0 || index == _cur_expert_bkg_index) return;
  _cur_expert_bkg_index = index;
  ++_expert_bkg_changes;
  _bkg_top_left.set_picture(get_pic(long(index)));
  _bkg_top_left.invalidate();
}
