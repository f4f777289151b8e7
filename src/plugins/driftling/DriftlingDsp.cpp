#include "driftling/DriftlingDsp.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "dsp/BasicMixing.h"
#include "dsp/OnePole.h"
#include "rezi/BigEndian.h"
#include "rezi/EffectDspTools.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/HostDspInterface.h"
#include "rezi/LfoParamBase.h"
#include "rezi/ProgramSlot.h"

namespace {

constexpr float TWO_PI_F = 6.2831855f;

// Whether nbr_spl frames (1 or more) from a and from b have none in common: a - b at least len
// either way, which is a - b + len - 1 (modulo the word) past the 2 len - 1 values from
// -(len - 1) to len - 1.
bool apart(const float* a, const float* b, long nbr_spl) {
  const auto x = reinterpret_cast<std::uintptr_t>(a);
  const auto y = reinterpret_cast<std::uintptr_t>(b);
  const std::uintptr_t len = std::uintptr_t(nbr_spl) * sizeof(float);
  return x - y + (len - 1) >= 2 * len - 1;
}

// Whether x is an infinity or a NaN (its exponent's bits all set).
bool is_non_finite(float x) {
  return (std::bit_cast<std::uint32_t>(x) & rezi::FINITE_EXP_MASK) == rezi::FINITE_EXP_MASK;
}

}  // namespace

DriftlingDsp::DriftlingDsp() {
  rezi::EffectDspTools::name_stereo_pins(_in_pin, _out_pin);
  _flag_tempo.set_notified(&_flag_param);
  _flag_master.set_notified(&_flag_param);
  _pre_filter.set_change_notified(&_flag_param);
}

int DriftlingDsp::init() {
  get_time_unit().set_unit(rezi::TimeUnit::UnitType_BEAT);
  if (_host_ptr != nullptr) _host_ptr->init();

  auto* tempo = new rezi::ParamTempo("%.3f");
  ParamSPtr tempo_sp(tempo);
  tempo->init(120.0, 0, get_time_unit());
  auto* master = new ParamMasterVol;
  ParamSPtr master_sp(master);
  static_cast<rezi::NormalizedParamInterface*>(master)->init(1.0, 0);
  register_param(tempo_sp, -1);
  register_param(master_sp, -1);
  _tempo_ptr = tempo;
  _master_ptr = master;
  tempo->set_notified(&_flag_tempo);
  static_cast<rezi::NormalizedParamInterface*>(master)->set_notified(&_flag_master);
  update_can_tempo();

  _pre_filter.init(*this);
  for (int v = 0; v < NBR_VOICES; ++v) {
    _voice_arr[v].init(v, *this, _tmp);
    _voice_arr[v].set_change_notified(&_flag_voices);
  }

  rezi::EffectDspTools::bind_midi(_host_ptr, SCALAR_LFO_BASE, get_nbr_full_lfo());

  for (dsp::Shelf* f : {&_out_filter_l, &_out_filter_r}) {
    f->set_freq(10);
    f->set_gain(0);
    f->make_low_shelf();
  }
  _clip_detector.activate_detection(false);
  return init_settings();
}

void DriftlingDsp::set_default_state() {
  _tempo_ptr->set_val(120.0);
  _master_ptr->set_val(1.0);
  clear_buffers();
  _pre_filter.set_default_state();
  for (PhasedVoice& v : _voice_arr) v.set_default_state();
}

void DriftlingDsp::restore() {
  _pre_filter.restore();
  for (PhasedVoice& v : _voice_arr) v.restore();
  restore_settings();
  restore_plugin_internal();
  _tempo_ptr = nullptr;
  _master_ptr = nullptr;
}

void DriftlingDsp::set_sample_freq(float fs) {
  // The filters' memories kept, their coefficients redesigned.
  give_back_out_pair();
  release_idle_voices();
  _sample_freq = fs;
  _pre_filter.set_sample_freq(fs);
  for (PhasedVoice& v : _voice_arr) v.set_sample_freq(fs);
  for (dsp::Shelf* f : {&_out_filter_l, &_out_filter_r}) {
    f->set_sample_freq(fs);
    f->use_filter().transform_s_to_z();
    f->make_low_shelf();
  }
}

