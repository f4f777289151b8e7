#pragma once
// What the mix parts (GuiPaneMix.h) have in the standard edition alone: faders for the matrix,
// spread and balance, the positions, and the accessors of the controls.

#include <GuiPaneMixPart.h>

using GuiPaneMixLevelBundle = PaneFaderBundle;
#define FBT_MIX_MISC_MGRS

// GuiPaneMixOsc
#define FBT_MIX_OSC_EDITION_PUBLIC                                                    \
  static constexpr int ROW_1_X = 111, ROW_2_X = 157, ROW_DELTA_X = 7, LINE_1_Y = 188; \
  static constexpr int OSC_SPREAD_CTRL_X = 77, OSC_SPREAD_CTRL_Y = 60;                \
  static constexpr int OSC_BAL_CTRL_X = 77, OSC_BAL_CTRL_Y = 93;                      \
  static constexpr int SUB_AMT_CTRL_X = 33, SUB_AMT_CTRL_Y = 82;                      \
  /* Bus 1 to bands 1..4, then bus 2 to bands 1..4. */                                \
  direzi::Fader& use_mix_fader(int k) { return _mix_bundle_arr[k]._ctrl; }            \
  direzi::Fader& use_spread_fader() { return _spread_bundle._ctrl; }                  \
  direzi::Fader& use_bal_fader() { return _bal_bundle._ctrl; }                        \
  direzi::Knob& use_sub_amt_knob() { return _sub_amt_bundle._ctrl; }
#define FBT_MIX_OSC_EDITION_MGRS

// GuiPaneMixSub
#define FBT_MIX_SUB_EDITION_PUBLIC                                                                     \
  static constexpr int FADER_ROW_1_X = 66, FADER_ROW_2_X = 73, FADER_ROW_3_X = 80, FADER_ROW_4_X = 87; \
  static constexpr int FADER_LINE_1_Y = 188;                                                           \
  static constexpr int SUB_COARSE_CTRL_X = 27, SUB_COARSE_CTRL_Y = 28;                                 \
  static constexpr int SUB_FINE_CTRL_X = 56, SUB_FINE_CTRL_Y = 43;                                     \
  static constexpr int SUB_BRIGHT_CTRL_X = 23, SUB_BRIGHT_CTRL_Y = 104;                                \
  static constexpr int SUB_FLT_CTRL_X = 19, SUB_FLT_CTRL_Y = 59;                                       \
  direzi::Fader& use_mix_fader(int band) { return _mix_bundle_arr[band]._ctrl; }                       \
  direzi::Knob& use_coarse_knob() { return _coarse_bundle._ctrl; }                                     \
  direzi::Knob& use_fine_knob() { return _fine_bundle._ctrl; }                                         \
  direzi::Knob& use_bright_knob() { return _bright_bundle._ctrl; }                                     \
  direzi::Switch& use_flt_switch() { return _flt_bundle._ctrl; }

// GuiPaneMixNoise
#define FBT_MIX_NOISE_EDITION_PUBLIC                             \
  static constexpr int GAIN_X = 46, GAIN_Y = 176;                \
  static constexpr int COLOR_X = 23, COLOR_Y = 225;              \
  static constexpr int BAL_X = 144, BAL_Y = 71;                  \
  static constexpr int STEREO_X = 58, STEREO_Y = 138;            \
  direzi::Knob& use_gain_knob() { return _gain_bundle._ctrl; }   \
  direzi::Knob& use_color_knob() { return _color_bundle._ctrl; } \
  direzi::Fader& use_bal_fader() { return _bal_bundle._ctrl; }   \
  direzi::FlipFlop& use_stereo_ff() { return _stereo_bundle._ctrl; }
#define FBT_MIX_NOISE_EDITION_MGRS

// GuiPaneMixRm
#define FBT_MIX_RM_EDITION_PUBLIC                                                                      \
  static constexpr int FADER_ROW_1_X = 21, FADER_ROW_2_X = 28, FADER_ROW_3_X = 35, FADER_ROW_4_X = 42; \
  static constexpr int FADER_LINE_1_Y = 188;                                                           \
  direzi::Fader& use_mix_fader(int band) { return _mix_bundle_arr[band]._ctrl; }
