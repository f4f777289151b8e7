#pragma once
// The effect page: every control of the sound (the global knobs and switches, the three split
// knobs, the 4 x 4 feedback matrix and the four band control sets with their type selectors
// and meters), the main display with its spectrum switches and overlays, the input-level LEDs
// and the output meter. Each control is bound to its parameter through a bundle; band,
// feedback and split controls also get a mirror manager. The page holds everything by value
// and allocates nothing itself but the type spins' notch list. GUI thread only.

#include <vector>

#include "basic/Array.h"
#include "direzi/FlipFlop.h"
#include "direzi/PicLayer.h"
#include "direzi/PictureLayer.h"
#include "direzi/PotInterp.h"
#include "direzi/PushButton.h"
#include "direzi/SideClick.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "direzi/VuMeterWrapper.h"
#include "grindace/gui/BandControls.h"
#include "grindace/gui/DistoTypeListener.h"
#include "grindace/gui/GrindacCtrl.h"
#include "grindace/gui/GuiPart.h"
#include "grindace/gui/GuiSetup.h"
#include "grindace/gui/MeterListeners.h"
#include "grindace/gui/RcMgr.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"
#include "rezi/NumParamMgrInterface.h"

class GrindaceDsp;
class GrindaceGui;

class GuiEffect : public GuiPart {
public:
  using KnobBundle = CtrlSelBundle<rezi::NumValListenerInterface, direzi::PotInterp, direzi::SideClick,
                                   rezi::NumParamMgrInterface>;
  using SplitBundle =
      CtrlSelBundle<BandSpltListener, direzi::PotInterp, direzi::SideClick, rezi::NumParamMgrInterface>;
  using SwitchBundle = rezi::CtrlBundle<direzi::FlipFlop, rezi::NumParamMgrInterface, rezi::NumValListenerInterface>;
  using SpinBundle = rezi::CtrlBundle<direzi::Spin, rezi::NumParamMgrInterface, DistoTypeListener>;

  static constexpr int NBR_BANDS = 4;
  static constexpr int NBR_SPLITS = 3;
  static constexpr int NBR_RESERVED = 4;
  static constexpr int FIRST_RESERVED = 9;
  static constexpr int FIRST_SPLIT = 13;
  static constexpr int FIRST_FDBK = 16;
  static constexpr int FDBK_STRIDE = 4;
  static constexpr int FIRST_BAND = 32;
  static constexpr int BAND_STRIDE = 17;
  static constexpr int SLOT_TYPE = 3;
  static constexpr int NBR_TYPES = 112;
  static constexpr int HP_SPEC_IN = 5;
  static constexpr int HP_SPEC_OUT = 6;
  // The input trim knob's drag height for the whole range, in pixels.
  static constexpr int TRIM_DRAG_HEIGHT = 512;

  // The control set of one band: its 17 parameter controls, its type widgets, its meters and
  // its limiter LED. It dims the bias and alteration knobs that the band's type does not use.
  class BandMgr : public DistoNotifiedInterface {
  public:
    BandMgr() = default;
    BandMgr(const BandMgr&) = delete;
    BandMgr& operator=(const BandMgr&) = delete;

    void notify_band_dist_type(int type) override;
    void update_display();
    int get_dist_type() const { return _dist_type; }

    KnobBundle _pot_shape;
    KnobBundle _pot_body;
    KnobBundle _pot_gain;
    SpinBundle _spin_type;
    KnobBundle _pot_bias;
    KnobBundle _pot_alt;
    KnobBundle _pot_gate_thr;
    KnobBundle _pot_gate_atk;
    KnobBundle _pot_gate_rls;
    KnobBundle _pot_gate_amount;
    KnobBundle _pot_pan;
    KnobBundle _pot_volume;
    KnobBundle _pot_band_mix;
    SwitchBundle _ff_mid_side;
    SwitchBundle _ff_solo;
    SwitchBundle _ff_mute;
    DistoAlphaMgr _alpha_mgr;
    KnobBundle _pot_reserved;
    direzi::PushButton _pb_type_menu;
    DistoTypeMListener _type_menu_listener;
    direzi::PicLayer _pl_type;
    direzi::TextBox _tb_type_name;
    direzi::PushButton _pb_family_arr[DistoTypeListener::NBR_FAMILIES];
    direzi::VuMeterWrapper _vu_level_wrapper;
    direzi::PotInterp _vu_level;
    ListenerVuMeter _listener_vu_level;
    direzi::VuMeterLed _vl_limit;
    ListenerVuLim _listener_vu_lim;
    direzi::VuMeterWrapper _vu_dyn_wrapper;
    direzi::PotInterp _vu_dyn;
    ListenerVuDyn _listener_vu_dyn;

