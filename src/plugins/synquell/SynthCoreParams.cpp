/*
 * Builds the synth's parameters, hands them to the plug-in and the voices, and restores their
 * defaults. init() drives the work in a fixed order: the oscillator parameters, the voice
 * parameters, then the voices, which receive pointers to the modulated parameters and the step
 * table. Modulated parameters live in members initialised from a shared pointer, while plain ones
 * are registered directly and kept as raw pointers. Each parameter is bound to a change flag,
 * either its own or one shared with related parameters.
 */
#include <cmath>
#include <typeinfo>

#include "rezi/HPInterfaces.h"
#include "rezi/MPCDspPart.h"
#include "rezi/PluginInternal.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/ParamOsc.h"
#include "synquell/ParamVoice.h"
#include "synquell/SynthCore.h"

namespace {

using ParamSPtr = FullFbtParamBase::ParamSPtr;

constexpr int MOD_ID_OFFSET = 100;
// Given to the oscillators' modulated parameters only; the voice parameters get no inertia time
// here.
constexpr float OSC_INERTIA_TIME = 0.05f;
constexpr double VCA_START = 0.25118864315095801;  // -12 dB
constexpr int POLYPHONY_START = 8;

// A new parameter object with its start value.
template <class P, class... Args>
P* make_param(ParamSPtr& sptr, double start_val, Args&&... args) {
  // sptr takes ownership; the returned raw pointer is for access only and stays valid only while a
  // copy of sptr lives.
  P* p = new P(std::forward<Args>(args)...);
  sptr = ParamSPtr(p);
  p->init(start_val, 0);
  return p;
}

// Each modulated parameter to polyphonic MIDI modulation.
template <class... P>
void set_poly_mode(P&... param) {
  (param.set_poly_mode(true), ...);
}

void set_plain_default(rezi::NormalizedParamInterface* p, double val) { p->set_val(val); }

}  // namespace

int SynthCore::init(rezi::ModChannel& mod_chn, rezi::HPDspMgrInterface& hp_mgr) {
  // Checked first, so that a plug-in of another type is refused before any parameter is created or
  // registered.
  if (dynamic_cast<FBTessalyDsp*>(&_plugin) == nullptr) return Err_NOT_INSTRUMENT;
  // Null when the plug-in has no such part, so code that uses _mpc_ptr has to test it.
  _mpc_ptr = dynamic_cast<rezi::MPCDspPart*>(&_plugin);

  init_osc_param(0, mod_chn);
  init_osc_param(1, mod_chn);
  init_voice_params(mod_chn);
  for (int osc = 0; osc < NBR_OSC; ++osc) {
    OscParam& op = _osc_param_arr[osc];
    // The parameters of one oscillator share a single wake, whereas each voice parameter below
    // gets its own.
    for (FullFbtParamBase* p : op._mod_arr) p->set_wake(&op._wake);
  }
  for (int k = 0; k < NBR_VOICE_MOD; ++k) _voice_mod_arr[k]->set_wake(&_voice_wake_arr[k]);
  build_steptable();

  FullFbtParamBase* osc_1_arr[NBR_OSC_MOD];
  FullFbtParamBase* osc_2_arr[NBR_OSC_MOD];
  for (int k = 0; k < NBR_OSC_MOD; ++k) {
    osc_1_arr[k] = _osc_param_arr[0]._mod_arr[k];
    osc_2_arr[k] = _osc_param_arr[1]._mod_arr[k];
  }
  for (Voice& v : _voice_arr) {
    v.init_phantom_params(_plugin, osc_1_arr, osc_2_arr, _voice_mod_arr);
    v.set_steptable(_steptable);
  }

  ParamSPtr sp_poly;
  _polyphony_ptr = make_param<ParamPolyphony>(sp_poly, POLYPHONY_START);
  // Registered with hp_mgr, not with _plugin as the other plain parameters are.
  hp_mgr.register_param(sp_poly);
  _polyphony_ptr->set_notified(&_polyphony_changed);

  _noise_gen.set_rough_level(1.0f);
  // Unlocks set_default_state(), which returns early until the parameter pointers it dereferences
  // exist.
  _init_flag = true;
  update_sample_freq();
  return 0;
}

