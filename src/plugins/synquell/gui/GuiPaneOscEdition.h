#pragma once
// What the oscillator pane (GuiPaneOsc.h) has in the first edition alone: faders for the pitch and
// speed links, the loop flip-flop, LED meters for the synth buses and the bands, and the mix
// picture layer with its manager.

#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <GuiPaneMixPlMgr.h>

#include "direzi/Fader.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "direzi/VuMeter.h"

// GuiPaneOscItem: every offset of the block has a mirror manager.
using GuiPaneOscLinkCtrl = direzi::Fader;
#define FBT_OSC_ITEM_NBR_RC_MGR PARAM_STRIDE
#define FBT_OSC_ITEM_EDITION_PUBLIC                                                                  \
  static constexpr int NBR_BUNDLE = 12;                                                              \
  static constexpr long NAME_MAX_LEN = 30;                                                           \
  /* Positions in the item's group. */                                                               \
  static constexpr int OSC_SLAVE_COARSE_CTRL_X = 240, OSC_SLAVE_COARSE_CTRL_Y = 80;                  \
  static constexpr int OSC_SLAVE_FINE_CTRL_X = 272, OSC_SLAVE_FINE_CTRL_Y = 112;                     \
  static constexpr int OSC_MASTER_COARSE_CTRL_X = 161, OSC_MASTER_COARSE_CTRL_Y = 80;                \
  static constexpr int OSC_MASTER_FINE_CTRL_X = 192, OSC_MASTER_FINE_CTRL_Y = 112;                   \
  static constexpr int OSC_SYNC_SPEED_CTRL_X = 372, OSC_SYNC_SPEED_CTRL_Y = 64;                      \
  static constexpr int OSC_SYNC_POS_CTRL_X = 323, OSC_SYNC_POS_CTRL_Y = 64;                          \
  static constexpr int OSC_P2PBRT_LNK_CTRL_X = 319, OSC_P2PBRT_LNK_CTRL_Y = 20;                      \
  static constexpr int OSC_P2SPS_LNK_CTRL_X = 319, OSC_P2SPS_LNK_CTRL_Y = 32;                        \
  static constexpr int OSC_AUTO_GAIN_CTRL_X = 374, OSC_AUTO_GAIN_CTRL_Y = 26;                        \
  static constexpr int OSC_PBK_MODE_CTRL_X = 305, OSC_PBK_MODE_CTRL_Y = 97;                          \
  static constexpr int OSC_SYNC_TYPE_CTRL_X = 305, OSC_SYNC_TYPE_CTRL_Y = 112;                       \
  static constexpr int OSC_SAMPLE_CTRL_X = 67, OSC_SAMPLE_CTRL_Y = 134, OSC_SAMPLE_CTRL_OFFSET_Y = 4; \
  static constexpr int OSC_SAMPLE_CTRL_W = 320, OSC_SAMPLE_CTRL_H = 12;                              \
  static constexpr int OSC_SAMPLE_TB_W = 210, OSC_SAMPLE_TB_H = 12;                                  \
  static constexpr long OSC_SAMPLE_TB_COLOR = 0x3E3E3E;                                              \
  static constexpr int OSC_SAMPLE_TB_FONT = 1;                                                       \
  static constexpr int OSC_SAMPLE_STATE_CTRL_X = 41, OSC_SAMPLE_STATE_CTRL_Y = 125;                  \
  static constexpr int OSC_SAMPLE_STATE_OFFSET_X = -7, OSC_SAMPLE_STATE_OFFSET_Y = 13;
#define FBT_OSC_ITEM_EDITION_OFFSETS OFS_LOOP = 115,
#define FBT_OSC_ITEM_EDITION_PBK_MEMBERS \
  PbkModeMgr _pbk_mode_mgr;              \
  Bundle<direzi::FlipFlop> _sync_style;  \
  Bundle<direzi::FlipFlop> _loop;

// The set-ups of the item's controls; the loop is bound to its parameter but not drawn.
struct GuiPaneOscItemSetups {
  static void coarse(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_54(c); }
  static void fine(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_56(c, true); }
  static void sync_speed(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_55(c); }
  static void sync_pos(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_57(c); }
  static void link(FbtGuiCtrlSetup& s, direzi::Fader& c) { s.setup_fd_38(c); }
  static void auto_gain(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_56(c, true); }
  static constexpr auto PBK_MODE = &FbtGuiCtrlSetup::setup_ff_77;
  static constexpr auto SYNC_STYLE = &FbtGuiCtrlSetup::setup_ff_78;
  static constexpr auto STATUS_LIGHT = &FbtGuiCtrlSetup::setup_pl_10;
};

// GuiPaneOscGlobal: LED meters for the synth buses and for the bands; the VCA knob in the VCA
// item, the filter's controls in the middle one.
using GuiPaneOscMixMeter = direzi::VuMeterLed;
#define FBT_OSC_GLOBAL_EDITION_PUBLIC                                        \
  static constexpr int OSC_VCA_GAIN_CTRL_X = 17, OSC_VCA_GAIN_CTRL_Y = 98;   \
  static constexpr int OSC_FLT_FREQ_CTRL_X = 214, OSC_FLT_FREQ_CTRL_Y = 136; \
  static constexpr int OSC_FLT_Q_CTRL_X = 214, OSC_FLT_Q_CTRL_Y = 200;       \
  static constexpr int OSC_FLT_TYPE_CTRL_X = 198, OSC_FLT_TYPE_CTRL_Y = 157; \
  /* Synth buses 0..3, in a column. */                                     \
  static constexpr int VU_SYNTH_BUS_CTRL_X_ARR[NBR_METER] = {2, 2, 2, 2};   \
  static constexpr int VU_SYNTH_BUS_CTRL_Y_ARR[NBR_METER] = {124, 176, 29, 250};

struct GuiPaneOscGlobalSetups {
  static constexpr GuiPaneLayout::CgiType VCA_CGI = GuiPaneLayout::CgiType_OSC_VCA;
  static constexpr GuiPaneLayout::CgiType FILTER_CGI = GuiPaneLayout::CgiType_OSC_MID;
  static void knob(FbtGuiCtrlSetup& s, direzi::Knob& c) { s.setup_kn_56(c, true); }
  static constexpr auto FILT_TYPE = &FbtGuiCtrlSetup::setup_sw_52;
  static constexpr GuiPaneLayout::CgiType MIX_METER_CGI = GuiPaneLayout::CgiType_OSC_VCA;
  static constexpr auto MIX_METER = &FbtGuiCtrlSetup::setup_vl_02;
};
#define FBT_OSC_GLOBAL_EDITION_MEMBERS           \
  direzi::VuMeterLed _band_meter_arr[NBR_METER]; \
  VuMeterBandListener _band_listener_arr[NBR_METER];

// GuiPaneOsc: the mix picture layer beside the oscillators'.
#define FBT_OSC_PANE_EDITION_PUBLIC                         \
  GuiPaneMixPlMgr& use_mix_pl_mgr() { return _mix_pl_mgr; } \
  direzi::PicLayer& use_mix_pic_layer() { return _mix_layer; }
#define FBT_OSC_PANE_EDITION_LAYERS \
  GuiPaneMixPlMgr _mix_pl_mgr;      \
  direzi::PicLayer _mix_layer;
