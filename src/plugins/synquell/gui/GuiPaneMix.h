#pragma once
// The mix parts of the oscillator pane: the bus-to-band matrix rows of the two oscillators, the
// sub oscillator and the ring modulator (each matrix knob drives the opacity of its cell's
// picture), with the oscillator spread, balance and sub gain, the sub-oscillator tuning and
// brightness, and the noise.

#include <GuiPaneMixPart.h>
#include <GuiPaneMixPlMgr.h>
#include <GuiPaneOscPlMgr.h>

#include <vector>

class GuiPaneLayout;

namespace rezi {
class TimeUnit;
}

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

class GuiPaneMixOsc : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 8;
  static constexpr int GROUP_OFFSET_Y = 72;
  static constexpr int OSC_SPREAD_CTRL_X = 72, OSC_SPREAD_CTRL_Y = 168;
  static constexpr int OSC_BAL_CTRL_X = 114, OSC_BAL_CTRL_Y = 168;
  static constexpr int SUB_AMT_CTRL_X = 121, SUB_AMT_CTRL_Y = 126;
  static constexpr int PARAM_SPREAD = 362;
  static constexpr int PARAM_BAL = 376;
  static constexpr int PARAM_SUB_AMT = 277;
  static const int _ctrl_coord_arr[NBR_MIX][2];

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void change_time_unit(const rezi::TimeUnit& unit);

private:
  PaneKnobBundle _mix_bundle_arr[NBR_MIX];
  GuiPaneMixMiscMgr _mix_misc_mgr_arr[NBR_MIX];
  PaneKnobBundle _spread_bundle;
  PaneKnobBundle _bal_bundle;
  PaneKnobBundle _sub_amt_bundle;
  GuiPaneOscBalMgr _bal_mgr;
  GuiPaneOscSpreadMgr _spread_mgr;
  GuiPaneOscSubGainMgr _sub_gain_mgr;
};

class GuiPaneMixSub : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 4;
  static constexpr int SUB_COARSE_CTRL_X = 131, SUB_COARSE_CTRL_Y = 72;
  static constexpr int SUB_FINE_CTRL_X = 162, SUB_FINE_CTRL_Y = 104;
  static constexpr int SUB_BRIGHT_CTRL_X = 187, SUB_BRIGHT_CTRL_Y = 66;
  static constexpr int SUB_FLT_CTRL_X = 158, SUB_FLT_CTRL_Y = 19;
  static constexpr int PARAM_COARSE = 291;
  static constexpr int PARAM_FINE = 305;
  static constexpr int PARAM_BRIGHT = 263;
  static constexpr int PARAM_FLT = 262;
  static const int _mix_coord_arr[NBR_MIX][2];

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void change_time_unit(const rezi::TimeUnit& unit);
  // One notch per semitone from -36 to +36.
  void build_coarse_tune_notch_list();
  const std::vector<double>& get_coarse_notch_list() const { return _coarse_notch_list; }

private:
  PaneKnobBundle _mix_bundle_arr[NBR_MIX];
  GuiPaneMixMiscMgr _mix_misc_mgr_arr[NBR_MIX];
  PaneKnobBundle _coarse_bundle;
  PaneKnobBundle _fine_bundle;
  PaneKnobBundle _bright_bundle;
  PaneSwitchBundle _flt_bundle;
  std::vector<double> _coarse_notch_list;
};

class GuiPaneMixNoise : public GuiPaneMixPart {
public:
  static constexpr int GAIN_X = 185, GAIN_Y = 264;
  static constexpr int COLOR_X = 133, COLOR_Y = 273;
  static constexpr int BAL_X = 145, BAL_Y = 204;
  static constexpr int STEREO_X = 113, STEREO_Y = 241;
  static constexpr int PARAM_GAIN = 319;
  static constexpr int PARAM_COLOR = 333;
  static constexpr int PARAM_BAL = 347;
  static constexpr int PARAM_STEREO = 361;

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);

private:
  PaneKnobBundle _gain_bundle;
  PaneKnobBundle _color_bundle;
  PaneKnobBundle _bal_bundle;
  PaneFlipFlopBundle _stereo_bundle;
  GuiPaneOscNoiseBalMgr _noise_bal_mgr;
  GuiPaneOscNoiseGainMgr _noise_gain_mgr;
};

class GuiPaneMixRm : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 4;
  static const int _mix_coord_arr[NBR_MIX][2];

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void change_time_unit(const rezi::TimeUnit& unit);

private:
  PaneKnobBundle _mix_bundle_arr[NBR_MIX];
  GuiPaneMixMiscMgr _mix_misc_mgr_arr[NBR_MIX];
};