void SynthCore::init_osc_param(int osc, rezi::ModChannel& mod_chn) {
  OscParam& op = _osc_param_arr[osc];
  // Slots 0 to 7 hold the modulated parameters and slots 8 to 11 the plain ones; the init calls
  // and the registration loop below rely on this split.
  ParamSPtr sp[12];
  make_param<ParamOscTranspCoarse>(sp[0], 0, osc, "Master");
  make_param<ParamOscTranspFine>(sp[1], 0, osc, "Master");
  make_param<ParamOscTranspCoarse>(sp[2], 0, osc, "Slave");
  make_param<ParamOscTranspFine>(sp[3], 0, osc, "Slave");
  make_param<ParamOscSyncPos>(sp[4], 0, osc);
  make_param<ParamOscSyncPosSpeed>(sp[5], 0, osc);
  make_param<ParamOscLinkP2Pr>(sp[6], 1, osc);
  make_param<ParamOscLinkP2Spsl>(sp[7], 1, osc);
  op._auto_gain_ptr = make_param<ParamOscAutoGain>(sp[8], 0, osc);
  op._sync_style_ptr = make_param<ParamOscSyncStyle>(sp[9], ParamOscSyncStyle::STEP, osc);
  op._pbk_mode_ptr = make_param<ParamOscPbkMode>(sp[10], ParamOscPbkMode::SYNC, osc);
  op._loop_ptr = make_param<ParamOscLoop>(sp[11], 1, osc);

  op._master_coarse.init(sp[0], _plugin, MOD_ID_OFFSET, mod_chn);
  op._master_fine.init(sp[1], _plugin, MOD_ID_OFFSET, mod_chn);
  op._slave_coarse.init(sp[2], _plugin, MOD_ID_OFFSET, mod_chn);
  op._slave_fine.init(sp[3], _plugin, MOD_ID_OFFSET, mod_chn);
  op._sync_pos.init(sp[4], _plugin, MOD_ID_OFFSET, mod_chn);
  op._sync_speed.init(sp[5], _plugin, MOD_ID_OFFSET, mod_chn);
  op._link_p2pr.init(sp[6], _plugin, MOD_ID_OFFSET, mod_chn);
  op._link_p2spsl.init(sp[7], _plugin, MOD_ID_OFFSET, mod_chn);
  for (int k = 8; k < 12; ++k) _plugin.register_param(sp[k], -1);

  // One flag per modulated parameter, so a change can be traced to its index k; the voice
  // parameters share flags by topic instead.
  for (int k = 0; k < NBR_OSC_MOD; ++k) op._mod_arr[k]->set_notified(&op._mod_flag_arr[k]);
  op._auto_gain_ptr->set_notified(&op._auto_gain_flag);
  op._sync_style_ptr->set_notified(&op._sync_style_flag);
  op._pbk_mode_ptr->set_notified(&op._pbk_mode_flag);
  op._loop_ptr->set_notified(&op._loop_flag);

  set_poly_mode(op._master_coarse, op._master_fine, op._slave_coarse, op._slave_fine, op._sync_pos, op._sync_speed,
                op._link_p2pr, op._link_p2spsl);
  for (FullFbtParamBase* p : op._mod_arr) p->set_inertia_time(OSC_INERTIA_TIME);
}

void SynthCore::init_voice_params(rezi::ModChannel& mod_chn) {
  ParamSPtr sp_ft, sp_cut, sp_reso, sp_sft, sp_sbr, sp_sg, sp_sc, sp_sf, sp_na, sp_nc, sp_nb, sp_ns, sp_spr, sp_bal,
      sp_vca, sp_porta, sp_pm;
  _filter_type_ptr = make_param<ParamFilterType>(sp_ft, ParamFilterType::LOW_PASS, "Voice Filter type");
  make_param<ParamFilterCutoff>(sp_cut, 1000, _freq_unit);
  make_param<ParamFilterReso>(sp_reso, 1);
  _sub_filter_type_ptr = make_param<ParamFilterType>(sp_sft, ParamFilterType::HIGH_PASS, "Osc Sub Brightness Type");
  make_param<ParamOscSubBrightness>(sp_sbr, 0);
  make_param<ParamOscSubGain>(sp_sg, 0);
  make_param<ParamOscSubTranspCoarse>(sp_sc, 0);
  make_param<ParamOscSubTranspFine>(sp_sf, 0);
  make_param<ParamNoiseAmount>(sp_na, 0);
  make_param<ParamNoiseColor>(sp_nc, 0);
  make_param<ParamNoiseBalance>(sp_nb, 0);
  _noise_stereo_ptr = make_param<ParamNoiseStereo>(sp_ns, 0);
  make_param<ParamOscSpread>(sp_spr, 0);
  make_param<ParamOscBal>(sp_bal, 0);
  make_param<ParamVoiceVol>(sp_vca, VCA_START);
  _porta_time_ptr = make_param<ParamPortaTime>(sp_porta, 0);
  _poly_mode_ptr = make_param<ParamPolyMode>(sp_pm, PolyMode_POLY);

  _plugin.register_param(sp_ft, -1);
  _cutoff.init(sp_cut, _plugin, MOD_ID_OFFSET, mod_chn);
  _reso.init(sp_reso, _plugin, MOD_ID_OFFSET, mod_chn);
  _plugin.register_param(sp_sft, -1);
  _sub_brightness.init(sp_sbr, _plugin, MOD_ID_OFFSET, mod_chn);
  _sub_gain.init(sp_sg, _plugin, MOD_ID_OFFSET, mod_chn);
  _sub_coarse.init(sp_sc, _plugin, MOD_ID_OFFSET, mod_chn);
  _sub_fine.init(sp_sf, _plugin, MOD_ID_OFFSET, mod_chn);
  _noise_amount.init(sp_na, _plugin, MOD_ID_OFFSET, mod_chn);
  _noise_color.init(sp_nc, _plugin, MOD_ID_OFFSET, mod_chn);
  _noise_bal.init(sp_nb, _plugin, MOD_ID_OFFSET, mod_chn);
  _plugin.register_param(sp_ns, -1);
  _spread.init(sp_spr, _plugin, MOD_ID_OFFSET, mod_chn);
  _balance.init(sp_bal, _plugin, MOD_ID_OFFSET, mod_chn);
  _vca.init(sp_vca, _plugin, MOD_ID_OFFSET, mod_chn);
  _plugin.register_param(sp_porta, -1);
  _plugin.register_param(sp_pm, -1);

  // Type, cutoff and resonance share one flag, so a raised _filter_flag says that the filter
  // changed, but not which of the three did.
  _filter_type_ptr->set_notified(&_filter_flag);
  _cutoff.set_notified(&_filter_flag);
  _reso.set_notified(&_filter_flag);
  _sub_filter_type_ptr->set_notified(&_sub_filter_flag);
  _sub_brightness.set_notified(&_sub_filter_flag);
  _sub_gain.set_notified(&_sub_filter_flag);
  _sub_coarse.set_notified(&_sub_pitch_flag);
  _sub_fine.set_notified(&_sub_pitch_flag);
  _noise_amount.set_notified(&_noise_flag);
  _noise_color.set_notified(&_noise_flag);
  _noise_bal.set_notified(&_noise_flag);
  _noise_stereo_ptr->set_notified(&_noise_flag);
  // _voice_flag covers spread, balance, volume, glide time and play mode, so code that takes it
  // has to look at all five.
  _spread.set_notified(&_voice_flag);
  _balance.set_notified(&_voice_flag);
  _vca.set_notified(&_voice_flag);
  _porta_time_ptr->set_notified(&_voice_flag);
  _poly_mode_ptr->set_notified(&_voice_flag);

  // A modulated voice parameter added above must be listed here too, or polyphonic modulation is
  // not switched on for it.
  set_poly_mode(_cutoff, _reso, _sub_brightness, _sub_gain, _sub_coarse, _sub_fine, _noise_amount, _noise_color,
                _noise_bal, _spread, _balance, _vca);
}

