/*
 * Renders one synth voice. Note events set the pitch, glide and flags; tick then advances the
 * glide and the modulated parameters and hands each changed value to the part that uses it.
 * Rendering follows in a fixed order: oscillators, sub, matrix and noise, then the two path
 * filters, then the amplifier, which mixes into the shared buses and makes the current gain and
 * matrix the start of the next ramp. These stages can also be called singly, so that several
 * voices can share an amplifier pass. set_core and set_buffers must come first, as their pointers
 * are used unchecked.
 */
#include "synquell/Voice.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

#include "dsp/FastExp2.h"
#include "rezi/PluginInternal.h"
#include "synquell/FullFbtParamBase.h"
#include "synquell/ParamOsc.h"
#include "synquell/ParamVoice.h"
#include "synquell/SynthCore.h"
#include "synquell/SynthFlags.h"
#include "synquell/CpuOpt.h"

namespace {

// Rows 0 to 2 are the working signals of the voice being rendered, rows 3 to 5 take its mix, and
// row 6 is scaled in place by each voice that uses the sub.
constexpr int ROW_OSC_0 = 0;
constexpr int ROW_OSC_1 = 1;
constexpr int ROW_SUB = 2;
constexpr int ROW_BUS_1 = 3;
constexpr int ROW_BUS_2 = 4;
constexpr int ROW_BUS_SUB = 5;
constexpr int ROW_RM = 6;

bool is_identity(const dsp::StereoLevel& m) {
  return m.l_to_l == 1 && m.l_to_r == 0 && m.r_to_l == 0 && m.r_to_r == 1;
}

}  // namespace

const dsp::Filter2p::Type Voice::map_filter_type[3] = {dsp::Filter2p::Type_LP, dsp::Filter2p::Type_HP,
                                                       dsp::Filter2p::Type_BP};

dsp::Filter2p::Type Voice::conv_filter_type(int mode) {
  return (mode >= 0 && mode < ParamFilterType::NBR_ELT) ? map_filter_type[mode] : dsp::Filter2p::Type_LP;
}

// The order of this array is the phantom index used throughout: entry k raises _flag_arr[k], and
// handle_phantom_change switches on the same k. A phantom put elsewhere in the list would have its
// changes sent to the wrong update method.
Voice::Voice()
    : _phantom_arr{&_ph_cutoff,    &_ph_reso,       &_ph_sub_brightness, &_ph_sub_gain,
                   &_ph_sub_coarse, &_ph_sub_fine,   &_ph_noise_gain,     &_ph_noise_color,
                   &_ph_noise_bal,  &_ph_spread,     &_ph_balance,        &_ph_vca} {
  CpuOpt::setup();
  _glide.jump(48);
  _glide.set_inertia_time(0);
  _ph_vca.set_env(_vca_env);
  _vca_env.set_sample_freq(_sample_freq);
  for (dsp::Filter2p& f : _filter_arr) {
    f.set_type(dsp::Filter2p::Type_LP);
    f.update_eq();
  }
}

void Voice::set_core(SynthCore& core, int index) {
  _core_ptr = &core;
  _index = index;
}

void Voice::set_buffers(BusArr& bus_arr, NoiseMgrInterface& noise_mgr) {
  _bus_arr_ptr = &bus_arr;
  _sub.set_buffers(bus_arr);
  _noise.init(bus_arr, noise_mgr);
}

void Voice::set_steptable(const StepTable& table) {
  for (OscWrapperMulti& o : _osc_arr) o.set_steptable(table);
}

// voice_arr must hold NBR_PHANTOMS non-null parameters in the order of _phantom_arr, as each is
// dereferenced unchecked.
void Voice::init_phantom_params(rezi::PluginInternal& plugin, FullFbtParamBase* const osc_1_arr[8],
                                FullFbtParamBase* const osc_2_arr[8], FullFbtParamBase* const voice_arr[NBR_PHANTOMS]) {
  _osc_arr[0].init(plugin, osc_1_arr);
  _osc_arr[1].init(plugin, osc_2_arr);
  rezi::TimeUnit& time_unit = plugin.get_time_unit();
  for (int k = 0; k < NBR_PHANTOMS; ++k) {
    _phantom_arr[k]->set_master_param(*voice_arr[k], time_unit);
    // The flags are chained: a change raises the phantom's own flag, which raises _changed_flag,
    // so tick can pass over all the single tests when nothing moved.
    _phantom_arr[k]->set_notified(&_flag_arr[k]);
    // The voice takes each value as it is: the same value again changes nothing.
    _phantom_arr[k]->set_still_skip(true);
    _flag_arr[k].set_notified(&_changed_flag);
    plugin.register_tempo(*_phantom_arr[k]);
  }
  for (OscWrapperMulti& o : _osc_arr) o.set_sync_style(ParamOscSyncStyle::STEP);
}

