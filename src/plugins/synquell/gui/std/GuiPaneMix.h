/*
 * Declares four classes that each own the control bundles of one part of the mix area and share
 * the base GuiPaneMixPart. init takes the window and build only the layout, so init comes first.
 * Three of them also accept a change of time unit; the noise part does not. The use_ accessors
 * hand out references to controls that live inside these objects, so the references last no longer
 * than their owner.
 */
#pragma once
// The mix parts of the oscillator pane: the bus-to-band matrix faders of the two oscillator
// buses, the sub oscillator and the ring modulator, the oscillator spread and balance faders
// (which drive the oscillator picture), the sub amount, the sub-oscillator tuning, brightness
// and filter, and the noise.

#include <GuiPaneMixPart.h>
#include <GuiPaneOscPlMgr.h>

#include <vector>

// A forward declaration is enough, as the layout is only passed by reference here.
class GuiPaneLayout;

namespace rezi {
class TimeUnit;
}

class GuiPaneMixOsc : public GuiPaneMixPart {
public:
  // Two buses times four bands, with the band running fastest: bus 2 to band 3 is index 4 + 2 = 6.
  static constexpr int NBR_MIX = 8;
  // Steps of 7 from 111 give 111, 118, 125 and 132, clear of the second bus's start at 157.
  static constexpr int ROW_1_X = 111, ROW_2_X = 157, ROW_DELTA_X = 7, LINE_1_Y = 188;
  static constexpr int OSC_SPREAD_CTRL_X = 77, OSC_SPREAD_CTRL_Y = 60;
  static constexpr int OSC_BAL_CTRL_X = 77, OSC_BAL_CTRL_Y = 93;
  static constexpr int SUB_AMT_CTRL_X = 33, SUB_AMT_CTRL_Y = 82;
  static constexpr int PARAM_SPREAD = 362;
  static constexpr int PARAM_BAL = 376;
  static constexpr int PARAM_SUB_AMT = 277;
  static const int _ctrl_coord_arr[NBR_MIX][2];

  int init(FBTessalyGui& gui);
  // Throws std::bad_cast when the window's pane manager is not its GuiPane.
  int build(GuiPaneLayout& layout);
  void change_time_unit(const rezi::TimeUnit& unit);

  // Bus 1 to bands 1..4, then bus 2 to bands 1..4.
  direzi::Fader& use_mix_fader(int k) { return _mix_bundle_arr[k]._ctrl; }
  direzi::Fader& use_spread_fader() { return _spread_bundle._ctrl; }
  direzi::Fader& use_bal_fader() { return _bal_bundle._ctrl; }
  direzi::Knob& use_sub_amt_knob() { return _sub_amt_bundle._ctrl; }

private:
  PaneFaderBundle _mix_bundle_arr[NBR_MIX];
  PaneFaderBundle _spread_bundle;
  PaneFaderBundle _bal_bundle;
  PaneKnobBundle _sub_amt_bundle;
  // The managers are declared after the fader bundles, so they are constructed after them and
  // destroyed before them.
  GuiPaneOscBalMgr _bal_mgr;
  GuiPaneOscSpreadMgr _spread_mgr;
};

class GuiPaneMixSub : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 4;
  // The same 7-pixel step and height as the bus faders, ending at 87, before the first bus starts
  // at 111.
  static constexpr int FADER_ROW_1_X = 66, FADER_ROW_2_X = 73, FADER_ROW_3_X = 80, FADER_ROW_4_X = 87;
  static constexpr int FADER_LINE_1_Y = 188;
  static constexpr int SUB_COARSE_CTRL_X = 27, SUB_COARSE_CTRL_Y = 28;
  static constexpr int SUB_FINE_CTRL_X = 56, SUB_FINE_CTRL_Y = 43;
  static constexpr int SUB_BRIGHT_CTRL_X = 23, SUB_BRIGHT_CTRL_Y = 104;
  static constexpr int SUB_FLT_CTRL_X = 19, SUB_FLT_CTRL_Y = 59;
  // Parameter numbers run on across the classes: the filter switch at 262 is followed by 263,
  // while brightness at 263 is followed by the sub amount at 277, 14 further on. A new number must
  // not collide with those of the other parts.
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
  // Returns the member itself, not a copy, so rebuilding the list changes what the caller sees and
  // can invalidate its iterators.
  const std::vector<double>& get_coarse_notch_list() const { return _coarse_notch_list; }

  // The band counts from 0 to 3 and is not checked.
  direzi::Fader& use_mix_fader(int band) { return _mix_bundle_arr[band]._ctrl; }
  direzi::Knob& use_coarse_knob() { return _coarse_bundle._ctrl; }
  direzi::Knob& use_fine_knob() { return _fine_bundle._ctrl; }
  direzi::Knob& use_bright_knob() { return _bright_bundle._ctrl; }
  direzi::Switch& use_flt_switch() { return _flt_bundle._ctrl; }

private:
  PaneFaderBundle _mix_bundle_arr[NBR_MIX];
  PaneKnobBundle _coarse_bundle;
  PaneKnobBundle _fine_bundle;
  PaneKnobBundle _bright_bundle;
  PaneSwitchBundle _flt_bundle;
  // Both ends count, so a full list has 36 + 1 + 36 = 73 entries; it starts out empty.
  std::vector<double> _coarse_notch_list;
};

class GuiPaneMixNoise : public GuiPaneMixPart {
public:
  static constexpr int GAIN_X = 46, GAIN_Y = 176;
  static constexpr int COLOR_X = 23, COLOR_Y = 225;
  // An x of 144 fits the 188-wide mix item but not the 81-wide noise item.
  static constexpr int BAL_X = 144, BAL_Y = 71;
  static constexpr int STEREO_X = 58, STEREO_Y = 138;
  static constexpr int PARAM_GAIN = 319;
  static constexpr int PARAM_COLOR = 333;
  static constexpr int PARAM_BAL = 347;
  static constexpr int PARAM_STEREO = 361;

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);

  direzi::Knob& use_gain_knob() { return _gain_bundle._ctrl; }
  direzi::Knob& use_color_knob() { return _color_bundle._ctrl; }
  direzi::Fader& use_bal_fader() { return _bal_bundle._ctrl; }
  direzi::FlipFlop& use_stereo_ff() { return _stereo_bundle._ctrl; }

private:
  PaneKnobBundle _gain_bundle;
  PaneKnobBundle _color_bundle;
  PaneFaderBundle _bal_bundle;
  PaneFlipFlopBundle _stereo_bundle;
};

class GuiPaneMixRm : public GuiPaneMixPart {
public:
  static constexpr int NBR_MIX = 4;
  // The leftmost fader block, again in steps of 7, ending at 42 before the sub oscillator's begins
  // at 66.
  static constexpr int FADER_ROW_1_X = 21, FADER_ROW_2_X = 28, FADER_ROW_3_X = 35, FADER_ROW_4_X = 42;
  static constexpr int FADER_LINE_1_Y = 188;
  static const int _mix_coord_arr[NBR_MIX][2];

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void change_time_unit(const rezi::TimeUnit& unit);

  // Takes a band from 0 to 3, unchecked, like the sub oscillator's accessor.
  direzi::Fader& use_mix_fader(int band) { return _mix_bundle_arr[band]._ctrl; }

private:
  PaneFaderBundle _mix_bundle_arr[NBR_MIX];
};
