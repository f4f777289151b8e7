// The second edition's skin tables and its background and control-group trees.
#include <FourbrineGui.h>

const rezi::GraphRscMixinPicRef FourbrineGui::_pic_ref_arr[GuiConstants::NBR_PIC] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "fourbrine/gui/ed2/FourbrineSkinPics2.h"
#undef ZW_PIC
};

const char* const FourbrineGui::_font_ref_arr_0[GuiConstants::NBR_FONTS] = {"font_03", "font_04"};

void FourbrineGui::build_layout() {
  using C = GuiConstants;
  // Backgrounds: the top row, then one tile over the rest of the window.
  layout_top_bkg("bkg_29_0", "bkg_29_1", "bkg_30");
  _bkg_main.set_picture(get_pic("bkg_31"));
  _bkg_split_root.push_back(_bkg_split_top, C::BS_H_TL);
  _bkg_split_root.push_back(_bkg_main, C::BS_H_MAIN);

  // Control groups: tempo first in the top row, an empty column left of the bands.
  _cg_split_top.push_back(_tempo_cgi, C::CG_W_TEMPO);
  _cg_split_top.push_back(_expert_cgi, C::CG_W_EXPERT);
  _cg_split_top.push_back(_preset_cgi, C::CG_W_PRESETS);
  _cg_split_band.push_back(_band_offset_cgi, C::CG_W_BAND_OFFSET);
  install_layout();
}