void Voice::set_sample_freq(float fs) {
  _sample_freq = fs;
  _glide.set_sample_freq(fs);
  for (OscWrapperMulti& o : _osc_arr) o.set_sample_freq(fs);
  _sub.set_sample_freq(fs);
  _noise.set_sample_freq(fs);
  for (ParamPhantomBase* p : _phantom_arr) p->set_sample_freq(fs);
  _vca_env.set_sample_freq(fs);
  for (dsp::Filter2p& f : _filter_arr) {
    f.set_sample_freq(fs);
    f.update_eq();
  }
}

SynthGroup& Voice::use_group() const { return _core_ptr->use_group(_group); }

// sounding_flag and retrig_flag decide how much restarts. A voice that was silent has its filters,
// envelope and ramps cleared; a sounding one that is retriggered restarts its envelopes and sync
// position but keeps its filter memories; a sounding one without retrigger only takes the new
// pitch and velocity.
void Voice::set_note_on(int group, int note_id, float note, float glide_time, float velo, bool retrig_flag) {
  _group = group;
  _note_id = note_id;
  _velo = velo;
  _velo_sq = velo * velo;
  _glide.set_inertia_time(glide_time);
  SynthGroup& grp = use_group();
  _pitch_bend = grp.get_pitch_bend();

  bool sounding_flag = false;
  if (!grp.is_latest_note_on_voice_available()) {
    _glide.jump(note);
    retrig_flag = true;
  } else {
    const int from = grp.get_closest_note_on_voice(note);
    // jump sets the start of the glide and set_val below its target, so that order matters: from a
    // closest voice at 48 to a note of 60, this voice slides up an octave.
    _glide.jump(_core_ptr->use_voice(from).get_cur_base_pitch());
    // Read before _active_flag is raised below; afterwards every voice would count as sounding.
    sounding_flag = _active_flag;
    // If the latest voice has already ended there is no sound to continue, so the note starts its
    // own envelopes even though no retrigger was asked for.
    if (!retrig_flag) retrig_flag = !_core_ptr->use_voice(grp.get_latest_note_on_voice()).is_active();
  }

  _active_flag = true;
  _clear_flag = false;
  _key_on_flag = true;
  _glide.set_val(note);
  update_pitch();

  if (retrig_flag) {
    for (OscWrapperMulti& o : _osc_arr) o.note_on(note_id, velo);
    for (ParamPhantomBase* p : _phantom_arr) p->note_on(note_id, velo);
  }
  if (!sounding_flag) {
    clear_buffers_filters();
    _vca_env.clear_buffers();
    // Tells the next tick to drop the ramps, so that the parameters start at their values instead
    // of sliding from those of the previous note.
    _note_on_reset_flag = true;
    for (OscWrapperMulti& o : _osc_arr) o.kill_ramps();
  } else if (retrig_flag) {
    // The filters are not cleared here, as emptying their memories in the middle of a sound would
    // make a jump in the signal.
    for (OscWrapperMulti& o : _osc_arr) o.reset_sync_pos();
  }
  // The velocity is no phantom and raises no flag, so the gain has to be recomputed here for the
  // new _velo_sq.
  update_vca();
  if (retrig_flag) _vca_env.note_on();
}

// The voice stays active through its release; end_block_amp frees it once the amplitude envelope
// is idle.
void Voice::set_note_off(float /*velo*/) {
  _key_on_flag = false;
  _vca_env.note_off();
  for (ParamPhantomBase* p : _phantom_arr) p->note_off();
}

void Voice::set_pitch_bend(float bend) {
  _pitch_bend = bend;
  update_pitch();
}

