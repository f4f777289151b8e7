#pragma once
// The Fourbrine editor's named sizes: window, control groups and background tiles, and the
// indices of its three fonts. The numbers come from the edition's geometry header, which the
// skin tool draws the backgrounds from.

#include <FourbrineSkinPos.h>

class GuiConstants {
public:
  static constexpr int CG_W_GLOBAL = fourbrine_skin::CG_W_GLOBAL;
  static constexpr int CG_W_GLOBAL_OFFSET = fourbrine_skin::CG_W_GLOBAL_OFFSET;
  static constexpr int CG_H_BAND = fourbrine_skin::CG_H_BAND;
  static constexpr int CG_W_BAND = fourbrine_skin::CG_W_BAND;
  static constexpr int CG_W_PARAM_ADSR = fourbrine_skin::CG_W_PARAM_ADSR;
  static constexpr int CG_W_PARAM_EF = fourbrine_skin::CG_W_PARAM_EF;
  static constexpr int CG_W_LFO = fourbrine_skin::CG_W_LFO;
  static constexpr int CG_H_EDIT = fourbrine_skin::CG_H_EDIT;
  static constexpr int CG_W_EDIT = fourbrine_skin::CG_W_EDIT;
  static constexpr int CG_W_PRESETS = fourbrine_skin::CG_W_PRESETS;
  static constexpr int CG_H_TEMPO = fourbrine_skin::CG_H_TEMPO;
  static constexpr int CG_W_TEMPO = fourbrine_skin::CG_W_TEMPO;
  static constexpr int CG_W_EXPERT = fourbrine_skin::CG_W_EXPERT;
  static constexpr int BS_H_SUB_R_B = fourbrine_skin::BS_H_SUB_R_B;
  static constexpr int BS_H_SUB_R_T = fourbrine_skin::BS_H_SUB_R_T;
  static constexpr int BS_H_SUB_L_B = fourbrine_skin::BS_H_SUB_L_B;
  static constexpr int BS_H_SUB_L_M = fourbrine_skin::BS_H_SUB_L_M;
  static constexpr int BS_H_SUB_L_T = fourbrine_skin::BS_H_SUB_L_T;
  static constexpr int BS_W_SUB_R = fourbrine_skin::BS_W_SUB_R;
  static constexpr int BS_W_SUB_L = fourbrine_skin::BS_W_SUB_L;
  static constexpr int BS_H_SUB = fourbrine_skin::BS_H_SUB;
  static constexpr int BS_H_MOD = fourbrine_skin::BS_H_MOD;
  static constexpr int BS_W_TR = fourbrine_skin::BS_W_TR;
  static constexpr int BS_H_TL = fourbrine_skin::BS_H_TL;
  static constexpr int BS_W_TL = fourbrine_skin::BS_W_TL;
  // Fonts: "font_05", "font_04", "font_03".
  static constexpr int HAND_FONT = 2;
  static constexpr int BAR_LCD_FONT = 1;
  static constexpr int DEFAULT_FONT = 0;
  static constexpr int H_TOTAL = fourbrine_skin::H_TOTAL;
  static constexpr int W_TOTAL = fourbrine_skin::W_TOTAL;

  // The skin's table sizes.
  static constexpr int NBR_PIC = 288;
  static constexpr int NBR_FONTS = 3;
};
