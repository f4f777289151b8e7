#pragma once
// What the oscillator pane (GuiPaneOsc.h) has in the first edition alone: faders for the pitch and
// speed links, the loop flip-flop, LED meters for the synth buses and the bands, and the mix
// picture layer with its manager.

#include <GuiPaneMixPlMgr.h>

#include "direzi/Fader.h"
#include "direzi/PicLayer.h"
#include "direzi/VuMeter.h"

// GuiPaneOscItem: every offset of the block has a mirror manager.
using GuiPaneOscLinkCtrl = direzi::Fader;
#define FBT_OSC_ITEM_NBR_RC_MGR PARAM_STRIDE
#define FBT_OSC_ITEM_EDITION_PUBLIC     \
  static constexpr int NBR_BUNDLE = 12; \
  static constexpr long NAME_MAX_LEN = 30;
#define FBT_OSC_ITEM_EDITION_OFFSETS OFS_LOOP = 115,
#define FBT_OSC_ITEM_EDITION_PBK_MEMBERS \
  PbkModeMgr _pbk_mode_mgr;              \
  Bundle<direzi::FlipFlop> _sync_style;  \
  Bundle<direzi::FlipFlop> _loop;

// GuiPaneOscGlobal: LED meters for the synth buses and for the bands.
using GuiPaneOscMixMeter = direzi::VuMeterLed;
#define FBT_OSC_GLOBAL_EDITION_PUBLIC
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