void Voice::update_pitch() {
  const float pitch = float(_glide._cur) + _pitch_bend;
  for (OscWrapperMulti& o : _osc_arr) o.set_keyboard_pitch(pitch);
  // Semitones to hertz: pitch 69 gives 2^(105.376312 / 12) = 2^8.78136, about 440, and 12
  // semitones more double it.
  _keyboard_freq = dsp::fast_exp2((pitch + 36.376312f) * 0.083333336f);
  update_sub_osc_freq();
}

void Voice::update_sub_osc_freq() {
  const float f = _keyboard_freq * _sub_coarse_ratio * _sub_fine_ratio;
  _sub.set_osc_freq(f);
}

void Voice::update_sub_transp_coarse() {
  // Kept as a ratio, so a glide or bend needs no new exponential for the transposition: -12
  // semitones give 2^-1 = 0.5.
  _sub_coarse_ratio = dsp::fast_exp2(float(val(Phantom_SUB_COARSE)) * 0.083333336f);
  update_sub_osc_freq();
}

void Voice::update_sub_transp_fine() {
  _sub_fine_ratio = dsp::fast_exp2(float(val(Phantom_SUB_FINE)) * 0.083333336f);
  update_sub_osc_freq();
}

// Gives the second path the first one's design without computing it again. Only settings and
// coefficients are copied, not the signal memories, which belong to each path. A change made to
// filter 0 alone must end with this call, or the two paths would filter differently.
void Voice::copy_filter_design() {
  const dsp::Filter2p& src = _filter_arr[0];
  dsp::Filter2p& dst = _filter_arr[1];
  dst.set_type(src.get_type());
  dst.set_shape_a(src.get_shape_a());
  dst.set_shape_b(src.get_shape_b());
  dst.set_freq(src.use_filter().get_freq());
  dst.set_sample_freq(src.use_filter().get_sample_freq());
  for (int i = 0; i < 3; ++i) {
    dst.use_filter().use_s_eq_b()[i] = src.use_filter().use_s_eq_b()[i];
    dst.use_filter().use_s_eq_a()[i] = src.use_filter().use_s_eq_a()[i];
    dst.use_filter().use_z_eq_b()[i] = src.use_filter().use_z_eq_b()[i];
    dst.use_filter().use_z_eq_a()[i] = src.use_filter().use_z_eq_a()[i];
  }
}

void Voice::update_filter_cutoff() {
  const float f = float(val(Phantom_CUTOFF));
  // The type, the shapes and the rate redesign the filters where they are set, so the design
  // of a frequency the filters already have is the one they hold (an envelope at rest).
  if (f != _filter_arr[0].use_filter().get_freq()) {
    _filter_arr[0].set_freq(f);
    _filter_arr[0].update_eq();
    copy_filter_design();
  }
  // Outside the test above: the sub has a filter of its own, whose frequency the comparison says
  // nothing about.
  _sub.set_filter_freq(f);
}

void Voice::update_filter_reso() {
  const float r = float(val(Phantom_RESO));
  _filter_arr[0].set_shape_a(r);
  _filter_arr[0].set_shape_b(r);
  _filter_arr[0].update_eq();
  copy_filter_design();
}

void Voice::set_filter_type(int mode) {
  _filter_arr[0].set_type(conv_filter_type(mode));
  _filter_arr[0].update_eq();
  copy_filter_design();
}

void Voice::set_sub_filter_type(int mode) { _sub.set_filter_type(conv_filter_type(mode)); }

void Voice::update_sub_brightness() { _sub.set_brightness(float(val(Phantom_SUB_BRIGHTNESS))); }

void Voice::update_sub_gain() { _sub.set_amp(float(val(Phantom_SUB_GAIN))); }

void Voice::update_noise_gain() { _noise.set_volume(float(val(Phantom_NOISE_GAIN))); }

void Voice::update_noise_color() { _noise.set_color(float(val(Phantom_NOISE_COLOR))); }

void Voice::update_noise_bal() { _noise.set_balance(float(val(Phantom_NOISE_BAL))); }

