/*
 * Carries a whole program between a program slot and the running DSP, in both directions, through
 * a decoded preset held as a member. Applying decodes the slot first and touches the DSP only if
 * that succeeds; it then queues the samples and sets parameters, LFO phases, MIDI modulations and
 * polyphony. Reading gathers the same parts back into a second preset, adds the author name and
 * encodes the result into the caller's slot.
 */
#include "FbtDspPresetStLd.h"

#include "SplDsp.h"
#include "basic/fnc.h"
#include "rezi/HPInterfaces.h"
#include "rezi/LfoParamBase.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PluginInternal.h"
#include "rezi/ProgramSlot.h"

#include <algorithm>
#include <cmath>

// The DSP, the two managers and the sample manager are kept by reference or plain pointer and not
// owned, so they must outlive this object. The sample info block is allocated once here and reused
// by get_program.
FbtDspPresetStLd::FbtDspPresetStLd(rezi::PluginInternal& dsp, rezi::MPCMgrInterface* mpc_ptr,
                                   rezi::HPMgrInterface* hp_ptr, SplDsp& spl_dsp)
    : _dsp(dsp),
      _mpc_ptr(mpc_ptr),
      _hp_ptr(hp_ptr),
      _spl_dsp(spl_dsp),
      _osc_info(std::make_unique<SplDsp::OscSampleInfo>()) {}

void FbtDspPresetStLd::set_author_name(const char* name_0) {
  basic::strncpy_0(_author, name_0 != nullptr ? name_0 : "", AUTHOR_LEN);
}

int FbtDspPresetStLd::set_program(const rezi::ProgramSlot& slot) {
  const int ret = _codec.program_slot_to_fbt_preset(slot, _cur_preset, 0);
  if (ret != 0) {
    return ret;
  }
  for (int osc = 0; osc < FbtPreset::NBR_SPL_SET; ++osc) {
    const FbtPresetSampleSet& s = _cur_preset.get_spl_set(osc);
    // An inactive set is queued too, with id 0 and a null name, so each oscillator gets a request
    // for every program.
    _spl_dsp.queue_program_sample(osc, s.is_active() ? s.get_id() : 0, s.is_active() ? s.use_name() : nullptr);
  }
  const int nbr_param = std::min<int>(_dsp.get_next_param_id(), PresetChunk::NBR_PARAM);
  for (int i = 0; i < nbr_param; ++i) {
    rezi::NormalizedParamInterface& p = _dsp.use_param(i);
    const float v = _cur_preset.get_param(i);
    const float cur = p.get_val_norm();
    // NaN differs from everything, itself included, so a NaN on either side always leads to a
    // write; equal values are left alone.
    if (v != cur || std::isnan(v) || std::isnan(cur)) {
      p.set_val_norm(v);
    }
  }
  const long nbr_lfo = std::min<long>(_dsp.get_nbr_lfo(), PresetChunk::NBR_PARAM);
  for (long i = 0; i < nbr_lfo; ++i) {
    _dsp.use_lfo(i).set_phase(float(_cur_preset.get_lfo_phase(int(i))));
  }
  if (_mpc_ptr != nullptr) {
    _mpc_ptr->apply_preset(_cur_preset);
  }
  if (_hp_ptr != nullptr && _hp_ptr->get_nbr_param() > HP_POLYPHONY) {
    // The preset holds the polyphony as a real value while set_param is given a normalised one, so
    // the parameter's own law converts it first.
    const float norm = _hp_ptr->use_param_ref(HP_POLYPHONY).normalize_val(_cur_preset.get_polyphony());
    _hp_ptr->set_param(HP_POLYPHONY, norm);
  }
  return 0;
}

void FbtDspPresetStLd::get_program(rezi::ProgramSlot& slot) {
  const int nbr_param = std::min<int>(_dsp.get_next_param_id(), PresetChunk::NBR_PARAM);
  for (int i = 0; i < nbr_param; ++i) {
    _read_preset.set_param(i, _dsp.use_param(i).get_val_norm());
  }
  // The samples as the audio thread last published them: its tables are not read from here.
  SplDsp::OscSampleInfo& spl_info = *_osc_info;
  _spl_dsp.get_osc_sample_info(spl_info);
  for (int osc = 0; osc < FbtPreset::NBR_SPL_SET; ++osc) {
    FbtPresetSampleSet& s = _read_preset.get_spl_set(osc);
    const bool active = spl_info._set_arr[osc] && spl_info._name_arr[osc][0] != '\0';
    s.set_activity(active);
    if (active) {
      s.set_id(long(spl_info._key_arr[osc]));
      s.set_name(spl_info._name_arr[osc]);
    }
  }
  // The polyphony belongs to the synth core, the rest to the keyboard-morph part, which a DSP
  // may lack.
  auto rounded = [this](int i) { return int(std::floor(_hp_ptr->use_param_ref(i).get_val() + 0.5)); };
  if (_hp_ptr != nullptr && _hp_ptr->get_nbr_param() > HP_POLYPHONY) {
    _read_preset.set_polyphony(rounded(HP_POLYPHONY));
  }
  // HP_KBD_TIME is the highest index used here, so this one test covers the mode and sensitivity
  // too.
  if (_hp_ptr != nullptr && _hp_ptr->get_nbr_param() > HP_KBD_TIME) {
    rezi::PresetDescTess& tess = _read_preset.get_tess_desc();
    tess.set_tessaly_preset(rounded(HP_KBD_MODE));
    tess.set_tessaly_morph_time(float(_hp_ptr->use_param_ref(HP_KBD_TIME).get_val()));
    tess.set_tessaly_sensitivity(float(_hp_ptr->use_param_ref(HP_KBD_SENSIT).get_val()));
  }
  if (_mpc_ptr != nullptr) {
    const int nbr = std::clamp(_mpc_ptr->get_nbr_connected_params(), 0, int(PresetChunk::NBR_PARAM));
    int k = 0;
    for (int p = 0; k < nbr && p < _mpc_ptr->get_nbr_params(); ++p) {
      // Parameters without a MIDI source are skipped and k advances only on a stored entry, so the
      // list is packed: if only 17 and 29 qualify, they become entries 0 and 1.
      const int src = _mpc_ptr->is_param_midi(p) ? _mpc_ptr->get_param_src(p) : -1;
      if (src >= 0) {
        rezi::PresetDescMidiMod mod;
        mod.set_param(p);
        mod.set_src(src);
        mod.set_curve(_mpc_ptr->get_param_curve(p));
        mod.set_lvl(_mpc_ptr->get_param_sens(p));
        _read_preset.set_midi_mod(k, mod);
        ++k;
      }
    }
    _read_preset.set_nbr_midi_mod(k);
  }
  const long nbr_lfo = std::min<long>(_dsp.get_nbr_lfo(), PresetChunk::NBR_PARAM);
  _read_preset.set_nbr_lfo(nbr_lfo);
  for (long i = 0; i < nbr_lfo; ++i) {
    _read_preset.set_lfo_phase(int(i), _dsp.use_lfo(i).get_cur_phase());
  }
  _read_preset.set_auth_name(_author);
  _read_codec.fbt_preset_to_program_slot(_read_preset, slot);
}