double DriftlingDsp::get_property(const char* name) const { return rezi::EffectDspTools::get_property(name); }

std::string DriftlingDsp::get_string_property(const char* name) const {
  return rezi::EffectDspTools::get_string_property(name);
}

void DriftlingDsp::update_can_tempo() { rezi::EffectDspTools::update_can_tempo(_host_ptr, _tempo_ptr); }

void DriftlingDsp::clear_buffers() {
  _clear_req.store(true, std::memory_order_release);
  update_can_tempo();
}

void DriftlingDsp::set_tempo(float bpm) {
  rezi::EffectDspTools::take_host_tempo(_host_ptr, _tempo_ptr, bpm);
}

void DriftlingDsp::send_scalar_msg(int index, float value) {
  rezi::EffectDspTools::send_lfo_phase(*this, SCALAR_LFO_BASE, index, value);
}

void DriftlingDsp::update_param() {
  if (_flag_tempo()) {
    _flag_tempo.reset();
    _pre_filter.report_tempo_change();
    for (PhasedVoice& v : _voice_arr) v.report_tempo_change();
    update_tempo_lfos();
  }
  if (_flag_master()) {
    _flag_master.reset();
    _master_vol = float(_master_ptr->get_val());
    release_idle_voices();
    _pre_filter.set_master_vol(_master_vol);
    for (PhasedVoice& v : _voice_arr) v.set_master_vol(_master_vol);
  }
}

void DriftlingDsp::sync_clear_buffers() {
  update_param();
  _pre_filter.clear_buffers();
  for (PhasedVoice& v : _voice_arr) v.clear_buffers();
  _out_pair_live = false;
  _out_filter_l.use_filter().clear_buffers();
  _out_filter_r.use_filter().clear_buffers();
}

[[gnu::noinline]] void DriftlingDsp::take_clear_req() {
  if (rezi::take_raised(_clear_req)) sync_clear_buffers();
}

void DriftlingDsp::give_back_out_pair() {
  if (!_out_pair_live) return;
  _out_pair.give_back(_out_filter_l.use_filter(), _out_filter_r.use_filter());
  _out_pair_live = false;
}

[[gnu::noinline]] void DriftlingDsp::keep_idle_voices(long nbr_spl) {
  _idle_mask = 0;
  _idle_len = nbr_spl;
  bool still = !_full_voice_loop;
  bool held = false;
  // From the last voice down: the live ones fill _live_arr from its end, in their order.
  PhasedVoice** live = _live_arr + NBR_VOICES;
  PhasedVoice** held_pan = _held_arr + NBR_VOICES;
  for (int v = NBR_VOICES - 1; v >= 0; --v) {
    if (_voice_arr[v].is_at_rest() && !_full_voice_loop) {
      _idle_mask |= 1u << v;
    } else {
      *--live = &_voice_arr[v];
      still = still && _voice_arr[v].is_steady_still();
      if (_voice_arr[v].runs_held_pan()) {
        *--held_pan = &_voice_arr[v];
        held = true;
      }
    }
  }
  _live_begin = live;
  _nbr_live = int(_live_arr + NBR_VOICES - live);
  _nbr_held = int(_held_arr + NBR_VOICES - held_pan);
  still = still && _nbr_live != 0;
  // The tests' full loop visits them all, with every look, at every sub-block.
  _mixed_len = still || _full_voice_loop ? 0 : nbr_spl;
  _steady_len = still && !held ? nbr_spl : 0;
  _held_len = still && held ? nbr_spl : 0;
}

// Apart from the common road: inline, the flag's address was worked out there as well.
[[gnu::noinline]] void DriftlingDsp::begin_voice_visit() {
  _flag_voices.reset();
  if (_idle_turns != 0) turn_idle_voices();
}

[[gnu::noinline]] void DriftlingDsp::turn_idle_voices() {
  static_assert(NBR_VOICES == 4);
  PhasedVoice::turn_phases_times(_voice_arr, _idle_mask, _idle_len, _idle_turns);
  _idle_turns = 0;
}

