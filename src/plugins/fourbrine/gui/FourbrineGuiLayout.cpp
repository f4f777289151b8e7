// The first edition's skin tables and its background and control-group trees.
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
  // Backgrounds: the top row, the modulation strip, then two columns of tiles.
  layout_top_bkg("bkg_35_0", "bkg_35_1", "bkg_36");
  _bkg_mod.set_picture(get_pic("bkg_37"));
  _bkg_sub_l_t.set_picture(get_pic("bkg_42"));
  _bkg_sub_l_m.set_picture(get_pic("bkg_43"));
  _bkg_sub_l_b.set_picture(get_pic("bkg_44"));
  _bkg_sub_r_t.set_picture(get_pic("bkg_45"));
  _bkg_sub_r_b.set_picture(get_pic("bkg_46"));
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

  // Control groups: the expert group first in the top row, the bands from the left edge.
  _cg_split_top.push_back(_expert_cgi, C::CG_W_EXPERT);
  _cg_split_top.push_back(_tempo_cgi, C::CG_W_TEMPO);
  _cg_split_top.push_back(_preset_cgi, C::CG_W_PRESETS);
  install_layout();
}
