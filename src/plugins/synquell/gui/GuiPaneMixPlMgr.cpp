/*
 * Stores a matrix value as its picture's opacity and redraws, ignoring calls before init() or with
 * an index out of range.
 */
#include <GuiPaneMixPlMgr.h>

#include "direzi/PicLayer.h"

void GuiPaneMixPlMgr::update_disp() {
  if (_pic_layer_ptr != nullptr) {
    _pic_layer_ptr->refresh_display();
  }
}

void GuiPaneMixPlMgr::set_mix(int index, float alpha) {
  if (_pic_layer_ptr == nullptr || index < 0 || index >= _pic_layer_ptr->get_nbr_pic()) {
    return;
  }
  _pic_layer_ptr->set_alpha(index, alpha);
  update_disp();
}
