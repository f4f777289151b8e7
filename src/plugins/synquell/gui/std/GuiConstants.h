#pragma once
// Standard-edition window geometry: the window, the background tiles and the control groups of
// the layout trees. The background sizes are the skin's own (the backgrounds are drawn to them).
// Section layouts keep their own constants; only window-wide values belong here.

#include <FbtSkinPosStd.h>

class GuiConstants {
public:
  static constexpr int W_TOTAL = FbtSkinPosStd::W_TOTAL;
  static constexpr int H_TOTAL = FbtSkinPosStd::H_TOTAL;

  // Background tree: three bands, the top and bottom ones cut in two columns.
  static constexpr int BS_H_TOP = FbtSkinPosStd::BS_H_TOP;
  static constexpr int BS_H_MID = FbtSkinPosStd::BS_H_MID;
  static constexpr int BS_H_BTM = FbtSkinPosStd::BS_H_BTM;
  static constexpr int BS_W_TOP_LEFT = FbtSkinPosStd::BS_W_TOP_LEFT;
  static constexpr int BS_W_TOP_RIGHT = FbtSkinPosStd::BS_W_TOP_RIGHT;
  static constexpr int BS_H_LOGO = FbtSkinPosStd::BS_H_LOGO;
  static constexpr int BS_H_BLANK = FbtSkinPosStd::BS_H_BLANK;
  static constexpr int BS_W_BTM_LEFT = FbtSkinPosStd::BS_W_BTM_LEFT;
  static constexpr int BS_W_BTM_RIGHT = FbtSkinPosStd::BS_W_BTM_RIGHT;
  static constexpr int BS_H_MAIN_EDIT = FbtSkinPosStd::BS_H_MAIN_EDIT;
  static constexpr int BS_H_KBD = FbtSkinPosStd::BS_H_KBD;

  // Control-group trees.
  static constexpr int CG_H_ROOT_TOP = 109;
  static constexpr int CG_H_ROOT_BTM = 522;
  static constexpr int CG_W_INFO = 236;
  static constexpr int CG_W_TEMPO = 94;
  static constexpr int CG_W_CONFIG = 142;
  static constexpr int CG_W_MASTER = 135;
  static constexpr int CG_H_INFO = 109;
  static constexpr int CG_H_TEMPO = 109;
  static constexpr int CG_H_CONFIG = 109;
  static constexpr int CG_H_MASTER = 109;
  static constexpr int CG_W_PARAM_EDIT = 186;
  static constexpr int CG_W_PARAM_LFO = 134;
  static constexpr int CG_W_PARAM_ADSR = 146;
  static constexpr int CG_H_PARAM_EDIT = 117;
  static constexpr int CG_H_PARAM_LFO = 117;
  static constexpr int CG_H_PARAM_ADSR = 117;
  static constexpr int CG_W_PARAM_MIDI = 466;
  static constexpr int CG_H_PARAM_MIDI = 55;
  static constexpr int CG_W_TESSALY = 141;
  static constexpr int CG_H_TESSALY = 459;
  static constexpr int CG_W_KBD = 466;
  static constexpr int CG_H_KBD = 210;
  static constexpr int CG_W_OSC_PANE = 607;
  static constexpr int CG_H_OSC_PANE = 249;
  static constexpr int CG_W_OSC_ITEM = 254;
  static constexpr int CG_H_OSC_ITEM = 120;
  static constexpr int CG_W_NOISE_ITEM = 81;
  static constexpr int CG_W_MIX_ITEM = 188;
  static constexpr int CG_W_VCA_ITEM = 37;
  static constexpr int CG_W_EFFECT_PANE = 607;
  static constexpr int CG_H_EFFECT_PANE = 249;
  static constexpr int CG_W_EFFECT_BAND_OFFSET = 15;
  static constexpr int CG_W_EFFECT_BAND = 120;
  static constexpr int CG_H_EFFECT_BAND = 249;
  static constexpr int CG_W_EFFECT_GLOBAL = 112;
  static constexpr int CG_H_EFFECT_GLOBAL = 249;
  static constexpr int CG_W_BROWSER_PANE_L = 466;
  static constexpr int CG_H_BROWSER_PANE_L = 421;
  static constexpr int CG_W_BROWSER_PANE_R = 141;
  static constexpr int CG_H_BROWSER_PANE_R = 249;

  // Skin font numbers and the default text colour (0xRRGGBB).
  static constexpr int DEFAULT_FONT = 1;
  static constexpr int BROWSER_FONT = 1;
  static constexpr long DEFAULT_FONT_COLOR = 0x101808;

  // The pane shown first: the oscillators.
  static constexpr int _first_open_panel = 1;

  static constexpr const char* _expert_mode_key_name_0 = "expert_mode";
};
