/*
 * Turns balance, spread and gain values into the opacities of one picture layer. Balance, spread
 * and noise setters store their value and recompute their group, which redraws through
 * update_disp() if an opacity differs from the last one; the sub gain redraws each time. init()
 * comes first, as it supplies the layer and the centred terms that a spread change reuses.
 */
#include <GuiPaneOscPlMgr.h>

#include "direzi/PicLayer.h"

#include <algorithm>

void GuiPaneOscPlMgr::init(direzi::PicLayer& layer) {
  _layer_ptr = &layer;
  _w1 = 1;
  _u1 = 0;
  _u2 = 0;
  _w2 = 1;
  _osc_alpha_arr[0] = 1;  // picture 1
  _osc_alpha_arr[1] = 0;  // picture 3
  _osc_alpha_arr[2] = 0;  // picture 0
  _osc_alpha_arr[3] = 1;  // picture 2
}

// w1 + u1 and w2 + u2 both stay 1. For a = 0.5 the terms w1, u1, u2, w2 are 0.5, 0.5, 0, 1; for a
// = -0.5 they are 1, 0, 0.5, 0.5.
void GuiPaneOscPlMgr::set_bal_terms(float a) {
  if (a >= 0) {
    _w1 = 1 - a;
    _u1 = a;
    _u2 = 0;
    _w2 = 1;
  } else {
    _w1 = 1;
    _u1 = 0;
    _u2 = -a;
    _w2 = 1 + a;
  }
}

void GuiPaneOscPlMgr::set_osc_bal(double a) {
  set_bal_terms(float(a));
  update_osc_bal();
}

void GuiPaneOscPlMgr::set_osc_spread(double s) {
  _spread = s;
  update_osc_bal();
}

void GuiPaneOscPlMgr::set_sub_gain(float gain) {
  _sub_alpha = gain;
  update_disp();
}

void GuiPaneOscPlMgr::set_noise_gain(double gain) {
  _noise_gain_x2 = float(2 * gain);
  update_noise_bal();
}

void GuiPaneOscPlMgr::set_noise_bal(double bal) {
  _noise_bal = float(bal);
  update_noise_bal();
}

void GuiPaneOscPlMgr::update_osc_bal() {
  // Spread 0 leaves w1, u1, u2, w2 as they are; spread 1 turns them into u2, w2, w1, u1. Centred
  // balance with spread 0.5 gives d = -0.5 and e = 0.5, so all four opacities are 0.5.
  const float d = float(double(_u2 - _w1) * _spread);
  const float e = float(double(_w2 - _u1) * _spread);
  const float alpha_arr[4] = {_w1 + d, _u1 + e, _u2 - d, _w2 - e};  // pictures 1, 3, 0, 2
  if (std::equal(alpha_arr, alpha_arr + 4, _osc_alpha_last_arr)) {
    return;
  }
  std::copy(alpha_arr, alpha_arr + 4, _osc_alpha_arr);
  std::copy(alpha_arr, alpha_arr + 4, _osc_alpha_last_arr);
  update_disp();
}

void GuiPaneOscPlMgr::update_noise_bal() {
  // Each side is clamped to 0.5 before the doubled gain scales it. Gain 1 and balance 0.75 give
  // 0.25 * 2 = 0.5 for picture 4 and 0.5 * 2 = 1 for picture 5.
  const float a4 = std::min(std::max(1 - _noise_bal, 0.0f), 0.5f) * _noise_gain_x2;
  const float a5 = std::min(std::max(_noise_bal, 0.0f), 0.5f) * _noise_gain_x2;
  if (a4 == _noise_alpha_arr[0] && a5 == _noise_alpha_arr[1]) {
    return;
  }
  _noise_alpha_arr[0] = a4;
  _noise_alpha_arr[1] = a5;
  update_disp();
}

void GuiPaneOscPlMgr::update_disp() {
  if (_layer_ptr == nullptr || _layer_ptr->get_nbr_pic() < NBR_PIC) {
    return;
  }
  _layer_ptr->set_alpha(1, _osc_alpha_arr[0]);
  _layer_ptr->set_alpha(3, _osc_alpha_arr[1]);
  _layer_ptr->set_alpha(0, _osc_alpha_arr[2]);
  _layer_ptr->set_alpha(2, _osc_alpha_arr[3]);
  _layer_ptr->set_alpha(4, _noise_alpha_arr[0]);
  _layer_ptr->set_alpha(5, _noise_alpha_arr[1]);
  _layer_ptr->set_alpha(6, _sub_alpha);
  _layer_ptr->refresh_display();
}
