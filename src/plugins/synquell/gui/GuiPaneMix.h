#pragma once
// The mix parts of the oscillator pane: the bus-to-band matrix controls of the two oscillator
// buses, the sub oscillator and the ring modulator, the oscillator spread and balance (which drive
// the oscillator picture), the sub amount, the sub-oscillator tuning, brightness and filter, and
// the noise. The edition gives the matrix, spread and balance controls' kind, the positions and
// what it alone has (GuiPaneMixEdition.h).

#include <GuiPaneMixPart.h>
#include <GuiPaneMixEdition.h>
#include <GuiPaneOscPlMgr.h>

#include <vector>

class GuiPaneLayout;

namespace rezi {
class TimeUnit;
}

class GuiPaneMixOsc : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 8;
  FBT_MIX_OSC_EDITION_PUBLIC
  static constexpr int PARAM_SPREAD = 362;
  static constexpr int PARAM_BAL = 376;
  static constexpr int PARAM_SUB_AMT = 277;
  static const int _ctrl_coord_arr[NBR_MIX][2];

  int init(FBTessalyGui& gui);
  // The standard edition's throws std::bad_cast when the window's pane manager is not its GuiPane.
  int build(GuiPaneLayout& layout);
  void change_time_unit(const rezi::TimeUnit& unit);

private:
  GuiPaneMixLevelBundle _mix_bundle_arr[NBR_MIX];
  FBT_MIX_MISC_MGRS
  GuiPaneMixLevelBundle _spread_bundle;
  GuiPaneMixLevelBundle _bal_bundle;
  PaneKnobBundle _sub_amt_bundle;
  GuiPaneOscBalMgr _bal_mgr;
  GuiPaneOscSpreadMgr _spread_mgr;
  FBT_MIX_OSC_EDITION_MGRS
};

class GuiPaneMixSub : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 4;
  FBT_MIX_SUB_EDITION_PUBLIC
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
  GuiPaneMixLevelBundle _mix_bundle_arr[NBR_MIX];
  FBT_MIX_MISC_MGRS
  PaneKnobBundle _coarse_bundle;
  PaneKnobBundle _fine_bundle;
  PaneKnobBundle _bright_bundle;
  PaneSwitchBundle _flt_bundle;
  std::vector<double> _coarse_notch_list;
};

class GuiPaneMixNoise : public GuiPaneMixPart {
public:
  FBT_MIX_NOISE_EDITION_PUBLIC
  static constexpr int PARAM_GAIN = 319;
  static constexpr int PARAM_COLOR = 333;
  static constexpr int PARAM_BAL = 347;
  static constexpr int PARAM_STEREO = 361;

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);

private:
  PaneKnobBundle _gain_bundle;
  PaneKnobBundle _color_bundle;
  GuiPaneMixLevelBundle _bal_bundle;
  PaneFlipFlopBundle _stereo_bundle;
  FBT_MIX_NOISE_EDITION_MGRS
};

class GuiPaneMixRm : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 4;
  FBT_MIX_RM_EDITION_PUBLIC
  static const int _mix_coord_arr[NBR_MIX][2];

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void change_time_unit(const rezi::TimeUnit& unit);

private:
  GuiPaneMixLevelBundle _mix_bundle_arr[NBR_MIX];
  FBT_MIX_MISC_MGRS
};