void DriftlingDsp::do_process_replacing(float** dst_arr, const float** src_arr, long nbr_spl, bool /*flag*/) {
  _mix_flag = false;
  process_block(dst_arr, src_arr, nbr_spl, false);
}

void DriftlingDsp::do_process_mix(float** dst_arr, const float** src_arr, long nbr_spl, bool /*flag*/) {
  _mix_flag = true;
  process_block(dst_arr, src_arr, nbr_spl, false);
}

// Inline in process_block, its one caller.
[[gnu::always_inline]] inline bool DriftlingDsp::begin_call(long nbr_spl) {
  // The look inline, the clear's take apart: inline, the take's address was worked out in the
  // common road as well.
  if (_clear_req.load(std::memory_order_relaxed)) take_clear_req();
  // An empty render only honours the clear: the stages take sub-blocks of 1 to 256 frames.
  if (nbr_spl <= 0) return false;
  if (_host_ptr != nullptr) {
    _second = _host_ptr->get_second_channels(0);
  }
  return true;
}

// A call of one sub-block (nearly every call) runs it here, with none of the sub-block loop's
// set-up; a longer one comes back here for each of its sub-blocks (sub_block), the call's start
// taken once. Apart from its callers, so that its body is there once.
[[gnu::noinline]] void DriftlingDsp::process_block(float** dst_arr, const float** src_arr, long nbr_spl,
                                                   bool sub_block) {
  if (!sub_block && !begin_call(nbr_spl)) return;
  if (nbr_spl > MAX_BLOCK) {
    process_long_block(dst_arr, src_arr, nbr_spl);
    return;
  }
  // A stereo output is worked out in the destination itself when it would only be copied there
  // (not mixing) and its two channels are apart: the pre-filter has read the input before it
  // writes there. Otherwise in the DSP's own pair (process_buffered).
  // The second output channel looked at once: the sub-block's changes are taken in each form.
  if (out_stereo()) {
    if (_mix_flag || !apart(dst_arr[0], dst_arr[1], nbr_spl)) {
      process_buffered(dst_arr, src_arr, nbr_spl);
      return;
    }
    process_frame(nbr_spl);
    process_frame_dest_stereo(dst_arr, src_arr, nbr_spl);
  } else {
    process_frame(nbr_spl);
    process_frame_dest_mono(dst_arr, src_arr, nbr_spl);
  }
}

// The sub-block into the DSP's own output pair as into a destination of its own, then copied
// or mixed out: the common road keeps nothing of the destination's across the voices.
[[gnu::noinline]] void DriftlingDsp::process_buffered(float** dst_arr, const float** src_arr, long nbr_spl) {
  float* buf[2] = {_buf_out_l, _buf_out_r};
  const bool mix = _mix_flag;
  _mix_flag = false;
  process_block(buf, src_arr, nbr_spl, true);
  _mix_flag = mix;
  if (mix) {
    dsp::BasicMixing::mix_2_2(dst_arr[0], dst_arr[1], _buf_out_l, _buf_out_r, nbr_spl);
  } else {
    dsp::BasicMixing::copy_2_2(dst_arr[0], dst_arr[1], _buf_out_l, _buf_out_r, nbr_spl);
  }
}

[[gnu::noinline]] void DriftlingDsp::process_long_block(float** dst_arr, const float** src_arr,
                                                        long nbr_spl) {
  // The second channels only where the call has them.
  for (long pos = 0; pos < nbr_spl; pos += MAX_BLOCK) {
    float* dst[2] = {dst_arr[0] + pos, out_stereo() ? dst_arr[1] + pos : nullptr};
    const float* src[2] = {src_arr[0] + pos, in_stereo() ? src_arr[1] + pos : nullptr};
    process_block(dst, src, std::min(long(MAX_BLOCK), nbr_spl - pos), true);
  }
}

// The sub-block's changes, inline in process_block before each form: at short host blocks its
// call and the look at the two flags (nearly always down) cost more than the rest of a
// sub-block's control.
[[gnu::always_inline]] inline void DriftlingDsp::process_frame(long nbr_spl) {
  ++_nbr_sub_blocks;
  _last_sub_block_len = nbr_spl;
  if (_flag_param()) take_changes(nbr_spl);
  // The voices tick in the loop that runs them (process_frame_voice_mix): a tick touches its
  // voice alone.
}