// Shares one oscillator between the paths while the other stays whole. With b from -1 to 1 the
// shared one's two weights add up to 1: b = -0.5 gives {1, 0, 0.5, 0.5}, and b = 0 gives the
// identity, which rendering can skip.
void Voice::update_osc_bal() {
  const float b = float(val(Phantom_BALANCE));
  if (b < 0) {
    _bal_mat = {1, 0, -b, 1 + b};
  } else {
    _bal_mat = {1 - b, b, 0, 1};
  }
  update_sb_matrix();
}

// Blends the two sources' weights: s = 0 keeps the balance matrix, s = 0.5 gives both sources the
// same mean weights and s = 1 swaps them. From the identity, s = 0.25 gives 0.75 on the straight
// terms and 0.25 on the crossed ones. It starts from _bal_mat, not from _cur_mat, so repeated
// calls do not add up.
void Voice::update_sb_matrix() {
  const float s = float(val(Phantom_SPREAD));
  const dsp::StereoLevel& b = _bal_mat;
  _cur_mat.l_to_l = b.l_to_l + (b.r_to_l - b.l_to_l) * s;
  _cur_mat.l_to_r = b.l_to_r + (b.r_to_r - b.l_to_r) * s;
  _cur_mat.r_to_l = b.r_to_l - (b.r_to_l - b.l_to_l) * s;
  _cur_mat.r_to_r = b.r_to_r - (b.r_to_r - b.l_to_r) * s;
}

void Voice::update_vca() {
  // The amount sets how far the velocity counts: at 0 the factor is 1, at 1 it is the squared
  // velocity. A velocity of 0.5 with an amount of 0.5 gives 0.5 * (0.25 - 1) + 1 = 0.625.
  _vca_gain = float(val(Phantom_VCA) * (_ph_vca.get_amount() * (_velo_sq - 1) + 1));
}

void Voice::update_env(Category cat, int index) {
  if (cat == Category_OSC_1 || cat == Category_OSC_2) {
    // The category serves as the oscillator index, so Category_OSC_1 and Category_OSC_2 must stay
    // 0 and 1.
    _osc_arr[cat].update_env(index);
  } else if (index >= 0 && index < NBR_PHANTOMS) {
    _phantom_arr[index]->update_adsr();
  }
}

void Voice::update_lfo(Category cat, int index) {
  if (cat == Category_OSC_1 || cat == Category_OSC_2) {
    _osc_arr[cat].update_lfo(index);
  } else if (index >= 0 && index < NBR_PHANTOMS) {
    _phantom_arr[index]->update_lfo();
  }
}

void Voice::tick(long nbr_spl) {
  // A step of 0 is a glide at rest: the pitch is then already up to date, since notes and bends
  // call update_pitch themselves.
  if (_glide._step != 0) {
    _glide.tick(nbr_spl);
    update_pitch();
  }
  // The copies in the order of _phantom_arr.
  tick_phantoms(nbr_spl, _ph_cutoff, _ph_reso, _ph_sub_brightness, _ph_sub_gain, _ph_sub_coarse, _ph_sub_fine,
                _ph_noise_gain, _ph_noise_color, _ph_noise_bal, _ph_spread, _ph_balance, _ph_vca);
  // Done before the changes are handled, so that the update methods read settled values and not
  // the start of a ramp.
  if (_note_on_reset_flag) {
    for (ParamPhantomBase* p : _phantom_arr) p->kill_ramps();
  }
  if (take_flag(_changed_flag)) {
    // Each flag looked at in this order, the tests written out (some copy changes every block).
    static constexpr int ORDER[NBR_PHANTOMS] = {0, 1, 2, 3, 4, 5, 9, 10, 6, 7, 8, 11};
    // Spread and balance both end in update_sb_matrix, which reads the present spread, so the
    // matrix is right whichever of the two changed.
    [this]<std::size_t... I>(std::index_sequence<I...>) {
      ((take_flag(_flag_arr[ORDER[I]]) ? handle_phantom_change(ORDER[I]) : void()), ...);
    }(std::make_index_sequence<NBR_PHANTOMS>{});
  }
  // This comes after the handlers, which have just given the sub and the noise their new values;
  // dropping the ramps earlier would let those values slide in. Setting _prev_vca_gain makes the
  // gain step 0, so the first block starts at full gain.
  if (_note_on_reset_flag) {
    _note_on_reset_flag = false;
    _sub.kill_ramps();
    _noise.kill_ramps();
    _prev_vca_gain = _vca_gain;
  }
}

