#pragma once
// The second edition's main area: every control of the 40 parameters (the master panel's knobs
// and switches, the three split faders and the four band strips), the three threshold LEDs, the
// output peak diode and the band needle meters. Shows only the band strips that the split
// frequencies leave in use. Main thread only.

#include <BandSpltListener.h>
#include <EditorListeners.h>
#include <GuiPart.h>
#include <RcMgr.h>
#include <VuMeterListener.h>

#include "basic/SharedPtr.h"
#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/VuMeter.h"
#include "rezi/ListenerBase.h"
#include "rezi/NumParamMgrInterface.h"

#include <vector>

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
    NBR_BAND_VISIBLE = 7,
    NBR_NOTCHES = 13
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

  // For the tests.
  direzi::ControlInterface& use_ctrl(int index);
  direzi::FlipFlop& use_led(int led) { return _led[led]; }
  direzi::Diode& use_peak() { return _peak; }
  PeakListener& use_peak_listener() { return _peak_listener; }
  direzi::VuMeterNeedle& use_meter(int band) { return _meter[band]; }
  VuMeterListener& use_meter_listener(int band) { return _meter_listener[band]; }
  std::vector<double>& use_notch_list(int band) { return _notch_list[band]; }
  rezi::NumParamMgrInterface& use_mgr(int index) { return *_mgr[index].get(); }
  BandSpltListener& use_split_listener(int split) { return *_split_listener[split]; }
  RcMgr& use_rc_mgr(int band_param) { return _rc_mgr[band_param]; }
  // Fills the four notch lists again (13 positions each, whatever they held).
  void generate_notch_list();

private:
  void setup_kn_26(direzi::Knob& knob) const;
  void setup_fader_09(direzi::Fader& fader) const;
  void setup_flip_flop_04(direzi::FlipFlop& ff) const;
  void setup_flip_flop_16(direzi::FlipFlop& ff) const;
  void setup_flip_flop_17(direzi::FlipFlop& ff) const;
  void setup_flip_flop_18(direzi::FlipFlop& ff) const;
  void setup_diode_01(direzi::Diode& diode) const;
  void setup_vn_01_04(direzi::VuMeterNeedle& needle, int n) const;
  // The band's visible controls in the order show_band pushes them.
  void band_ctrls(int band, direzi::ControlInterface** arr);
  void bind(int index, direzi::ControlInterface& ctrl);
  void bind_global();

  basic::SharedPtr<rezi::NumParamMgrInterface> _mgr[NBR_PARAM];
  basic::SharedPtr<rezi::NumValListenerInterface> _listener[NBR_PARAM];
  BandSpltListener* _split_listener[NBR_SPLITS] = {};

  direzi::FlipFlop _stereo_boost;
  direzi::FlipFlop _oversampling;
  direzi::Knob _tone_freq;
  direzi::Knob _tone_shape;
  direzi::Knob _stereo_phase;
  direzi::Knob _fdbk_amnt;
  direzi::Knob _fdbk_freq;
  direzi::Knob _master_vol;
  direzi::FlipFlop _led[3];
  DiodeListener _led_listener[3];
  direzi::Diode _peak;
  PeakListener _peak_listener;
  direzi::FlipFlop _reserved;
  direzi::Fader _split[NBR_SPLITS];
  direzi::Knob _character[NBR_BANDS];
  direzi::Knob _intensity[NBR_BANDS];
  direzi::Knob _dist_amnt[NBR_BANDS];
  direzi::Knob _dist_type[NBR_BANDS];
  std::vector<double> _notch_list[NBR_BANDS];
  direzi::Knob _volume[NBR_BANDS];
  direzi::VuMeterNeedle _meter[NBR_BANDS];
  VuMeterListener _meter_listener[NBR_BANDS];
  direzi::FlipFlop _solo[NBR_BANDS];
  direzi::FlipFlop _band_reserved[NBR_BANDS];
  bool _band_shown[NBR_BANDS] = {false, false, false, false};
  RcMgr _rc_mgr[NBR_BANDS * BAND_STRIDE];
};
