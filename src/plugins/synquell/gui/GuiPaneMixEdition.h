#pragma once
// What the mix parts (GuiPaneMix.h) have in the first edition alone: knobs for the matrix,
// spread and balance, each matrix knob with the manager of its cell's picture, the sub gain and
// noise managers, and the positions.

#include <GuiPaneMixPart.h>
#include <GuiPaneMixPlMgr.h>

// Four matrix knobs of one bus in a staggered 2 x 2 grid.
struct GuiPaneMixGrid : GuiPaneMixParams {
  static constexpr int KNOB_DIST_X = 23;
  static constexpr int KNOB_DIST_Y = 24;
  static constexpr int KNOB_COL_2_OFFSET_Y = 6;

  static constexpr int knob_x(int x0, int band) { return x0 + KNOB_DIST_X * (band % 2); }
  static constexpr int knob_y(int y0, int band) {
    return y0 + KNOB_DIST_Y * (band / 2) + KNOB_COL_2_OFFSET_Y * (band % 2);
  }
};

using GuiPaneMixLevelBundle = PaneKnobBundle;
#define FBT_MIX_MISC_MGRS GuiPaneMixMiscMgr _mix_misc_mgr_arr[NBR_MIX];

// GuiPaneMixOsc
#define FBT_MIX_OSC_EDITION_PUBLIC                                      \
  static constexpr int GROUP_OFFSET_Y = 72;                             \
  static constexpr int OSC_SPREAD_CTRL_X = 72, OSC_SPREAD_CTRL_Y = 168; \
  static constexpr int OSC_BAL_CTRL_X = 114, OSC_BAL_CTRL_Y = 168;      \
  static constexpr int SUB_AMT_CTRL_X = 121, SUB_AMT_CTRL_Y = 126;
#define FBT_MIX_OSC_EDITION_MGRS GuiPaneOscSubGainMgr _sub_gain_mgr;

// GuiPaneMixSub
#define FBT_MIX_SUB_EDITION_PUBLIC                                      \
  static constexpr int SUB_COARSE_CTRL_X = 131, SUB_COARSE_CTRL_Y = 72; \
  static constexpr int SUB_FINE_CTRL_X = 162, SUB_FINE_CTRL_Y = 104;    \
  static constexpr int SUB_BRIGHT_CTRL_X = 187, SUB_BRIGHT_CTRL_Y = 66; \
  static constexpr int SUB_FLT_CTRL_X = 158, SUB_FLT_CTRL_Y = 19;

// GuiPaneMixNoise
#define FBT_MIX_NOISE_EDITION_PUBLIC                 \
  static constexpr int GAIN_X = 185, GAIN_Y = 264;   \
  static constexpr int COLOR_X = 133, COLOR_Y = 273; \
  static constexpr int BAL_X = 145, BAL_Y = 204;     \
  static constexpr int STEREO_X = 113, STEREO_Y = 241;
#define FBT_MIX_NOISE_EDITION_MGRS      \
  GuiPaneOscNoiseBalMgr _noise_bal_mgr; \
  GuiPaneOscNoiseGainMgr _noise_gain_mgr;

// GuiPaneMixRm
#define FBT_MIX_RM_EDITION_PUBLIC
