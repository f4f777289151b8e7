#pragma once
// What the effect pane's parts look like in this edition: their layout constants, the band's
// delay-time control (a fader), its output rail meter and the link LEDs of the bands and of the
// global part, which show whether delay times and cutoffs follow band 1.

#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <VuMeterListeners.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"

#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/VuMeter.h"

// The delay-link and cutoff-link LEDs of one part; display only, set with priority 2.
class GuiPaneEffectLinkLeds {
public:
  static constexpr int PRIORITY = 2;

  direzi::FlipFlop& use_delay_lnk_led() { return _delay_lnk_led; }
  direzi::FlipFlop& use_cutoff_lnk_led() { return _cutoff_lnk_led; }
  void show_delay_link(bool linked) { _delay_lnk_led.set_val_auto(linked ? 1.0 : 0.0, PRIORITY); }
  void show_freq_link(bool linked) { _cutoff_lnk_led.set_val_auto(linked ? 1.0 : 0.0, PRIORITY); }

protected:
  // The LEDs at their places in the group, display only.
  void place_link_leds(FbtGuiCtrlSetup& setup, direzi::CtrlGroupItem& group, int delay_x, int delay_y, int cutoff_x,
                       int cutoff_y) {
    place_led(setup, _delay_lnk_led, delay_x, delay_y, group);
    place_led(setup, _cutoff_lnk_led, cutoff_x, cutoff_y, group);
  }
  static void place_led(FbtGuiCtrlSetup& setup, direzi::FlipFlop& led, int x, int y, direzi::CtrlGroupItem& group) {
    setup.setup_ff_18(led);
    led.set_rel_coord(direzi::Coord2D(x, y));
    group.push_back(led);
  }

  direzi::FlipFlop _delay_lnk_led;
  direzi::FlipFlop _cutoff_lnk_led;
};

class GuiPaneEffectBandEdition : public GuiPaneEffectLinkLeds {
public:
  static constexpr int DELAY_CTRL_X = 50, DELAY_CTRL_Y = 21;
  static constexpr int CUTOFF_CTRL_X = 19, CUTOFF_CTRL_Y = 101;
  static constexpr int FATNESS_CTRL_X = 94, FATNESS_CTRL_Y = 101;
  static constexpr int RES_CTRL_X = 57, RES_CTRL_Y = 101;
  static constexpr int TYPE_CTRL_X = 7, TYPE_CTRL_Y = 39;
  static constexpr int SUB_TYPE_CTRL_X = 7, SUB_TYPE_CTRL_Y = 54;
  static constexpr int SLOPE_CTRL_X = 60, SLOPE_CTRL_Y = 54;
  static constexpr int FATNESS_TB_X = 79, FATNESS_TB_Y = 77;
  static constexpr int FATNESS_TB_W = 35, FATNESS_TB_H = 11;
  static constexpr long FATNESS_COLOR = 0x191610;
  // The label box's hit box is its frame; it has no pictures of its own.
  static constexpr int FATNESS_TB_BOX_L = 0, FATNESS_TB_BOX_T = 0, FATNESS_TB_BOX_R = FATNESS_TB_W,
                       FATNESS_TB_BOX_B = FATNESS_TB_H;
  static constexpr const char* FATNESS_TB_BKG_PIC_0 = nullptr;
  static constexpr const char* FATNESS_TB_MASK_PIC_0 = nullptr;
  static constexpr int DIST_GAIN_CTRL_X = 19, DIST_GAIN_CTRL_Y = 152;
  static constexpr int DIST_TYPE_CTRL_X = 57, DIST_TYPE_CTRL_Y = 152;
  static constexpr int DIST_DENS_CTRL_X = 94, DIST_DENS_CTRL_Y = 152;
  static constexpr int BAND_GAIN_CTRL_X = 94, BAND_GAIN_CTRL_Y = 203;
  static constexpr int BAND_PAN_CTRL_X = 57, BAND_PAN_CTRL_Y = 203;
  static constexpr int BAND_WETDRY_CTRL_X = 19, BAND_WETDRY_CTRL_Y = 203;
  static constexpr int VU_OUT_CTRL_X = 52, VU_OUT_CTRL_Y = 228;
  static constexpr int DELAY_LNK_X = 100, DELAY_LNK_Y = 24;
  static constexpr int CUTOFF_LNK_X = 9, CUTOFF_LNK_Y = 82;

  using DelayCtrl = direzi::Fader;

  direzi::VuMeterRail& use_vu_out() { return _vu_out; }
  VuMeterBandListener& use_vu_out_listener() { return _vu_out_listener; }

protected:
  void place_leds(FbtGuiCtrlSetup& setup, direzi::CtrlGroupItem& group) {
    place_link_leds(setup, group, DELAY_LNK_X, DELAY_LNK_Y, CUTOFF_LNK_X, CUTOFF_LNK_Y);
  }
  // The output rail, set up and placed; f attaches it with its listener and type (1 output).
  void setup_meters(FbtGuiCtrlSetup& setup, int) {
    setup.setup_vr_06(_vu_out);
    _vu_out.set_rel_coord(direzi::Coord2D(VU_OUT_CTRL_X, VU_OUT_CTRL_Y));
  }
  template <class F>
  void for_each_meter(F f) {
    f(_vu_out, _vu_out_listener, 1);
  }

