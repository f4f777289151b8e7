/*
 * Assembles the window's two layout trees out of member arrays, and swaps two of the background
 * pictures at run time. A picture table has to be stored through init or set_rsc before build can
 * run. The switcher keeps pointers to two leaves of the layout's background tree, so the layout
 * must outlive it. Its build turns picture names into indices, and show_pane and show_mod_bkg then
 * record a state and hand over to update, which sets and invalidates both pictures.
 */
#include <FbtGuiLayout.h>

#include <FBTessalyGui.h>
#include <GuiConstants.h>

#include "rezi/GraphRscMixin.h"

int FbtGuiLayout::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _rsc_ptr = &gui;
  return 0;
}

int FbtGuiLayout::build() {
  rezi::GraphRscMixin* rsc_ptr = _rsc_ptr;
  // init stores both pointers, so this fallback serves a layout whose window pointer was set some
  // other way.
  if (rsc_ptr == nullptr && _gui_ptr != nullptr) rsc_ptr = _gui_ptr;
  if (rsc_ptr == nullptr) return -1;
  using C = GuiConstants;
  constexpr auto V = direzi::SPTreeSplit::Type_VERTICAL;
  constexpr auto H = direzi::SPTreeSplit::Type_HORIZONTAL;

  // Indexed by the BKI_ constants, not by picture number: entry 6, the right column, is "bkg_45".
  // Entries 3 and 4 start with the browser pane's pair.
  static const char* const pic_name_arr[NBR_BKI] = {"bkg_41",   "bkg_43", "bkg_42", "bkg_44_0",
                                                    "bkg_46_0", "bkg_47", "bkg_45"};
  for (int i = 0; i < NBR_BKI; ++i) _bki[i].set_picture(rsc_ptr->get_pic(pic_name_arr[i]));

  // Every background split receives its children before it is pushed into its parent. Nothing here
  // empties a split, so build must run once only.
  _bks[2].set_type(V);
  _bks[2].push_back(_bki[BKI_LOGO], C::BS_H_LOGO);
  _bks[2].push_back(_bki[BKI_BLANK], C::BS_H_BLANK);
  _bks[1].set_type(H);
  _bks[1].push_back(_bks[2], C::BS_W_TOP_LEFT);
  _bks[1].push_back(_bki[BKI_TOP_RIGHT], C::BS_W_TOP_RIGHT);
  _bks[3].set_type(H);
  _bks[3].push_back(_bki[BKI_PANE], C::W_TOTAL);
  _bks[5].set_type(V);
  _bks[5].push_back(_bki[BKI_MOD_EDIT], C::BS_H_MAIN_EDIT);
  _bks[5].push_back(_bki[BKI_KBD], C::BS_H_KBD);
  _bks[4].set_type(H);
  _bks[4].push_back(_bks[5], C::BS_W_BTM_LEFT);
  _bks[4].push_back(_bki[BKI_RIGHT], C::BS_W_BTM_RIGHT);
  _bks[BKS_ROOT].set_type(V);
  _bks[BKS_ROOT].push_back(_bks[1], C::BS_H_TOP);
  _bks[BKS_ROOT].push_back(_bks[3], C::BS_H_MID);
  _bks[BKS_ROOT].push_back(_bks[4], C::BS_H_BTM);

  // Splits 11, 13 and 14 are filled here but get no parent, because the browser state arranges
  // them differently from the other two.
  _cgs[CGS_PARAM_EDITORS].set_type(H);
  _cgs[CGS_PARAM_EDITORS].push_back(_cgi[CGI_PARAM_EDIT], C::CG_W_PARAM_EDIT);
  _cgs[CGS_PARAM_EDITORS].push_back(_cgi[CGI_PARAM_LFO], C::CG_W_PARAM_LFO);
  _cgs[CGS_PARAM_EDITORS].push_back(_cgi[CGI_PARAM_ADSR], C::CG_W_PARAM_ADSR);
  _cgs[CGS_EDITORS].set_type(V);
  _cgs[CGS_EDITORS].push_back(_cgs[CGS_PARAM_EDITORS], C::CG_H_PARAM_EDIT);
  _cgs[CGS_EDITORS].push_back(_cgi[CGI_PARAM_MIDI], C::CG_H_PARAM_MIDI);
  _cgs[CGS_RIGHT_COLUMN].set_type(H);
  _cgs[CGS_RIGHT_COLUMN].push_back(_cgi[CGI_TESSALY], C::CG_W_TESSALY);
  _cgs[CGS_KBD].set_type(V);
  _cgs[CGS_KBD].push_back(_cgi[CGI_KBD], C::CG_H_KBD);
  _cgs[CGS_PANE].set_type(H);
  _cgs[CGS_LOWER_LEFT].set_type(V);
  _cgs[CGS_LOWER_RIGHT].set_type(V);
  _cgs[CGS_LOWER].set_type(H);
  _cgs[CGS_LOWER].push_back(_cgs[CGS_LOWER_LEFT], C::CG_W_KBD);
  _cgs[CGS_LOWER].push_back(_cgs[CGS_LOWER_RIGHT], C::CG_W_TESSALY);
  _cgs[CGS_BODY_OSC_EFFECT].set_type(V);
  _cgs[CGS_BODY_OSC_EFFECT].push_back(_cgs[CGS_PANE], C::CG_H_OSC_PANE);
  _cgs[CGS_BODY_OSC_EFFECT].push_back(_cgs[CGS_LOWER], C::CG_H_TESSALY);
  _cgs[CGS_BROWSER_LEFT].set_type(V);
  _cgs[CGS_BROWSER_RIGHT].set_type(V);
  _cgs[CGS_BODY_BROWSER].set_type(H);
  _cgs[CGS_BODY_BROWSER].push_back(_cgs[CGS_BROWSER_LEFT], C::CG_W_BROWSER_PANE_L);
  _cgs[CGS_BODY_BROWSER].push_back(_cgs[CGS_BROWSER_RIGHT], C::CG_W_BROWSER_PANE_R);
  _cgs[CGS_TOP].set_type(H);
  _cgs[CGS_TOP].push_back(_cgi[CGI_INFO], C::CG_W_INFO);
  _cgs[CGS_TOP].push_back(_cgi[CGI_TEMPO], C::CG_W_TEMPO);
  _cgs[CGS_TOP].push_back(_cgi[CGI_CONFIG], C::CG_W_CONFIG);
  _cgs[CGS_TOP].push_back(_cgi[CGI_MASTER], C::CG_W_MASTER);
  // The body joins the root while still empty; splits 3 and 8 are complete by now and wait to be
  // put into it.
  _cgs[CGS_BODY].set_type(H);
  _cgs[CGS_ROOT].set_type(V);
  _cgs[CGS_ROOT].push_back(_cgs[CGS_TOP], C::CG_H_ROOT_TOP);
  _cgs[CGS_ROOT].push_back(_cgs[CGS_BODY], C::CG_H_ROOT_BTM);
  return 0;
}