void Voice::handle_phantom_change(int index) {
  switch (index) {
    case Phantom_CUTOFF: update_filter_cutoff(); break;
    case Phantom_RESO: update_filter_reso(); break;
    case Phantom_SUB_BRIGHTNESS: update_sub_brightness(); break;
    case Phantom_SUB_GAIN: update_sub_gain(); break;
    case Phantom_SUB_COARSE: update_sub_transp_coarse(); break;
    case Phantom_SUB_FINE: update_sub_transp_fine(); break;
    case Phantom_NOISE_GAIN: update_noise_gain(); break;
    case Phantom_NOISE_COLOR: update_noise_color(); break;
    case Phantom_NOISE_BAL: update_noise_bal(); break;
    case Phantom_SPREAD: update_sb_matrix(); break;
    case Phantom_BALANCE: update_osc_bal(); break;
    case Phantom_VCA: update_vca(); break;
    default: break;
  }
}

// Applies envelope and gain to the voice's rows in place. nbr_spl must be 1 to 128: it divides the
// gain step, and own_env holds 128 samples. Without SUB, row_sub and the ring row stay untouched.
template <bool SUB>
void Voice::apply_vol_env(long nbr_spl, float* __restrict row_0, float* __restrict row_1, float* __restrict row_sub,
                          const float* __restrict env) {
  // Four distinct rows: the loop below runs on whole vectors.
  float* __restrict rm = &(*_bus_arr_ptr)[ROW_RM][0];
  // The ramp stops one step short of the target, where the next block begins: from 0.5 to 1 over 4
  // samples the gains are 0.5, 0.625, 0.75 and 0.875.
  const float g_step = (_vca_gain - _prev_vca_gain) / float(nbr_spl);
  const float g_prev = _prev_vca_gain;
  alignas(16) float own_env[128];  // a bus row
  assert(nbr_spl <= 128);
  // An envelope passed in was already rendered for this block; running _vca_env as well would
  // advance it twice.
  if (env == nullptr) {
    _vca_env.process_block_spl(own_env, nbr_spl);
    env = own_env;
  }
  const int n = int(nbr_spl);
  const auto run = [&](auto gain_at) {
    for (int i = 0; i < n; ++i) {
      const float e = env[i] * gain_at(i);
      row_0[i] *= e;
      row_1[i] *= e;
      if (SUB) {
        const float s = e * row_sub[i];
        row_sub[i] = s;
        // A silent sub gives a factor of 1 and leaves the ring row as it is. Voices rendered one
        // after another multiply their factors into the same row.
        rm[i] = (s + 1) * rm[i];
      }
    }
  };
  // A gain that holds (the usual block) is g_prev itself at every sample: adding a zero step
  // leaves any gain but a zero as it is.
  if (g_step == 0 && g_prev != 0) {
    run([g_prev](int) { return g_prev; });
  } else {
    run([g_prev, g_step](int i) { return g_prev + float(i) * g_step; });
  }
}

void Voice::process_block(long nbr_spl) {
  tick(nbr_spl);
  render_block(nbr_spl, nullptr);
}

void Voice::render_block(long nbr_spl, const float* noise_l) {
  render_block_sources(nbr_spl, noise_l);
  BusArr& bus = *_bus_arr_ptr;
  float* row_0 = &bus[ROW_OSC_0][0];
  float* row_1 = &bus[ROW_OSC_1][0];
  dsp::Biquad::process_block_2(use_path_filter(0), row_0, use_path_filter(1), row_1, nbr_spl);
  render_block_amp(nbr_spl, row_0, row_1, &bus[ROW_SUB][0]);
}

void Voice::render_block_sources(long nbr_spl, const float* noise_l, bool sub_flag) {
  BusArr& bus = *_bus_arr_ptr;
  OscWrapperMulti::process_block_2(_osc_arr[0], &bus[ROW_OSC_0][0], _has_osc[0], _osc_arr[1], &bus[ROW_OSC_1][0],
                                   _has_osc[1], nbr_spl);
  render_block_after_osc(nbr_spl, noise_l, sub_flag, &bus[ROW_OSC_0][0], &bus[ROW_OSC_1][0], &bus[ROW_SUB][0]);
}

