#pragma once
// The editor's main panel: every control of the 40 parameters (the global controls, the three
// split knobs and the four bands), the band level rails and pictograms. Shows only the bands
// that the split frequencies leave in use. Main thread only.

#include <BandSpltListener.h>
#include <GuiPart.h>
#include <PicListener.h>
#include <RcMgr.h>
#include <SpinListener.h>
#include <VuMeterListener.h>

#include "basic/SharedPtr.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "direzi/Spin.h"
#include "direzi/VuMeter.h"
#include "rezi/ListenerBase.h"
#include "rezi/NumParamMgrInterface.h"

class ClawmereGui;

class GuiMaster : public GuiPart {
public:
  enum {
    NBR_PARAM = 40,
    NBR_BANDS = 4,
    NBR_SPLITS = 3,
    BAND_BASE = 12,
    BAND_STRIDE = 7,
    SPLIT_BASE = 9,
    NBR_BAND_VISIBLE = 8
  };

  GuiMaster();
  ~GuiMaster() override;

  int init(ClawmereGui& gui);
  int build();
  // Re-applies the three split frequencies as user edits through their listeners.
  void open();
  void show_band(int band);
  void erase_band(int band);
  bool is_shown(int band) const;

  void setup_kn_13(direzi::Knob& knob) const;
  void setup_kn_25(direzi::Knob& knob) const;
  // Knobs of one frame turned by the value: "kn_14" ... "kn_24".
  void setup_kn_rotating(direzi::Knob& knob, const char* stem_0) const;
  void setup_fader_08(direzi::Fader& fader) const;
  void setup_fader_10(direzi::Fader& fader) const;
  void setup_flip_flop_13(direzi::FlipFlop& ff) const;
  void setup_flip_flop_14(direzi::FlipFlop& ff) const;
  void setup_flip_flop_15(direzi::FlipFlop& ff) const;
  void setup_spin_04(direzi::Spin& spin) const;
  void setup_picto_01(direzi::PicLayer& picto) const;
  void setup_vu_01(direzi::VuMeterRail& rail) const;

  // For the tests.
  direzi::ControlInterface& use_ctrl(int index);
  direzi::VuMeterRail& use_meter(int band) { return _meter[band]; }
  direzi::PicLayer& use_picto(int band) { return _picto[band]; }
  BandSpltListener& use_split_listener(int split) { return *_split_listener[split]; }
  RcMgr& use_rc_mgr(int band_param) { return _rc_mgr[band_param]; }
  SpinListener& use_spin_listener(int band) { return *_spin_listener[band]; }

private:
  // The band's visible controls in the order show_band pushes them.
  void band_ctrls(int band, direzi::ControlInterface** arr);
  void bind(int index, direzi::ControlInterface& ctrl);
  void bind_global();

  basic::SharedPtr<rezi::NumParamMgrInterface> _mgr[NBR_PARAM];
  basic::SharedPtr<rezi::NumValListenerInterface> _listener[NBR_PARAM];
  BandSpltListener* _split_listener[NBR_SPLITS] = {};
  PicListener* _pic_listener[NBR_BANDS][3] = {};
  SpinListener* _spin_listener[NBR_BANDS] = {};

  direzi::FlipFlop _stereo_boost;
  direzi::FlipFlop _oversampling;
  direzi::Knob _tone_freq;
  direzi::Knob _tone_shape;
  direzi::Knob _stereo_phase;
  direzi::Knob _fdbk_amnt;
  direzi::Knob _fdbk_freq;
  direzi::Fader _master_vol;
  direzi::FlipFlop _reserved;
  direzi::Knob _split[NBR_SPLITS];
  direzi::Knob _character[NBR_BANDS];
  direzi::Knob _intensity[NBR_BANDS];
  direzi::Knob _dist_amnt[NBR_BANDS];
  direzi::Spin _dist_type[NBR_BANDS];
  direzi::Fader _volume[NBR_BANDS];
  direzi::VuMeterRail _meter[NBR_BANDS];
  VuMeterListener _meter_listener[NBR_BANDS];
  direzi::PicLayer _picto[NBR_BANDS];
  // The covers of bands 1 to 3 while the splits leave them unused (element 0 stays empty).
  direzi::PicLayer _band_off[NBR_BANDS];
  direzi::FlipFlop _solo[NBR_BANDS];
  direzi::FlipFlop _band_reserved[NBR_BANDS];
  RcMgr _rc_mgr[NBR_BANDS * BAND_STRIDE];
  bool _band_shown[NBR_BANDS] = {false, false, false, false};
};
