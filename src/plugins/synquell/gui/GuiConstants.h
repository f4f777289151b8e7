#pragma once
// First-edition window geometry and editor constants. The standard edition keeps its own. The
// window and background sizes are the skin's own (the backgrounds are drawn to them).

#include "synquell/FbtSkinPos.h"

class GuiConstants {
public:
  static constexpr int W_TOTAL = FbtSkinPos::W_TOTAL;
  static constexpr int H_TOTAL = FbtSkinPos::H_TOTAL;

  // Background tree.
  static constexpr int BS_H_TOP = FbtSkinPos::BS_H_TOP;
  static constexpr int BS_H_BTM = FbtSkinPos::BS_H_BTM;
  static constexpr int BS_W_BTM_LEFT = FbtSkinPos::BS_W_BTM_LEFT;
  static constexpr int BS_W_BTM_RIGHT = FbtSkinPos::BS_W_BTM_RIGHT;

  // Control-group trees.
  static constexpr int CG_W_ROOT_LEFT = 117;
  static constexpr int CG_W_ROOT_RIGHT = 848;
  static constexpr int CG_H_KBD_LEFT = 30;
  static constexpr int CG_H_GLOBAL = 535;
  static constexpr int CG_H_KBD_RIGHT = 148;
  static constexpr int CG_H_PANEL = 417;
  static constexpr int CG_W_PARAM_EDIT = 585;
  static constexpr int CG_H_PARAM_EDIT = 103;
  static constexpr int CG_W_PARAM_MIDI = 263;
  static constexpr int CG_H_PARAM_MIDI = 103;
  static constexpr int CG_W_BROWSER_PANE = 848;
  static constexpr int CG_H_BROWSER_PANE = 417;
  static constexpr int CG_W_OSC_PANE = 848;
  static constexpr int CG_H_OSC_PANE = 314;
  static constexpr int CG_W_OSC_ITEM = 419;
  static constexpr int CG_H_OSC_ITEM = 156;
  static constexpr int CG_W_OSC_MID = 238;
  static constexpr int CG_H_OSC_MID = 314;
  static constexpr int CG_W_VCA_ITEM = 191;
  static constexpr int CG_H_VCA_ITEM = 314;
  static constexpr int CG_W_EFFECT_PANE = 848;
  static constexpr int CG_H_EFFECT_PANE = 314;
  static constexpr int CG_W_EFFECT_BAND_OFFSET = 27;
  static constexpr int CG_W_EFFECT_BAND = 383;
  static constexpr int CG_H_EFFECT_BAND = 152;
  static constexpr int CG_W_EFFECT_GLOBAL = 76;
  static constexpr int CG_H_EFFECT_GLOBAL = 314;

  // The pane shown first: the oscillators.
  static constexpr int _first_open_panel = 1;

  static constexpr const char* _expert_mode_key_name_0 = "expert_mode";
};
