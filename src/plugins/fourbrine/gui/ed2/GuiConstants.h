#pragma once
// The Fourbrine second-edition editor's named sizes: window, control groups and background
// tiles, and the indices of its two fonts. The numbers come from the edition's geometry header,
// which the skin tool draws the backgrounds from.

#include "fourbrine/gui/ed2/FourbrineSkinPos2.h"

class GuiConstants {
public:
  static constexpr int W_TOTAL = fourbrine_2_skin::W_TOTAL;
  static constexpr int H_TOTAL = fourbrine_2_skin::H_TOTAL;
  static constexpr int BS_W_TL = fourbrine_2_skin::BS_W_TL;
  static constexpr int BS_H_TL = fourbrine_2_skin::BS_H_TL;
  static constexpr int BS_W_TR = fourbrine_2_skin::BS_W_TR;
  static constexpr int BS_H_TR = fourbrine_2_skin::BS_H_TR;
  static constexpr int BS_W_MAIN = fourbrine_2_skin::BS_W_MAIN;
  static constexpr int BS_H_MAIN = fourbrine_2_skin::BS_H_MAIN;
  static constexpr int CG_W_TEMPO = fourbrine_2_skin::CG_W_TEMPO;
  static constexpr int CG_H_TEMPO = fourbrine_2_skin::CG_H_TEMPO;
  static constexpr int CG_W_EXPERT = fourbrine_2_skin::CG_W_EXPERT;
  static constexpr int CG_H_EXPERT = fourbrine_2_skin::CG_H_EXPERT;
  static constexpr int CG_W_PRESETS = fourbrine_2_skin::CG_W_PRESETS;
  static constexpr int CG_H_PRESETS = fourbrine_2_skin::CG_H_PRESETS;
  static constexpr int CG_W_EDIT = fourbrine_2_skin::CG_W_EDIT;
  static constexpr int CG_H_EDIT = fourbrine_2_skin::CG_H_EDIT;
  static constexpr int CG_W_LFO = fourbrine_2_skin::CG_W_LFO;
  static constexpr int CG_H_LFO = fourbrine_2_skin::CG_H_LFO;
  static constexpr int CG_W_PARAM_EF = fourbrine_2_skin::CG_W_PARAM_EF;
  static constexpr int CG_H_PARAM_EF = fourbrine_2_skin::CG_H_PARAM_EF;
  static constexpr int CG_W_PARAM_ADSR = fourbrine_2_skin::CG_W_PARAM_ADSR;
  static constexpr int CG_H_PARAM_ADSR = fourbrine_2_skin::CG_H_PARAM_ADSR;
  static constexpr int CG_W_BAND_OFFSET = fourbrine_2_skin::CG_W_BAND_OFFSET;
  static constexpr int CG_W_BAND = fourbrine_2_skin::CG_W_BAND;
  static constexpr int CG_H_BAND = fourbrine_2_skin::CG_H_BAND;
  static constexpr int CG_W_GLOBAL_OFFSET = fourbrine_2_skin::CG_W_GLOBAL_OFFSET;
  static constexpr int CG_W_GLOBAL = fourbrine_2_skin::CG_W_GLOBAL;
  static constexpr int CG_H_GLOBAL = fourbrine_2_skin::CG_H_GLOBAL;
  // Fonts: "font_03", "font_04". The texts the first edition writes in its hand font use the
  // default one here.
  static constexpr int DEFAULT_FONT = 0;
  static constexpr int BAR_LCD_FONT = 1;

  // The skin's table sizes.
  static constexpr int NBR_PIC = 333;
  static constexpr int NBR_FONTS = 2;
};