// First half of the sources when the oscillators are rendered in two steps. end_block_sources must
// follow with the same rows, and its shelved argument decides whether end_block_2 runs.
bool Voice::begin_block_sources(long nbr_spl, float* row_0, float* row_1) {
  return OscWrapperMulti::begin_block_2(_osc_arr[0], row_0, _has_osc[0], _osc_arr[1], row_1, _has_osc[1], nbr_spl);
}

void Voice::end_block_sources(long nbr_spl, float* row_0, float* row_1, float* row_sub, bool shelved,
                              const float* noise_l) {
  if (shelved) OscWrapperMulti::end_block_2(_osc_arr[0], row_0, _osc_arr[1], row_1, nbr_spl);
  render_block_after_osc(nbr_spl, noise_l, false, row_0, row_1, row_sub);
}

// The sub comes first because prepare_sound takes row_0 before the matrix can blend the second
// oscillator into it. With sub_flag set, the sub is only generated at that point and joins row_0
// at the very end, after matrix and noise.
void Voice::render_block_after_osc(long nbr_spl, const float* noise_l, bool sub_flag, float* row_0, float* row_1,
                                   float* row_sub) {
  const bool has_0 = _has_osc[0];
  const bool has_1 = _has_osc[1];
  _sub_flag = _core_ptr->is_using_sub();  // read once: the amplifier step takes the same
  if (_sub_flag) {
    if (sub_flag) {
      _sub.generate_sound(nbr_spl, has_0);
    } else {
      _sub.prepare_sound(nbr_spl, has_0, row_0, row_sub);
    }
  }
  // A matrix held at the identity (no balance, no spread: the usual voice) gives each value back
  // as it is, at most with another sign of a zero, which no bus the voice is mixed into keeps:
  // skipped.
  if ((has_0 || has_1) && !(is_identity(_prev_mat) && is_identity(_cur_mat))) {
    CpuOpt::copy_mat_2_2_vlrauto(row_0, row_1, row_0, row_1, nbr_spl, _prev_mat, _cur_mat);
  }
  _noise.filter_block(nbr_spl, noise_l, row_0, row_1);
  if (sub_flag) mix_sub_into_path_1(row_0, row_sub, nbr_spl);
}

// Relies on the _sub_flag stored by render_block_after_osc, which must have run for the same
// block.
void Voice::mix_sub_into_path_1(float* row_0, const float* row_sub, long nbr_spl) {
  if (_sub_flag) {
    _sub.mix_sub_into_osc_1(row_0, row_sub, nbr_spl);
  } else {
    _sub.skip_block();
  }
}

// Takes rows that are already filtered. The gain is applied before the mix, and end_block_amp
// comes last because it overwrites the previous gain from which the ramp starts.
void Voice::render_block_amp(long nbr_spl, float* row_0, float* row_1, float* row_sub, const float* env) {
  BusArr& bus = *_bus_arr_ptr;
  const bool sub_flag = _sub_flag;
  if (sub_flag) {
    apply_vol_env<true>(nbr_spl, row_0, row_1, row_sub, env);
  } else {
    apply_vol_env<false>(nbr_spl, row_0, row_1, row_sub, env);
  }
  CpuOpt::mix_2_2(&bus[ROW_BUS_1][0], &bus[ROW_BUS_2][0], row_0, row_1, nbr_spl);
  if (sub_flag) CpuOpt::mix_1_1(&bus[ROW_BUS_SUB][0], row_sub, nbr_spl);
  end_block_amp();
}

void Voice::end_block_amp() {
  // Both conditions are needed: a held key keeps its voice even when the envelope is idle, and a
  // released one sounds until the envelope has run out.
  if (!_key_on_flag && _vca_env.get_cur_section() == dsp::AdsrRC::SECTION_IDLE) deactivate();
  _prev_mat = _cur_mat;
  _prev_vca_gain = _vca_gain;
}

