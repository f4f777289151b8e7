/*
 * Supplies edition-specific pieces of the oscillator pane's classes as macros, type aliases and
 * set-up helpers. A macro does nothing here: its text becomes class members where it is expanded,
 * so names such as NBR_METER, Bundle or _expert_flag are looked up in that class and must be
 * visible there. The positions are read by the build code, which sets a control up, gives it its
 * coordinates and adds it to a group. The set-up structs record which set-up each control takes
 * and, for the global part, which group receives it.
 */
#pragma once
// What the oscillator pane (GuiPaneOsc.h) has in the standard edition alone: knobs for the pitch
// and speed links, rail meters for the synth buses, the positions of its controls, and the
// accessors of its mix parts and meters.

#include <FbtGuiCtrlSetup.h>
#include <GuiConstants.h>
#include <GuiPaneLayout.h>

#include "direzi/Knob.h"
#include "direzi/VuMeter.h"

// GuiPaneOscItem: parameters 1..115 of the block have a control (and a mirror manager each).
using GuiPaneOscLinkCtrl = direzi::Knob;
// Expands to a name, not a number, so it works only where the constant from
// FBT_OSC_ITEM_EDITION_PUBLIC is in scope.
#define FBT_OSC_ITEM_NBR_RC_MGR NBR_RC_MGR
// Comments inside this macro must be block comments: the backslashes join the lines, so a // would
// swallow everything after it. Each fine knob sits 29 right of and 13 below its coarse knob, for
// example 38 + 29 = 67 and 96 + 13 = 109 for the slave pair; move them together to keep that.
// GuiPaneOscItemSetups must be defined before the point of expansion.
#define FBT_OSC_ITEM_EDITION_PUBLIC                                                                  \
  static constexpr int NBR_RC_MGR = 115;                                                             \
  static constexpr long NAME_MAX_LEN = 27;                                                           \
  /* Positions in the item's group. */                                                               \
  static constexpr int OSC_SLAVE_COARSE_CTRL_X = 38, OSC_SLAVE_COARSE_CTRL_Y = 96;                   \
  static constexpr int OSC_SLAVE_FINE_CTRL_X = 67, OSC_SLAVE_FINE_CTRL_Y = 109;                      \
  static constexpr int OSC_MASTER_COARSE_CTRL_X = 38, OSC_MASTER_COARSE_CTRL_Y = 52;                 \
  static constexpr int OSC_MASTER_FINE_CTRL_X = 67, OSC_MASTER_FINE_CTRL_Y = 65;                     \
  static constexpr int OSC_SYNC_SPEED_CTRL_X = 163, OSC_SYNC_SPEED_CTRL_Y = 96;                      \
  static constexpr int OSC_SYNC_POS_CTRL_X = 109, OSC_SYNC_POS_CTRL_Y = 96;                          \
  static constexpr int OSC_P2PBRT_LNK_CTRL_X = 204, OSC_P2PBRT_LNK_CTRL_Y = 57;                      \
  static constexpr int OSC_P2SPS_LNK_CTRL_X = 204, OSC_P2SPS_LNK_CTRL_Y = 103;                       \
  static constexpr int OSC_AUTO_GAIN_CTRL_X = 235, OSC_AUTO_GAIN_CTRL_Y = 71;                        \
  static constexpr int OSC_PBK_MODE_CTRL_X = 118, OSC_PBK_MODE_CTRL_Y = 45;                          \
  static constexpr int OSC_SYNC_TYPE_CTRL_X = 168, OSC_SYNC_TYPE_CTRL_Y = 45;                        \
  static constexpr int OSC_SAMPLE_CTRL_X = 69, OSC_SAMPLE_CTRL_Y = 12, OSC_SAMPLE_CTRL_OFFSET_Y = 0; \
  static constexpr int OSC_SAMPLE_CTRL_W = 171, OSC_SAMPLE_CTRL_H = 12;                              \
  static constexpr int OSC_SAMPLE_TB_W = 210, OSC_SAMPLE_TB_H = 12;                                  \
  static constexpr long OSC_SAMPLE_TB_COLOR = 0x101808;                                              \
  static constexpr int OSC_SAMPLE_TB_FONT = GuiConstants::DEFAULT_FONT;                             \
  static constexpr int OSC_SAMPLE_STATE_CTRL_X = 244, OSC_SAMPLE_STATE_CTRL_Y = 17;                  \
  static constexpr int OSC_SAMPLE_STATE_OFFSET_X = 0, OSC_SAMPLE_STATE_OFFSET_Y = 0;                 \
  static constexpr int OSC_SAMPLE_NAME_MAX_LEN = int(NAME_MAX_LEN);                                  \
  static constexpr int COARSE_KNOB_HEIGHT = GuiPaneOscItemSetups::COARSE_KNOB_HEIGHT;                \
  bool get_ui_level_expert() const { return _expert_flag; }
#define FBT_OSC_ITEM_EDITION_OFFSETS
// The order matters as for any members: _sync_style is constructed before _pbk_mode_mgr and
// destroyed after it.
#define FBT_OSC_ITEM_EDITION_PBK_MEMBERS \
  Bundle<direzi::FlipFlop> _sync_style;  \
  PbkModeMgr _pbk_mode_mgr;