// Apart from the common road: inline, the flag's address was worked out there as well.
[[gnu::noinline]] void DriftlingDsp::take_changes(long nbr_spl) {
  _flag_param.reset();  // what is raised from here on is taken at the next sub-block
  if (_flag_tempo() || _flag_master()) update_param();
  if (_pre_filter.tick(nbr_spl) || _full_ticks) _flag_param.set();
}

// Inline in process_block, its one caller, as is the mono form. The destination's channels
// are apart, not mixed into (see process_block), and never the pre-filter's working pair: the
// host's buffers or the DSP's own output pair.
[[gnu::always_inline]] inline void DriftlingDsp::process_frame_dest_stereo(float** dst_arr, const float** src_arr,
                                                                           long nbr_spl) {
  float* const out_l = dst_arr[0];
  float* const out_r = dst_arr[1];
  if (in_stereo()) {
    _pre_filter.process_block_2_2<true>(_buf_voice, _buf_l, _buf_r, out_l, out_r, src_arr[0], src_arr[1], nbr_spl);
  } else {
    _pre_filter.process_block_1_1(_buf_voice, out_l, src_arr[0], nbr_spl);
    dsp::BasicMixing::copy_1_1(out_r, out_l, nbr_spl);
  }
  process_frame_voice_mix(out_l, out_r, nbr_spl);
}

[[gnu::always_inline]] inline void DriftlingDsp::process_frame_dest_mono(float** dst_arr, const float** src_arr,
                                                                         long nbr_spl) {
  // The destination itself unless mixing, as in the stereo form.
  float* const out = _mix_flag ? _buf_l : dst_arr[0];
  if (in_stereo()) {
    _pre_filter.process_block_2_1(_buf_voice, out, src_arr[0], src_arr[1], nbr_spl);
  } else {
    _pre_filter.process_block_1_1(_buf_voice, out, src_arr[0], nbr_spl);
  }
  process_frame_voice_mix(out, out, nbr_spl);
  if (_mix_flag) dsp::BasicMixing::mix_1_1(dst_arr[0], _buf_l, nbr_spl);
}

// The calls one after the other, entered at the first live voice: a loop's count and end cost
// a voice more than the call itself at short blocks.
template <class Run>
[[gnu::always_inline]] inline void DriftlingDsp::visit_live_voices(Run run) {
  visit_voices(_live_arr, _nbr_live, run);
}

template <class Run>
[[gnu::always_inline]] inline void DriftlingDsp::visit_voices(PhasedVoice* const* arr, int nbr, Run run) {
  static_assert(NBR_VOICES == 4);
  PhasedVoice* const* const live = arr;
  switch (nbr) {
    case 4:
      run(*live[0]);
      [[fallthrough]];
    case 3:
      run(*live[1]);
      [[fallthrough]];
    case 2:
      run(*live[2]);
      [[fallthrough]];
    case 1:
      run(*live[3]);
      break;
    default:
      break;
  }
}