// Amplifies and mixes up to four voices in one pass. They must share one bus array, since only the
// first voice's is used, and env must hold their rendered envelopes, since no voice runs its own
// here.
void Voice::render_group_amp(Voice* const grp[], int nbr_voices, long nbr_spl, float (*rows)[3][128],
                             const float (*env)[128]) {
  assert(nbr_voices >= 0 && nbr_voices <= 4 && nbr_spl <= 128);
  CpuOpt::VoiceAmpGroup amp;
  amp.rows = rows;
  amp.env = env;
  amp.nbr_voices = nbr_voices;
  amp.sub = nbr_voices > 0 && grp[0]->_sub_flag;
  amp.ramp = false;
  bool same_sub = true;
  for (int k = 0; k < nbr_voices; ++k) {
    const Voice& v = *grp[k];
    // The shared pass has one sub setting for the whole group, so voices that differ in it are
    // rendered one by one below.
    same_sub = same_sub && v._sub_flag == amp.sub;
    // As in apply_vol_env.
    amp.g_prev[k] = v._prev_vca_gain;
    amp.g_step[k] = (v._vca_gain - v._prev_vca_gain) / float(nbr_spl);
    // One moving gain puts the whole group on the ramp; a voice whose gain holds has a step of 0
    // there and keeps its value.
    amp.ramp = amp.ramp || !(amp.g_step[k] == 0 && amp.g_prev[k] != 0);
  }
  if (!same_sub || nbr_spl < 1) {
    for (int k = 0; k < nbr_voices; ++k) grp[k]->render_block_amp(nbr_spl, rows[k][0], rows[k][1], rows[k][2], env[k]);
    return;
  }
  BusArr& bus = *grp[0]->_bus_arr_ptr;
  CpuOpt::amp_mix_voices(amp, &bus[ROW_BUS_1][0], &bus[ROW_BUS_2][0], &bus[ROW_BUS_SUB][0], &bus[ROW_RM][0], nbr_spl);
  // Each voice still has to close its block, or its next ramp would start from the old gain and a
  // finished voice would stay active.
  for (int k = 0; k < nbr_voices; ++k) grp[k]->end_block_amp();
}

// Ranks voices by loudness, with held ones above released ones: an envelope at 0.8 gives 0.9 while
// the key is down and 0.4 after its release.
float Voice::do_evaluate_activity() {
  if (!_active_flag) return 0;
  const float lvl = 0.5f * std::fabs(_vca_env.get_val());
  return _key_on_flag ? lvl + 0.5f : lvl;
}

// With _group at -1, use_group must not be called again until set_note_on has given the voice a
// group.
void Voice::deactivate() {
  _key_on_flag = false;
  _active_flag = false;
  _group = -1;
  _note_id = -1;
}

// _clear_flag stays up until a note starts or a sample is set or removed. The amplitude envelope
// is not cleared here; set_note_on does that for a voice that was silent.
void Voice::clear_buffers() {
  _clear_flag = true;
  for (OscWrapperMulti& o : _osc_arr) o.clear_buffers();
  _sub.clear_buffers();
  _noise.clear_buffers();
  for (ParamPhantomBase* p : _phantom_arr) p->clear_buffers();
  for (dsp::Filter2p& f : _filter_arr) f.use_filter().clear_buffers();
}

// The part of the clearing a new note needs: oscillators and phantoms are left alone, and so is
// _clear_flag.
void Voice::clear_buffers_filters() {
  for (dsp::Filter2p& f : _filter_arr) f.use_filter().clear_buffers();
  _noise.clear_buffers();
}

// osc must be 0 or 1, here and in the methods below, as it indexes _osc_arr unchecked.
bool Voice::set_sample_data(int osc, const SplData& data, float sample_freq) {
  _clear_flag = false;
  return _osc_arr[osc].set_sample_data(data, sample_freq);
}

void Voice::remove_sample_data(int osc) {
  _clear_flag = false;
  _osc_arr[osc].remove_sample_data();
}

void Voice::set_playback_mode(int osc, int mode) { _osc_arr[osc].set_playback_mode(mode); }

void Voice::set_sync_style(int osc, int style) { _osc_arr[osc].set_sync_style(style); }

void Voice::set_loop(int osc, bool loop_flag) { _osc_arr[osc].set_loop(loop_flag); }

void Voice::set_autogain(int osc, double amount) { _osc_arr[osc].set_autogain(amount); }
