#include "synquell/SynthCore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <thread>

#include "basic/fnc.h"
#include "dsp/OnePole.h"
#include "rezi/MidiGuiKbdMgrInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "synquell/CpuOpt.h"
#include "synquell/SynthFlags.h"

namespace {

constexpr int ROW_BUS_1 = 3;
constexpr int ROW_NOISE = 7;

// Current value of a plain parameter, rounded halves upward.
int round_param(const rezi::NormalizedParamInterface* p) {
  return basic::round_int(p->get_mod_val(-1));
}

}  // namespace

const float SynthCore::DOWNSAMPLER_COEF_ARR[8] = {0.0465053543f, 0.170184255f, 0.334187388f, 0.501777649f,
                                                  0.650221646f,  0.772369027f, 0.871810198f, 0.957973897f};

SynthCore::OscParam::OscParam()
    : _mod_arr{&_master_coarse, &_master_fine, &_slave_coarse, &_slave_fine,
               &_sync_pos,      &_sync_speed,  &_link_p2pr,    &_link_p2spsl} {
  for (rezi::NotificationFlagCascade& f : _mod_flag_arr) f.set_notified(&_mod_group_flag);
  for (rezi::NotificationFlagCascade* f : {&_auto_gain_flag, &_loop_flag, &_sync_style_flag, &_pbk_mode_flag}) {
    f->set_notified(&_plain_group_flag);
  }
  _mod_group_flag.set_notified(&_changed_flag);
  _plain_group_flag.set_notified(&_changed_flag);
}

SynthCore::SynthCore(rezi::PluginInternal& plugin, rezi::FreqUnit& freq_unit, BusArr& bus_arr)
    : _plugin(plugin),
      _freq_unit(freq_unit),
      _bus_arr(bus_arr),
      _voice_alloc(NBR_VOICES),
      _voice_mod_arr{&_cutoff, &_reso, &_sub_brightness, &_sub_gain, &_sub_coarse, &_sub_fine,
                     &_noise_amount, &_noise_color, &_noise_bal, &_spread, &_balance, &_vca},
      _voice_mixer(plugin, bus_arr) {
  _voice_alloc.set_algo(_voice_alloc_algo);
  _voice_alloc.set_polyphony(NBR_VOICES);
  for (int v = 0; v < NBR_VOICES; ++v) {
    _voice_arr[v].set_core(*this, v);
    _voice_alloc.set_voice(v, _voice_arr[v]);
  }
  for (SynthGroup& g : _group_arr) {
    g.set_core(*this);
    g.set_polyphony(NBR_VOICES);
  }
  for (Voice& v : _voice_arr) v.set_buffers(bus_arr, *this);
  for (auto& d : _downsampler_arr) d.set_coefs(DOWNSAMPLER_COEF_ARR);
  for (rezi::NotificationFlagCascade* f : {&_filter_flag, &_sub_filter_flag, &_sub_pitch_flag, &_noise_flag, &_voice_flag}) {
    f->set_notified(&_core_changed);
  }
}

void SynthCore::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_sample_freq();
}

void SynthCore::update_sample_freq() {
  const float fs = float(get_ovrspl()) * _sample_freq;
  for (Voice& v : _voice_arr) v.set_sample_freq(fs);
  _voice_mixer.set_sample_freq(fs);
  _voice_settings_stale = true;
  if (!_init_flag) return;
  for (int osc = 0; osc < NBR_OSC; ++osc) {
    for (FullFbtParamBase* p : _osc_param_arr[osc]._mod_arr) p->set_sample_freq(fs);
  }
  for (FullFbtParamBase* p : _voice_mod_arr) p->set_sample_freq(fs);
}

void SynthCore::set_ovrspl(int ovrspl) {
  _ovrspl.store((ovrspl == 2) ? 2 : 1, std::memory_order_relaxed);
  update_sample_freq();
  clear_buffers();
}