  direzi::VuMeterRail _vu_out;
  VuMeterBandListener _vu_out_listener;
};

class GuiPaneEffectGlobEdition : public GuiPaneEffectLinkLeds {
public:
  static constexpr int DELAY_LNK_CTRL_X = 38, DELAY_LNK_CTRL_Y = 13;
  static constexpr int CUTOFF_LNK_CTRL_X = 12, CUTOFF_LNK_CTRL_Y = 55;
  static constexpr int CUTOFF_LNK_MODE_CTRL_X = 12, CUTOFF_LNK_MODE_CTRL_Y = 74;
  static constexpr int CUTOFF_LNK_VAL_CTRL_X = 72, CUTOFF_LNK_VAL_CTRL_Y = 69;
  static constexpr int DELAY_LNK_LED_X = 12, DELAY_LNK_LED_Y = 14;
  static constexpr int CUTOFF_LNK_LED_X = 12, CUTOFF_LNK_LED_Y = 34;

protected:
  void place_leds(FbtGuiCtrlSetup& setup, direzi::CtrlGroupItem& group) {
    place_link_leds(setup, group, DELAY_LNK_LED_X, DELAY_LNK_LED_Y, CUTOFF_LNK_LED_X, CUTOFF_LNK_LED_Y);
  }
};

class GuiPaneMixPathEdition {
public:
  static constexpr int SER_GLOBAL_CTRL_X = 48, SER_GLOBAL_CTRL_Y = 112;
  static constexpr int SER_12_CTRL_X = 20, SER_12_CTRL_Y = 112;
  static constexpr int SER_34_CTRL_X = 77, SER_34_CTRL_Y = 112;
  static constexpr int PATH_CTRL_X = 3, PATH_CTRL_Y = 136;
  // The groups of the routing flip-flops and of the path display, and their set-ups.
  static constexpr GuiPaneLayout::CgiType ROUTING_CGI = GuiPaneLayout::CgiType_EFFECT_GLOBAL;
  static constexpr GuiPaneLayout::CgiType PATH_CGI = GuiPaneLayout::CgiType_EFFECT_GLOBAL;
  static constexpr auto SER_GLOBAL_SETUP = &FbtGuiCtrlSetup::setup_ff_04;
  static constexpr auto SER_12_SETUP = &FbtGuiCtrlSetup::setup_ff_04;
  static constexpr auto SER_34_SETUP = &FbtGuiCtrlSetup::setup_ff_04;
  static constexpr auto PATH_SETUP = &FbtGuiCtrlSetup::setup_sw_38;
};

// The set-ups of the effect pane's controls, the offsets of the bands' filter types and the
// global part's group.
#define FBT_EFFECT_FILT_TYPE_OFFSETS {{0, 0}, {0, 0}, {0, 0}, {0, 0}}

struct GuiPaneEffectSetups {
  static constexpr GuiPaneLayout::CgiType GLOB_CGI = GuiPaneLayout::CgiType_EFFECT_GLOBAL;
  static void delay(FbtGuiCtrlSetup& s, direzi::Fader& c) { s.setup_fd_34(c); }
  static void cutoff(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_47(c); }
  static void res(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_47(c); }
  // Fatness, the distortion's knobs and the link value.
  static void small_knob(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_47(c); }
  // The band's gain, pan and wet/dry.
  static void band_knob(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_47(c); }
  static constexpr auto TYPE_SW = &FbtGuiCtrlSetup::setup_sw_34;
  static constexpr auto BQ_SUB_TYPE_SW = &FbtGuiCtrlSetup::setup_sw_36;
  static constexpr auto CB_SUB_TYPE_SW = &FbtGuiCtrlSetup::setup_sw_37;
  static constexpr auto SLOPE_6122436_SW = &FbtGuiCtrlSetup::setup_sw_35_6122436;
  static constexpr auto SLOPE_122436_SW = &FbtGuiCtrlSetup::setup_sw_35_122436;
  static constexpr auto SLOPE_2P4P_SW = &FbtGuiCtrlSetup::setup_sw_41;
  static constexpr auto SLOPE_61218_SW = &FbtGuiCtrlSetup::setup_sw_40;
  static constexpr auto DELAY_LNK_FF = &FbtGuiCtrlSetup::setup_ff_04;
  static constexpr auto CUTOFF_LNK_FF = &FbtGuiCtrlSetup::setup_ff_04;
  static constexpr auto CUTOFF_LNK_MODE_FF = &FbtGuiCtrlSetup::setup_ff_04;
};