    // The knob bundle of a slot other than the type and the three switches (3, 13, 14, 15).
    KnobBundle* use_knob(int slot);
    // The switch bundle of slot 13, 14 or 15.
    SwitchBundle* use_switch(int slot);

  private:
    int _dist_type = 0;
  };

  // A spectrum switch bound to a hidden parameter.
  class HpSpectrumBundle {
  public:
    direzi::FlipFlop _ff;
    ListenerFftDisplay _listener;
  };

  GuiEffect() = default;
  ~GuiEffect() override = default;
  GuiEffect(const GuiEffect&) = delete;
  GuiEffect& operator=(const GuiEffect&) = delete;

  // Binds every control; throws std::bad_cast when the GUI's DSP is not Grindace's.
  int init(GrindaceGui& gui);
  int build();
  void show();
  void hide();
  void restore();
  // Binds the trim LEDs to the input level and the spectrum displays to the main display again
  // (what restore unbinds).
  void bind_taps();

  void init_spectrum_ctrl(int hp_index, HpSpectrumBundle& bundle);
  void build_grindac_ctrl();
  void build_spectrum_ctrls();
  void build_notch_lists();

  // For tests.
  BandMgr& use_band_mgr(int band) { return _band_mgr_arr[band]; }
  RcMgr& use_rc_band(int i) { return _rc_band_arr[i]; }
  RcMgr& use_rc_fdbk(int i) { return _rc_fdbk_arr[i]; }
  RcMgrFreqSplit& use_rc_split(int k) { return _rc_split_arr[k]; }
  KnobBundle& use_fdbk(int band, int k) { return _pot_fdbk_arr[band][k]; }
  SplitBundle& use_split(int k) { return _pot_split_arr[k]; }
  KnobBundle& use_reserved(int k) { return _pot_reserved_arr[k]; }
  const std::vector<double>& use_notch_list() const { return _disto_type_notch_list; }
  GrindacCtrl& use_grindac_ctrl() { return _grindac_ctrl; }
  HpSpectrumBundle& use_spec(int out) { return out != 0 ? _spec_out : _spec_in; }
  direzi::VuMeterLed& use_trim_led(int k) { return _vl_trim_arr[k]; }
  direzi::PotInterp& use_vu_out() { return _vu_out; }

private:
  template <class B>
  void bind_global(B& bundle, int index);
  template <class B>
  void bind_band_slot(B& bundle, int band, int slot);
  void init_band(int band, GrindaceDsp& dsp);
  void build_band(int band);
  template <class C>
  void place_band(C& ctrl, GuiConstants::MiscCtrlBand where, int band);
  template <class C>
  void place_misc(C& ctrl, GuiConstants::MiscCtrl where, direzi::CtrlGroupItem& group);
  void build_meter(direzi::PotInterp& pot, direzi::VuMeterWrapper& wrapper, direzi::DefaultEventListener& listener,
                   GuiSetup::PotType type, const direzi::Coord2D& pos);

  SwitchBundle _ff_bypass;
  KnobBundle _pot_dry_wet;
  KnobBundle _pot_master_vol;
  KnobBundle _pot_input_trim;
  SwitchBundle _ff_stereo_link;
  KnobBundle _pot_tone_freq;
  KnobBundle _pot_tone_shape;
  KnobBundle _pot_pre_disto;
  KnobBundle _pot_reserved_arr[NBR_RESERVED];
  basic::Array<SplitBundle, NBR_SPLITS> _pot_split_arr;
  BandMgr _band_mgr_arr[NBR_BANDS];
  KnobBundle _pot_fdbk_arr[NBR_BANDS][FDBK_STRIDE];
  RcMgr _rc_band_arr[NBR_BANDS * BAND_STRIDE];
  RcMgr _rc_fdbk_arr[NBR_BANDS * FDBK_STRIDE];
  RcMgrFreqSplit _rc_split_arr[NBR_SPLITS];
  GrindacCtrl _grindac_ctrl;
  HpSpectrumBundle _spec_in;
  HpSpectrumBundle _spec_out;
  direzi::PictureAdd _main_reflect;
  direzi::PictureAdd _tempo_reflect;
  direzi::PictureAdd _tess_reflect;
  direzi::PicLayer _main_mask;
  direzi::VuMeterLed _vl_trim_arr[3];
  ListenerThreshold _listener_trim_arr[3];
  direzi::VuMeterWrapper _vu_out_wrapper;
  direzi::PotInterp _vu_out;
  ListenerVuMeter _listener_vu_out;
  std::vector<double> _disto_type_notch_list;
};