void SynthCore::clear_buffers() {
  for (Voice& v : _voice_arr) {
    v.deactivate();
    // A voice that played nothing since its last clear is clear already: clearing the 32 voices'
    // oscillators and modulation again would cost a reset many ordinary blocks.
    if (_voice_settings_stale || !v.is_clear()) v.clear_buffers();
  }
  if (_init_flag) {
    for (int osc = 0; osc < NBR_OSC; ++osc) {
      for (FullFbtParamBase* p : _osc_param_arr[osc]._mod_arr) p->clear_buffers(_voice_settings_stale);
    }
    for (FullFbtParamBase* p : _voice_mod_arr) p->clear_buffers(_voice_settings_stale);
    _voice_settings_stale = false;
  }
  for (auto& d : _downsampler_arr) d.clear_buffers();
}

bool SynthCore::is_using_sub() const {
  if (_sub_used_by_mixer.load(std::memory_order_relaxed)) return true;
  if (!_init_flag) return false;
  return _sub_gain.use_main_param().get_mod_val(-1) > 0.0010000000474974513 || _sub_gain.is_mod_active();
}

void SynthCore::do_prepare_noise_buf(int chn, long nbr_spl) {
  if (chn < 0 || chn > 1 || _noise_ready_arr[chn]) return;
  _noise_gen.process_block(&_bus_arr[ROW_NOISE + chn][0], nbr_spl);
  _noise_ready_arr[chn] = true;
}

bool SynthCore::set_sample_data(int osc, const SplData& data, float sample_freq) {
  if (osc < 0 || osc >= NBR_OSC) return false;
  bool ok = true;
  for (Voice& v : _voice_arr) ok = v.set_sample_data(osc, data, sample_freq) && ok;
  return ok;
}

void SynthCore::remove_sample_data(int osc) {
  if (osc < 0 || osc >= NBR_OSC) return;
  for (Voice& v : _voice_arr) v.remove_sample_data(osc);
}