// The set-ups of the item's controls; the coarse knobs turn over a taller drag.
struct GuiPaneOscItemSetups {
  // The item's own COARSE_KNOB_HEIGHT is taken from this one, so the value is changed here.
  static constexpr int COARSE_KNOB_HEIGHT = 512;
  // The height follows the set-up, so that setup_kn_37() cannot replace it.
  static void coarse(FbtGuiCtrlSetup& s, direzi::Knob& c) {
    s.setup_kn_37(c, true);
    c.set_height(COARSE_KNOB_HEIGHT);
  }
  static void fine(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_48(c); }
  // The same set-up as the coarse knobs, without the taller height.
  static void sync_speed(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_37(c, true); }
  static void sync_pos(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_37(c, true); }
  static void link(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_47(c); }
  static void auto_gain(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_47(c); }
  // A pointer to a member function, called as (s.*PBK_MODE)(ctrl). The auto type can be deduced
  // only while setup_ff_04 has a single overload; the same holds for the other set-up pointers.
  // The knobs on setup_kn_37() use functions instead, because they also pass its flag.
  static constexpr auto PBK_MODE = &FbtGuiCtrlSetup::setup_ff_04;
  static constexpr auto SYNC_STYLE = &FbtGuiCtrlSetup::setup_ff_04;
  static constexpr auto STATUS_LIGHT = &FbtGuiCtrlSetup::setup_pl_02;
};

// GuiPaneOscGlobal: the four synth-bus meters are rails; the VCA and filter controls share the
// global item.
using GuiPaneOscMixMeter = direzi::VuMeterRail;
// The x table follows bus order, not screen order: from left to right the meters are buses 3, 2, 0
// and 1. Each stands 9 pixels left of its bus's first fader (111 - 102, 157 - 148, 66 - 57, 21 -
// 12), so a fader row and its meter have to move together. The bus accessors index their arrays
// unchecked; callers must pass 0 to NBR_METER - 1.
#define FBT_OSC_GLOBAL_EDITION_PUBLIC                                                       \
  static constexpr int OSC_VCA_GAIN_CTRL_X = 35, OSC_VCA_GAIN_CTRL_Y = 39;                  \
  static constexpr int OSC_FLT_FREQ_CTRL_X = 35, OSC_FLT_FREQ_CTRL_Y = 114;                 \
  static constexpr int OSC_FLT_Q_CTRL_X = 35, OSC_FLT_Q_CTRL_Y = 174;                       \
  static constexpr int OSC_FLT_TYPE_CTRL_X = 13, OSC_FLT_TYPE_CTRL_Y = 217;                 \
  /* Synth buses 0..3 (bus 1, bus 2, sub, ring modulation), each left of its mix faders. */ \
  static constexpr int VU_SYNTH_BUS_CTRL_X_ARR[NBR_METER] = {102, 148, 57, 12};             \
  static constexpr int VU_SYNTH_BUS_CTRL_Y_ARR[NBR_METER] = {217, 217, 217, 217};           \
  bool get_ui_level_expert() const { return _expert_flag; }                                 \
  direzi::Knob& use_vca_knob() { return _vca._ctrl; }                                       \
  direzi::VuMeterRail& use_bus_meter(int bus) { return _mix_meter_arr[bus]; }               \
  VuMeterMixListener& use_bus_listener(int bus) { return _mix_listener_arr[bus]; }
#define FBT_OSC_GLOBAL_EDITION_MEMBERS

// Group and set-up choices for the global controls, kept as compile-time constants, so no object
// of this type is needed.
struct GuiPaneOscGlobalSetups {
  static constexpr GuiPaneLayout::CgiType VCA_CGI = GuiPaneLayout::CgiType_OSC_GLOBAL;
  // The same group as VCA_CGI, so code that uses both names must not assume two distinct groups.
  static constexpr GuiPaneLayout::CgiType FILTER_CGI = GuiPaneLayout::CgiType_OSC_GLOBAL;
  static void knob(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_37(c, true); }
  static constexpr auto FILT_TYPE = &FbtGuiCtrlSetup::setup_sw_33;
  // The mix faders are placed in this group too, which is why meter and fader x values can be
  // compared directly.
  static constexpr GuiPaneLayout::CgiType MIX_METER_CGI = GuiPaneLayout::CgiType_MIX;
  static constexpr auto MIX_METER = &FbtGuiCtrlSetup::setup_vr_07;
};

// GuiPaneOsc: one picture layer, the oscillators'.
#define FBT_OSC_PANE_EDITION_PUBLIC                       \
  static constexpr int OSC_PL_X = 108, OSC_PL_Y = 97;     \
  GuiPaneMixNoise& use_mix_noise() { return _mix_noise; } \
  GuiPaneMixRm& use_mix_rm() { return _mix_rm; }          \
  GuiPaneMixSub& use_mix_sub() { return _mix_sub; }       \
  GuiPaneMixOsc& use_mix_osc() { return _mix_osc; }
#define FBT_OSC_PANE_EDITION_LAYERS
