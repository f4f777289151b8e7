#pragma once
// What the effect pane's parts look like in this edition: their layout constants, the band's
// delay-time control (a knob) and its two meters (output needle, input LEDs). This edition has
// no link LEDs: the link notices only grey the bands' knobs.

#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <VuMeterListeners.h>

#include "direzi/Knob.h"
#include "direzi/VuMeter.h"

// No LEDs to show the links on.
class GuiPaneEffectLinkLeds {
public:
  void show_delay_link(bool) {}
  void show_freq_link(bool) {}

protected:
  void place_leds(FbtGuiCtrlSetup&, direzi::CtrlGroupItem&) {}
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
  // The output needle of the band's own design and the input LEDs, set up and placed; f attaches
  // each meter with its listener and type (0 input, 1 output).
  void setup_meters(FbtGuiCtrlSetup& setup, int band_index) {
    switch (band_index) {
      case 0: setup.setup_vn_11(_vu_out); break;
      case 1: setup.setup_vn_12(_vu_out); break;
      case 2: setup.setup_vn_13(_vu_out); break;
      default: setup.setup_vn_14(_vu_out); break;
    }
    _vu_out.set_rel_coord(direzi::Coord2D(VU_OUT_CTRL_X, VU_OUT_CTRL_Y - (band_index == 0 ? 1 : 0)));
    setup.setup_vl_band_fp(_vu_in, band_index);
    _vu_in.set_rel_coord(direzi::Coord2D(VU_IN_CTRL_X, VU_IN_CTRL_Y));
  }
  template <class F>
  void for_each_meter(F f) {
    f(_vu_out, _vu_out_listener, 1);
    f(_vu_in, _vu_in_listener, 0);
  }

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
  // The groups of the routing flip-flops and of the path display, and their set-ups.
  static constexpr GuiPaneLayout::CgiType ROUTING_CGI = GuiPaneLayout::CgiType_EFFECT_BAND_3;
  static constexpr GuiPaneLayout::CgiType PATH_CGI = GuiPaneLayout::CgiType_EFFECT_BAND_1;
  static constexpr auto SER_GLOBAL_SETUP = &FbtGuiCtrlSetup::setup_ff_81;
  static constexpr auto SER_12_SETUP = &FbtGuiCtrlSetup::setup_ff_79;
  static constexpr auto SER_34_SETUP = &FbtGuiCtrlSetup::setup_ff_80;
  static constexpr auto PATH_SETUP = &FbtGuiCtrlSetup::setup_sw_49;
};

// The set-ups of the effect pane's controls, the offsets of the bands' filter types and the
// global part's group.
#define FBT_EFFECT_FILT_TYPE_OFFSETS {{0, -1}, {0, 0}, {-2, 0}, {-1, 0}}

struct GuiPaneEffectSetups {
  static constexpr GuiPaneLayout::CgiType GLOB_CGI = GuiPaneLayout::CgiType_EFFECT_BAND_3;
  static void delay(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_56(c, true); }
  static void cutoff(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_54(c); }
  static void res(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_57(c); }
  // Fatness, the distortion's knobs and the link value.
  static void small_knob(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_56(c, true); }
  // The band's gain, pan and wet/dry.
  static void band_knob(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_59(c); }
  static constexpr auto TYPE_SW = &FbtGuiCtrlSetup::setup_sw_54;
  static constexpr auto BQ_SUB_TYPE_SW = &FbtGuiCtrlSetup::setup_sw_55;
  static constexpr auto CB_SUB_TYPE_SW = &FbtGuiCtrlSetup::setup_sw_57;
  static constexpr auto SLOPE_6122436_SW = &FbtGuiCtrlSetup::setup_sw_56_6122436;
  static constexpr auto SLOPE_122436_SW = &FbtGuiCtrlSetup::setup_sw_56_122436;
  static constexpr auto SLOPE_2P4P_SW = &FbtGuiCtrlSetup::setup_sw_59;
  static constexpr auto SLOPE_61218_SW = &FbtGuiCtrlSetup::setup_sw_58;
  static constexpr auto DELAY_LNK_FF = &FbtGuiCtrlSetup::setup_ff_82;
  static constexpr auto CUTOFF_LNK_FF = &FbtGuiCtrlSetup::setup_ff_83;
  static constexpr auto CUTOFF_LNK_MODE_FF = &FbtGuiCtrlSetup::setup_ff_84;
};