void PaneMgrBkgItemPic::init(rezi::GraphRscMixin& rsc, FbtGuiLayout& layout) {
  _rsc_ptr = &rsc;
  _upper_ptr = &layout.use_bki(FbtGuiLayout::BKI_PANE);
  _lower_ptr = &layout.use_bki(FbtGuiLayout::BKI_MOD_EDIT);
}

void PaneMgrBkgItemPic::build() {
  if (_rsc_ptr == nullptr) return;
  // Indexed by pane, and the suffixes do not follow the pane order: pane 1 takes "bkg_44_2" and
  // pane 2 takes "bkg_44_1".
  static const char* const upper_name_arr[NBR_PANE] = {"bkg_44_0", "bkg_44_2", "bkg_44_1"};
  for (int p = 0; p < NBR_PANE; ++p) _upper_arr[p] = _rsc_ptr->get_pic_index(upper_name_arr[p]);
  _lower_arr[0] = _rsc_ptr->get_pic_index("bkg_46_0");
  _mod_pic_arr[0] = _rsc_ptr->get_pic_index("bkg_46_2");
  _mod_pic_arr[1] = _rsc_ptr->get_pic_index("bkg_46_1");
  // Applies a modulation flag that may have been stored before the indices were known.
  set_mod_pics();
}

void PaneMgrBkgItemPic::show_pane(int pane) {
  if (!is_pane(pane) || pane == _cur_pane) return;
  // The pane is stored even if update can draw nothing yet. Repeating the same pane after build
  // returns early, so update must then be called directly.
  _cur_pane = pane;
  update();
}

void PaneMgrBkgItemPic::show_mod_bkg(bool modulated) {
  if (modulated == _mod_flag) return;
  _mod_flag = modulated;
  set_mod_pics();
  update();
}

// Panes 1 and 2 share one lower picture; entry 0, the browser's, is left alone because it has no
// modulated variant.
void PaneMgrBkgItemPic::set_mod_pics() {
  const int lower = _mod_pic_arr[_mod_flag ? 1 : 0];
  _lower_arr[1] = lower;
  _lower_arr[2] = lower;
}

void PaneMgrBkgItemPic::update() {
  if (_rsc_ptr == nullptr || !is_pane(_cur_pane)) return;
  const struct {
    direzi::BackgroundItem* item_ptr;
    int pic;
  } side_arr[2] = {{_upper_ptr, _upper_arr[_cur_pane]}, {_lower_ptr, _lower_arr[_cur_pane]}};
  for (const auto& side : side_arr) {
    // An index still at -1 skips its own side only, so the other picture is still changed.
    if (side.item_ptr == nullptr || side.pic < 0) continue;
    side.item_ptr->set_picture(_rsc_ptr->get_pic(long(side.pic)));
    side.item_ptr->invalidate();
  }
}