void SynthCore::set_gui_kbd_mgr(rezi::MidiGuiKbdMgrInterface* mgr_ptr) {
  _gui_kbd_mgr_ptr.store(mgr_ptr, std::memory_order_seq_cst);
  while (_gui_kbd_in_use.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
}

// Propagation to the voices in use

void SynthCore::update_voice_lfo(Voice::Category cat, int index) {
  for_each_voice_in_use([&](Voice& v) { v.update_lfo(cat, index); });
}

void SynthCore::update_voice_env(Voice::Category cat, int index) {
  for_each_voice_in_use([&](Voice& v) { v.update_env(cat, index); });
}

void SynthCore::update_auto_gain(int osc) {
  const double g = _osc_param_arr[osc]._auto_gain_ptr->get_mod_val(-1);
  for_each_voice_in_use([&](Voice& v) { v.set_autogain(osc, g); });
}

void SynthCore::update_sync_style(int osc) {
  const int mode = round_param(_osc_param_arr[osc]._sync_style_ptr);
  for_each_voice_in_use([&](Voice& v) { v.set_sync_style(osc, mode); });
}

void SynthCore::update_pbk_mode(int osc) {
  const int mode = round_param(_osc_param_arr[osc]._pbk_mode_ptr);
  for_each_voice_in_use([&](Voice& v) { v.set_playback_mode(osc, mode); });
}

void SynthCore::update_loop(int osc) {
  const bool on = round_param(_osc_param_arr[osc]._loop_ptr) != 0;
  for_each_voice_in_use([&](Voice& v) { v.set_loop(osc, on); });
}

void SynthCore::update_filter_type(bool force_flag) {
  const int t = round_param(_filter_type_ptr);
  if (force_flag || t != _filter_type) for_each_voice_in_use([&](Voice& v) { v.set_filter_type(t); });
  _filter_type = t;
}

void SynthCore::update_sub_filter_type(bool force_flag) {
  const int t = round_param(_sub_filter_type_ptr);
  if (force_flag || t != _sub_osc_filter_type) for_each_voice_in_use([&](Voice& v) { v.set_sub_filter_type(t); });
  _sub_osc_filter_type = t;
}

void SynthCore::update_noise_stereo(bool force_flag) {
  const bool s = (round_param(_noise_stereo_ptr) == 1);
  if (force_flag || s != _noise_stereo) for_each_voice_in_use([&](Voice& v) { v.set_noise_stereo(s); });
  _noise_stereo = s;
}

void SynthCore::update_porta_time() {
  const double t = _porta_time_ptr->get_mod_val(-1);
  _porta_time = (std::isfinite(t) && t > 0) ? float(t) : 0.0f;
}

// Tick and block

void SynthCore::take_osc_mod_changes(int osc) {
  OscParam& op = _osc_param_arr[osc];
  const Voice::Category cat = Voice::Category(osc);
  if (take_flag(op._changed_flag)) {
    if (take_flag(op._mod_group_flag)) {
      for (int k = 0; k < NBR_OSC_MOD; ++k) {
        if (op._mod_flag_arr[k]()) update_voice_settings(*op._mod_arr[k], cat, k);
      }
    }
  }
}

void SynthCore::take_osc_plain_changes(int osc) {
  OscParam& op = _osc_param_arr[osc];
  if (take_flag(op._plain_group_flag)) {
    if (take_flag(op._auto_gain_flag)) update_auto_gain(osc);
    if (take_flag(op._sync_style_flag)) update_sync_style(osc);
    if (take_flag(op._pbk_mode_flag)) update_pbk_mode(osc);
    if (take_flag(op._loop_flag)) update_loop(osc);
  }
}

void SynthCore::tick_osc_param(int osc, long nbr_spl) {
  OscParam& op = _osc_param_arr[osc];
  take_osc_mod_changes(osc);
  op._wake.tick_pass<NBR_OSC_MOD>([&](int k) { return op._mod_arr[k]->tick_woken(nbr_spl); });
  for (rezi::NotificationFlagCascade& f : op._mod_flag_arr) f.reset();
  take_osc_plain_changes(osc);
}

// The voices follow the base value themselves; only changed LFO or envelope settings are
// handed on. Re-reading unchanged envelope times would restart a running decay.
void SynthCore::update_voice_settings(const FullFbtParamBase& param, Voice::Category cat, int index) {
  if (param.is_lfo_changed()) update_voice_lfo(cat, index);
  if (param.is_adsr_changed()) update_voice_env(cat, index);
}

void SynthCore::visit_mod_group(std::initializer_list<int> index_list) {
  for (int k : index_list) update_voice_settings(*_voice_mod_arr[k], Voice::Category_VOICE, k);
}

void SynthCore::take_voice_changes() {
  if (take_flag(_core_changed)) {
    if (_filter_flag()) {
      update_filter_type(false);
      visit_mod_group({Voice::Phantom_CUTOFF, Voice::Phantom_RESO});
    }
    if (_sub_filter_flag()) {
      update_sub_filter_type(false);
      visit_mod_group({Voice::Phantom_SUB_BRIGHTNESS, Voice::Phantom_SUB_GAIN});
    }
    if (_sub_pitch_flag()) visit_mod_group({Voice::Phantom_SUB_COARSE, Voice::Phantom_SUB_FINE});
    if (_noise_flag()) {
      visit_mod_group({Voice::Phantom_NOISE_GAIN, Voice::Phantom_NOISE_COLOR, Voice::Phantom_NOISE_BAL});
      update_noise_stereo(false);
    }
    if (_voice_flag()) {
      visit_mod_group({Voice::Phantom_SPREAD, Voice::Phantom_BALANCE, Voice::Phantom_VCA});
      update_porta_time();
      update_poly_mode(false);
    }
  }
  // Taken at every tick, also when no other parameter changed with it.
  if (take_flag(_polyphony_changed)) update_polyphony();
}

// Changes that the next tick would hand to the voices are handed on before a note is placed:
// placed first, the note would start on settings its voice never had, or be ended by a new
// polyphony or polyphony mode (a new instance's first notes, a program and a note at the same
// frame).
void SynthCore::take_changes() {
  if (!_init_flag) return;
  for (int osc = 0; osc < NBR_OSC; ++osc) {
    take_osc_mod_changes(osc);
    take_osc_plain_changes(osc);
  }
  take_voice_changes();
}

void SynthCore::tick(long nbr_spl) {
  if (!_init_flag) return;
  tick_osc_param(0, nbr_spl);
  tick_osc_param(1, nbr_spl);
  take_voice_changes();
  for (int k = 0; k < NBR_VOICE_MOD; ++k) {
    _voice_wake_arr[k].tick_pass<1>([&](int) { return _voice_mod_arr[k]->tick_woken(nbr_spl); });
  }
  for (rezi::NotificationFlagCascade* f : {&_filter_flag, &_sub_filter_flag, &_sub_pitch_flag, &_noise_flag, &_voice_flag}) {
    f->reset();
  }
}

void SynthCore::process_voice_group(Voice* const grp[], int nbr_voices, long nbr_spl) {
  for (int k = 0; k < nbr_voices; ++k) grp[k]->tick(nbr_spl);
  // Every noise filter reads the same white noise row: up to four of them run as SIMD lanes.
  dsp::Biquad* filter[NOISE_GROUP];
  float* dst[NOISE_GROUP];
  const float* src[NOISE_GROUP];
  const float* filtered[NOISE_GROUP] = {};
  int nbr_filters = 0;
  for (int k = 0; k < nbr_voices; ++k) {
    OscNoise& noise = grp[k]->use_noise();
    if (!noise.is_filtering()) continue;
    filter[nbr_filters] = &noise.use_filter_l();
    dst[nbr_filters] = _noise_filtered[k];
    src[nbr_filters] = &_bus_arr[ROW_NOISE][0];
    filtered[k] = _noise_filtered[k];
    ++nbr_filters;
  }
  if (nbr_filters > 0) do_prepare_noise_buf(0, nbr_spl);
  switch (nbr_filters) {
    case 1: dsp::Biquad::process_block_lanes<1>(filter, dst, src, nbr_spl); break;
    case 2: dsp::Biquad::process_block_lanes<2>(filter, dst, src, nbr_spl); break;
    case 3: dsp::Biquad::process_block_lanes<3>(filter, dst, src, nbr_spl); break;
    case 4: dsp::Biquad::process_block_lanes<4>(filter, dst, src, nbr_spl); break;
    default: break;
  }
  if (nbr_voices == 1) {
    grp[0]->render_block(nbr_spl, filtered[0]);
    _voice_mixer.process_block_voice();
    _generated_sound_flag = true;
    return;
  }
  // Each voice's oscillators, their compressor shelves side by side as lanes, then the rest
  // of each voice's sources, kept aside; then the sub oscillators side by side, each mixed into
  // its voice's path 1; then the path filters of all the voices as lanes; then each voice's
  // amplifier and mix in voice order: the buses get what the voices rendered one after another
  // give them.
  bool shelved[NOISE_GROUP];
  dsp::OnePole* shelf[2 * NOISE_GROUP];
  float* shelf_buf[2 * NOISE_GROUP];
  int nbr_shelves = 0;
  for (int k = 0; k < nbr_voices; ++k) {
    shelved[k] = grp[k]->begin_block_sources(nbr_spl, _voice_rows[k][0], _voice_rows[k][1]);
    if (!shelved[k]) continue;
    for (int osc = 0; osc < 2; ++osc) {
      shelf[nbr_shelves] = &grp[k]->use_osc_shelf(osc);
      shelf_buf[nbr_shelves] = _voice_rows[k][osc];
      ++nbr_shelves;
    }
  }
  static_assert(2 * NOISE_GROUP <= 8, "one pass takes up to eight shelves");
  if (nbr_shelves > 0) dsp::OnePole::process_block_lanes(shelf, nbr_shelves, shelf_buf, nbr_spl);
  OscSub* sub[NOISE_GROUP];
  float* sub_row[NOISE_GROUP];
  int nbr_sub = 0;
  for (int k = 0; k < nbr_voices; ++k) {
    grp[k]->end_block_sources(nbr_spl, _voice_rows[k][0], _voice_rows[k][1], _voice_rows[k][2], shelved[k],
                              filtered[k]);
    if (grp[k]->is_using_sub()) {
      sub[nbr_sub] = &grp[k]->use_sub();
      sub_row[nbr_sub] = _voice_rows[k][2];
      ++nbr_sub;
    }
  }
  if (nbr_sub > 0) OscSub::render_sound(sub, nbr_sub, sub_row, nbr_spl);
  for (int k = 0; k < nbr_voices; ++k)
    grp[k]->mix_sub_into_path_1(_voice_rows[k][0], _voice_rows[k][2], nbr_spl);
  dsp::Biquad* path_f[2 * NOISE_GROUP];
  float* path_buf[2 * NOISE_GROUP];
  for (int k = 0; k < nbr_voices; ++k) {
    for (int p = 0; p < 2; ++p) {
      path_f[2 * k + p] = &grp[k]->use_path_filter(p);
      path_buf[2 * k + p] = _voice_rows[k][p];
    }
  }
  switch (nbr_voices) {
    case 2: dsp::Biquad::process_block_lanes<4>(path_f, path_buf, path_buf, nbr_spl); break;
    case 3: dsp::Biquad::process_block_lanes<6>(path_f, path_buf, path_buf, nbr_spl); break;
    case 4:
      // Eight lanes in one pass rather than two runs of four: the two vectors' recursions
      // overlap, where each run alone waits on its own from sample to sample.
      dsp::Biquad::process_block_lanes<8>(path_f, path_buf, path_buf, nbr_spl);
      break;
    default: break;
  }
  // The amplifier envelopes side by side (each voice's alone touches nothing but its own).
  alignas(16) float env_rows[NOISE_GROUP][128];  // bus rows
  dsp::AdsrRC* env[NOISE_GROUP] = {};
  float* env_row[NOISE_GROUP] = {};
  for (int k = 0; k < nbr_voices; ++k) {
    env[k] = &grp[k]->use_vca_env();
    env_row[k] = env_rows[k];
  }
  dsp::AdsrRC::process_block_spl_lanes(env, nbr_voices, env_row, nbr_spl);
  Voice::render_group_amp(grp, nbr_voices, nbr_spl, _voice_rows, env_rows);
  for (int k = 0; k < nbr_voices; ++k) _voice_mixer.process_block_voice();
  _generated_sound_flag = true;
}

void SynthCore::process_block(long nbr_frames) {
  if (nbr_frames < 1) return;
  if (nbr_frames > MAX_BLOCK) nbr_frames = MAX_BLOCK;
  const int ovrspl = get_ovrspl();
  const long nbr_spl = nbr_frames * ovrspl;
  reset_noise_buffers();
  tick(nbr_spl);
  _voice_mixer.process_block_start(nbr_spl);
  Voice* grp[NOISE_GROUP];
  int nbr_grp = 0;
  int last_grp = 0;  // the voices of the group run last
  for (Voice& v : _voice_arr) {
    if (v.is_active()) {
      grp[nbr_grp++] = &v;
      if (nbr_grp == NOISE_GROUP) {
        process_voice_group(grp, nbr_grp, nbr_spl);
        last_grp = nbr_grp;
        nbr_grp = 0;
      }
    }
  }
  if (nbr_grp > 0) {
    process_voice_group(grp, nbr_grp, nbr_spl);
    last_grp = nbr_grp;
  }
  // Bus rows 0 to 2 as the last voice left them, as if every voice had rendered in place: a
  // lone voice does, a group leaves its voices' rows aside (no group reads the bus's).
  if (last_grp > 1) {
    for (int r = 0; r < 3; ++r) CpuOpt::copy_1_1(&_bus_arr[r][0], _voice_rows[last_grp - 1][r], nbr_spl);
  }
  _voice_mixer.process_block_end();
  if (ovrspl == 2) {
    for (int d = 0; d < NBR_DECIM; ++d) {
      float* row = &_bus_arr[ROW_BUS_1 + d][0];
      _downsampler_arr[d].process_block(row, row, nbr_frames);
    }
  }
}