// Inline in both forms.
[[gnu::always_inline]] inline void DriftlingDsp::process_frame_voice_mix(float* l_ptr, float* r_ptr, long nbr_spl) {
  // The voices at rest are left out while nothing is raised (see _idle_mask); a sub-block that
  // visits them all takes the flag, makes their waiting turns and finds those at rest again.
  // Each case with its own loop: the common one keeps nothing across its loop.
  if (nbr_spl == _mixed_len && _idle_turns < IDLE_MAX_TURNS && !_flag_voices()) {
    ++_idle_turns;
    PhasedVoice* const* const end = _live_arr + NBR_VOICES;
    // Each voice's flag down: a raised one raises _flag_voices in its turn.
    for (PhasedVoice* const* p = _live_begin; p != end; ++p) {
      (*p)->tick_and_mix<false>(l_ptr, r_ptr, _buf_voice, nbr_spl);
    }
  } else if (nbr_spl == _steady_len && _idle_turns < IDLE_MAX_TURNS && !_flag_voices()) {
    // Nothing raised since the visit that found them steady and still, no held pan among them:
    // each tick_and_mix would go straight to the steady block's frames.
    ++_idle_turns;
    visit_live_voices([&](PhasedVoice& v) { v.mix_steady_alone(l_ptr, r_ptr, _buf_voice, nbr_spl); });
  } else if (nbr_spl == _held_len && _idle_turns < IDLE_MAX_TURNS && !_flag_voices()) {
    ++_idle_turns;
    // The steady blocks, then the held pans' LFOs moved on (see is_steady_still), each run with
    // no look at a voice: a look at each voice's LFO between the calls cost more than the run.
    visit_live_voices([&](PhasedVoice& v) { v.mix_steady_alone(l_ptr, r_ptr, _buf_voice, nbr_spl); });
    visit_voices(_held_arr, _nbr_held, [&](PhasedVoice& v) { v.tick_held_pan(nbr_spl); });
  } else {
    begin_voice_visit();
    for (PhasedVoice& v : _voice_arr) v.tick_and_mix(l_ptr, r_ptr, _buf_voice, nbr_spl);
    keep_idle_voices(nbr_spl);
  }
  // The output's channels, none of them null: the look at them takes no null tests. Their
  // number is known in each branch, where the look is inline. Each output shelf's recursion
  // carries an infinity or a NaN it gives on to every later frame (its feedback factor is
  // finite and not 0, at every rate): a channel holds one only where it ends on one. The look
  // starts at the last frames, and takes every frame (which silences them) where one is bad.
  bool bad;
  if (r_ptr != l_ptr) {
    // Both output shelves at once, as two lanes: what each gives alone.
    if (!_out_pair_live) {
      _out_pair.take(_out_filter_l.use_filter(), _out_filter_r.use_filter());
      _out_pair_live = true;
    }
    _out_pair.process(l_ptr, r_ptr, nbr_spl);
    bad = (is_non_finite(l_ptr[nbr_spl - 1]) || is_non_finite(r_ptr[nbr_spl - 1])) &&
          rezi::silence_non_finite_pair(l_ptr, r_ptr, nbr_spl);
  } else {
    give_back_out_pair();
    _out_filter_l.use_filter().process_block(l_ptr, l_ptr, nbr_spl);
    float* const chn[1] = {l_ptr};
    bad = is_non_finite(l_ptr[nbr_spl - 1]) && rezi::silence_non_finite_in(chn, 1, nbr_spl);
  }
  if (bad) {
    // A network or a filter gone to NaN or infinity would stay so: this sub-block is silence
    // and the next one starts from clear state.
    sync_clear_buffers();
  }
  // Detection is on while the editor shows the clip light: the look spares the two calls.
  if (_clip_detector.is_detecting()) {
    _clip_detector.process_block(l_ptr, nbr_spl);
    if (r_ptr != l_ptr) _clip_detector.process_block(r_ptr, nbr_spl);
  }
}

void DriftlingDsp::do_get_program(rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::store_program(*this, prog, NBR_PARAM);
  prog.set_extra_byte_size(NBR_EXTRA_BYTES);
  for (int v = 0; v < NBR_VOICES; ++v) {
    rezi::be::write_f32_bits(prog.use_extra_byte_buf() + 4 * v, _voice_arr[v].get_osc_phase());
  }
}

void DriftlingDsp::do_set_program(const rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::load_program(*this, prog, NBR_PARAM);
  const long nbr_phases = std::min(prog.get_extra_byte_size() / 4, long(NBR_VOICES));
  for (long v = 0; v < nbr_phases; ++v) {
    const float ph = rezi::be::read_f32_bits(prog.use_extra_byte_buf() + 4 * v);
    if (!std::isfinite(ph)) continue;
    // One turn keeps the oscillator's angle and the float's precision.
    float w = std::fmod(ph, TWO_PI_F);
    if (w < 0) w += TWO_PI_F;
    if (!(w < TWO_PI_F)) w = 0;
    _voice_arr[v].set_osc_phase(w);
  }
}
