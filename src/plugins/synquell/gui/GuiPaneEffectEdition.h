#pragma once
// What the effect pane's parts look like in this edition: their layout constants, the band's
// delay-time control (a knob) and its two meters (output needle, input LEDs). This edition has
// no link LEDs: the link notices only grey the bands' knobs.

#include <VuMeterListeners.h>

#include "direzi/Knob.h"
#include "direzi/VuMeter.h"

// No LEDs to show the links on.
class GuiPaneEffectLinkLeds {
public:
  void show_delay_link(bool) {}
  void show_freq_link(bool) {}
};

class GuiPaneEffectBandEdition : public GuiPaneEffectLinkLeds {
public:
  static constexpr int DELAY_CTRL_X = 15, DELAY_CTRL_Y = 91;
  static constexpr int CUTOFF_CTRL_X = 86, CUTOFF_CTRL_Y = 69;
  static constexpr int FATNESS_CTRL_X = 109, FATNESS_CTRL_Y = 100;
  static constexpr int RES_CTRL_X = 62, RES_CTRL_Y = 112;
  static constexpr int TYPE_CTRL_X = 130, TYPE_CTRL_Y = 12;
  static constexpr int SUB_TYPE_CTRL_X = 159, SUB_TYPE_CTRL_Y = 42;
  static constexpr int SLOPE_CTRL_X = 220, SLOPE_CTRL_Y = 42;
  static constexpr int FATNESS_TB_X = 88, FATNESS_TB_Y = 122;
  static constexpr int FATNESS_TB_W = 48, FATNESS_TB_H = 13;
  static constexpr long FATNESS_COLOR = 12632256;  // grey 192, 192, 192
  static constexpr int FATNESS_TB_BOX_L = -3, FATNESS_TB_BOX_T = -5, FATNESS_TB_BOX_R = 49, FATNESS_TB_BOX_B = 11;
  static constexpr const char* FATNESS_TB_BKG_PIC_0 = "tb_03_p";
  static constexpr const char* FATNESS_TB_MASK_PIC_0 = "tb_03_0";
  static constexpr int DIST_GAIN_CTRL_X = 241, DIST_GAIN_CTRL_Y = 132;
  static constexpr int DIST_TYPE_CTRL_X = 272, DIST_TYPE_CTRL_Y = 143;
  static constexpr int DIST_DENS_CTRL_X = 304, DIST_DENS_CTRL_Y = 129;
  static constexpr int BAND_GAIN_CTRL_X = 355, BAND_GAIN_CTRL_Y = 22;
  static constexpr int BAND_PAN_CTRL_X = 343, BAND_PAN_CTRL_Y = 63;
  static constexpr int BAND_WETDRY_CTRL_X = 323, BAND_WETDRY_CTRL_Y = 105;
  static constexpr int VU_OUT_CTRL_X = 269, VU_OUT_CTRL_Y = 114;
  static constexpr int VU_IN_CTRL_X = 0, VU_IN_CTRL_Y = 29;

  using DelayCtrl = direzi::Knob;

protected:
  direzi::VuMeterNeedle _vu_out;
  VuMeterBandListener _vu_out_listener;
  direzi::VuMeterLed _vu_in;
  VuMeterBandListener _vu_in_listener;
};

class GuiPaneEffectGlobEdition : public GuiPaneEffectLinkLeds {
public:
  static constexpr int DELAY_LNK_CTRL_X = 371, DELAY_LNK_CTRL_Y = 71;
  static constexpr int CUTOFF_LNK_CTRL_X = 380, CUTOFF_LNK_CTRL_Y = 105;
  static constexpr int CUTOFF_LNK_MODE_CTRL_X = 396, CUTOFF_LNK_MODE_CTRL_Y = 125;
  static constexpr int CUTOFF_LNK_VAL_CTRL_X = 378, CUTOFF_LNK_VAL_CTRL_Y = 141;
};

class GuiPaneMixPathEdition {
public:
  static constexpr int SER_GLOBAL_CTRL_X = 401, SER_GLOBAL_CTRL_Y = 28;
  static constexpr int SER_12_CTRL_X = 390, SER_12_CTRL_Y = 7;
  static constexpr int SER_34_CTRL_X = 425, SER_34_CTRL_Y = 6;
  static constexpr int PATH_CTRL_X = 388, PATH_CTRL_Y = 61;
};