// Stores what must be added to an abrupt step of 16384 in the middle of the table to turn it into
// a half-cosine ramp from 0 to 16384. The first half rises from 0 towards 8192, then the value
// jumps to -8192 and climbs back towards 0. A quarter of the way in, the cosine is 0.7071, c is
// 0.35355 and the sample is trunc(0.14645 * 16384) = 2399; at three quarters it is -2399.
void SynthCore::build_steptable() {
  constexpr int len = StepTable::TABLE_LEN;
  for (int i = 0; i < len; ++i) {
    const double x = 3.14159265358979323846 * double(i) / double(len);
    const double c = 0.5 * std::cos(x);
    // The magnitude peaks at 8192, so the values fit a short; trunc cuts towards zero, which keeps
    // the two halves symmetric.
    const double v = ((i < len / 2) ? 0.5 - c : -0.5 - c) * 16384;
    _steptable.set_sample(i, short(std::trunc(v)));
  }
}

void SynthCore::set_default_state() {
  // Before init() the raw parameter pointers are not set up, so there is nothing to reset.
  if (!_init_flag) return;
  for (int osc = 0; osc < NBR_OSC; ++osc) {
    OscParam& op = _osc_param_arr[osc];
    for (FullFbtParamBase* p : op._mod_arr) p->set_default_state(0);
    set_plain_default(op._auto_gain_ptr, 0);
    set_plain_default(op._sync_style_ptr, ParamOscSyncStyle::STEP);
    set_plain_default(op._pbk_mode_ptr, ParamOscPbkMode::SYNC);
    set_plain_default(op._loop_ptr, 1);
  }
  set_plain_default(_filter_type_ptr, ParamFilterType::LOW_PASS);
  _cutoff.set_default_state(1000);
  _reso.set_default_state(1);
  set_plain_default(_sub_filter_type_ptr, ParamFilterType::HIGH_PASS);
  _sub_brightness.set_default_state(0);
  _sub_gain.set_default_state(0);
  _sub_coarse.set_default_state(0);
  _sub_fine.set_default_state(0);
  _spread.set_default_state(0);
  _balance.set_default_state(0);
  _noise_amount.set_default_state(0);
  _noise_color.set_default_state(0);
  _noise_bal.set_default_state(0);
  set_plain_default(_noise_stereo_ptr, 0);
  _vca.set_default_state(1);
  set_plain_default(_porta_time_ptr, 0);
  set_plain_default(_poly_mode_ptr, PolyMode_POLY);
  set_plain_default(_polyphony_ptr, POLYPHONY_START);
}
