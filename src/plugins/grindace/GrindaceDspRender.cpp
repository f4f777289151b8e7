// The audio-thread side of the DSP object: the render entries, sub-blocks cut at MIDI events,
// the chain in stereo and mono, bypass, the output stage and the parameter application at
// each sub-block start.
#include "grindace/GrindaceDsp.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

#include "dsp/MixingCpuSelect.h"
#include "grindace/DenormalOffsets.h"
#include "grindace/ParamGlobal.h"
#include "grindace/TessMidiMgr.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/HostDspInterface.h"
#include "rezi/TessAlgoMgr.h"
#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

using MixHost = zolt::dsp::BasicMixing;
using MixWork = zolt::dsp::BasicMixingAlign;

using grindace_nd::offset_end;
using grindace_nd::offset_group;
using grindace_nd::offset_lanes;
using grindace_nd::offset_one;

bool is_on(double v) { return std::floor(v + 0.5) != 0.0; }

// The host's buffers go through the aligned vector kernels when each starts on a 16-byte
// boundary: for the plain and constant-gain copies and mixes they give the plain kernels'
// results.
using dsp::mixing_takes_aligned;

// Runs group(i) over the groups of four samples, then one(i) over the samples left.
template <class G, class O>
inline void run_groups(long nbr_spl, G&& group, O&& one) {
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) group(i);
  for (; i < nbr_spl; ++i) one(i);
}

// NBUF buffers, the first at first_ptr and each stride floats after the one before, as a clear
// and the denormal offsets leave them, in one pass (each value worked out once).
template <int NBUF>
[[gnu::always_inline]] inline void fill_quiet(float* first_ptr, long stride, long nbr_spl) {
  const long end = offset_end(nbr_spl);
  const __m128 d = offset_lanes();
  run_groups(
      nbr_spl,
      [&](long i) {
        const __m128 x = offset_group(_mm_setzero_ps(), i, end, d);
        for (int k = 0; k < NBUF; ++k) _mm_storeu_ps(first_ptr + k * stride + i, x);
      },
      [&](long i) {
        const float x = offset_one(0.0f, i, end);
        for (int k = 0; k < NBUF; ++k) first_ptr[k * stride + i] = x;
      });
}

// A quiet band's two buffers as a clear and the denormal offsets leave them.
void fill_quiet_2(float* a_ptr, float* b_ptr, long nbr_spl) { fill_quiet<2>(a_ptr, b_ptr - a_ptr, nbr_spl); }

// The buffers of nbr_bands bands in a row (all quiet, two or three bands: one at least is
// active) so, in one pass.
[[gnu::always_inline]] inline void fill_quiet_bands(float* first_ptr, int nbr_bands, long stride, long nbr_spl) {
  if (nbr_bands == 2) {
    fill_quiet<4>(first_ptr, stride, nbr_spl);
  } else {
    fill_quiet<6>(first_ptr, stride, nbr_spl);
  }
}

// The mono form.
void fill_quiet_1(float* a_ptr, long nbr_spl) {
  const long end = offset_end(nbr_spl);
  const __m128 d = offset_lanes();
  run_groups(
      nbr_spl, [&](long i) { _mm_storeu_ps(a_ptr + i, offset_group(_mm_setzero_ps(), i, end, d)); },
      [&](long i) { a_ptr[i] = offset_one(0.0f, i, end); });
}

// The input at gain g into dst_1 and dst_2 (copy_2_2_v) with the denormal offsets added
// (add_denormal_2), in one pass: each sample is g * x + offset, as the two passes leave it. The
// groups of four before the offsets' end take the four offsets; a group past it (the last one of a
// block of whole groups, the end two samples before the block's) those of its low pair alone (its
// high pair's -0, which leaves a product as it is, +0 and -0 included).
void take_input_2(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, float g) {
  const long end = offset_end(nbr_spl);
  const __m128 d = offset_lanes();
  const __m128 gv = _mm_set1_ps(g);
  const long end_grp = nbr_spl & ~3L;
  auto group = [&](long i, __m128 o) __attribute__((always_inline)) {
    _mm_storeu_ps(dst_1 + i, _mm_add_ps(_mm_mul_ps(gv, _mm_loadu_ps(src_1 + i)), o));
    _mm_storeu_ps(dst_2 + i, _mm_add_ps(_mm_mul_ps(gv, _mm_loadu_ps(src_2 + i)), o));
  };
  long i = 0;
  for (; i + 4 <= end; i += 4) group(i, d);
  if (i < end_grp) {
    group(i, _mm_movelh_ps(d, _mm_set1_ps(-0.0f)));
    i += 4;
  }
  for (; i < nbr_spl; ++i) {
    const float x_1 = g * src_1[i];
    const float x_2 = g * src_2[i];
    dst_1[i] = offset_one(x_1, i, end);
    dst_2[i] = offset_one(x_2, i, end);
  }
}

// A heard band's split signal with the denormal offsets added (add_denormal_2's), back into its
// buffers a_ptr and b_ptr and into the wet path's w_a and w_b, in one pass; the groups of four
// take their offsets as take_input_2's (the -0 of a last group's high pair leaves a value as it
// is, +0 and -0 included).
[[gnu::always_inline]] inline void take_band_2(float* w_a, float* w_b, float* a_ptr, float* b_ptr, long nbr_spl) {
  const long end = offset_end(nbr_spl);
  const __m128 d = offset_lanes();
  const long end_grp = nbr_spl & ~3L;
  auto group = [&](long i, __m128 o) __attribute__((always_inline)) {
    const __m128 x_a = _mm_add_ps(_mm_loadu_ps(a_ptr + i), o);
    const __m128 x_b = _mm_add_ps(_mm_loadu_ps(b_ptr + i), o);
    _mm_storeu_ps(a_ptr + i, x_a);
    _mm_storeu_ps(b_ptr + i, x_b);
    _mm_storeu_ps(w_a + i, x_a);
    _mm_storeu_ps(w_b + i, x_b);
  };
  long i = 0;
  if (end_grp > 0) {
    for (; i + 4 < end_grp; i += 4) group(i, d);
    group(i, (end < end_grp) ? _mm_movelh_ps(d, _mm_set1_ps(-0.0f)) : d);
    i += 4;
  }
  for (; i < nbr_spl; ++i) {
    const float x_a = offset_one(a_ptr[i], i, end);
    const float x_b = offset_one(b_ptr[i], i, end);
    a_ptr[i] = x_a;
    b_ptr[i] = x_b;
    w_a[i] = x_a;
    w_b[i] = x_b;
  }
}

// The steady output in one pass: the dry input at gain g (copied, or mixed into the output with
// MIX), then the wet sum added (copy_2_2_v or mix_2_2_v, then mix_2_2), each sample as the two
// passes leave it. The output may be the dry input itself. The wet sum's right channel is the work
// buffer after its left one (one base for the two).
template <bool MIX>
void put_output_2(float* const* out, const float* const* dry, const float* wet_l, long nbr_spl, float g) {
  // Local copies of the pointers, which no store can reach; both channels read before either
  // is written, as the two-channel kernels do. The right output's a value of its own (the empty
  // asm): left to itself, the compiler may read it from the caller's array at each group.
  float* o[2] = {out[0], out[1]};
  asm("" : "+r"(o[1]));
  const float* const d[2] = {dry[0], dry[1]};
  const float* const w[2] = {wet_l, wet_l + work_buf_len};
  const __m128 gv = _mm_set1_ps(g);
  run_groups(
      nbr_spl,
      [&](long i) {
        __m128 x[2];
        for (int c = 0; c < 2; ++c) {
          x[c] = _mm_mul_ps(gv, _mm_loadu_ps(d[c] + i));
          if constexpr (MIX) x[c] = _mm_add_ps(x[c], _mm_loadu_ps(o[c] + i));
        }
        for (int c = 0; c < 2; ++c) _mm_storeu_ps(o[c] + i, _mm_add_ps(_mm_loadu_ps(w[c] + i), x[c]));
      },
      [&](long i) {
        float x[2];
        for (int c = 0; c < 2; ++c) {
          x[c] = g * d[c][i];
          if constexpr (MIX) x[c] = x[c] + o[c][i];
        }
        for (int c = 0; c < 2; ++c) o[c][i] = w[c][i] + x[c];
      });
}

}  // namespace

// ---- Render entries -------------------------------------------------------------------------

void GrindaceDsp::do_process_replacing(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block(out, in, nbr_spl, false);
}

void GrindaceDsp::do_process_mix(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block(out, in, nbr_spl, true);
}

// Inline in process_block, its one caller, as process_block_synced below.
[[gnu::always_inline]] inline void GrindaceDsp::tick(long len) {
  // The manager's own type: its tick is a direct call, inline. The flag the manager keeps
  // answers whether it has anything to tick.
  if (_tess_ticks) _tess_mgr->do_tick(len);
  tick_tess(int(len));
  tick_morpher(int(len));
  _midi_sync.advance_position(len);
  // With no flag raised since the last tick and no work it left, none of the parts has a change
  // to take: one test.
  if (_flag_tick() || _tick_work) tick_changes(len);
}

void GrindaceDsp::tick_changes(long len) {
  // Taken before the parts' flags, so that a change landing meanwhile is seen at the next sub-block.
  _flag_tick.reset();
  if (_flag_globals() ||
      dsp::ParamInertia::any_glides(_split_smooth_arr[0], _split_smooth_arr[1], _split_smooth_arr[2])) {
    tick_globals(len);
  }
  if (_audible_stale) {
    _audible_stale = false;
    update_solo_flag();
  }
  _fbk_line.tick();
  _input_module.tick();
  if (_bands_busy || _flag_bands()) {
    // Taken before the ticks, so that a change landing meanwhile is seen at the next sub-block.
    _flag_bands.reset();
    bool busy = false;
    for (BandModule& b : _band_arr) busy |= b.tick(len);
    _bands_busy = busy;
  }
  // The work the next tick has though no flag is raised: a glide, switches read again by a band's
  // tick, the feedback line's taps, the pre-distortion's gain, a band's ramps.
  _tick_work = _fbk_line.has_tick_work() || _bands_busy || _audible_stale || _input_module.has_tick_work() ||
               dsp::ParamInertia::any_glides(_split_smooth_arr[0], _split_smooth_arr[1], _split_smooth_arr[2]) ||
               _tick_always;
}

// Inline in process_block, its one caller: a sub-block's call and its set-up cost more than the
// loop's few steps when the sub-blocks are short.
// The sub-block's frames start at start in the host's buffers; a second channel is read only
// where it is connected.
[[gnu::always_inline]] inline void GrindaceDsp::process_block_synced(float** out, const float** in, long start,
                                                                     long len, bool mix, unsigned second) {
  const bool in_stereo = (second & rezi::HostDspInterface::SECOND_IN) != 0;
  const bool out_stereo = (second & rezi::HostDspInterface::SECOND_OUT) != 0;
  _fbk_line.set_next_process_state(out_stereo);
  const long end = start + len;
  // len is at most MAX_SUB_BLOCK (prepare_sub_block's bound), so within the line's piece: with no
  // feedback on, the whole sub-block is one piece, its length as given.
  static_assert(MAX_SUB_BLOCK <= FeedbackLine2::max_block_len);
  for (long pos = start; pos < end;) {
    const long n = end - pos;
    const long k = _fbk_line.is_active() ? _fbk_line.start_block(n) : n;
    if (out_stereo) {
      float* o[2] = {out[0] + pos, out[1] + pos};
      const float* i[2] = {in[0] + pos, in_stereo ? in[1] + pos : in[0] + pos};
      process_core_stereo(o, i, k, mix);
    } else {
      process_core_mono(out[0] + pos, in[0] + pos, k, mix);
    }
    _fbk_line.end_block(k);
    pos += k;
  }
}

void GrindaceDsp::process_block(float** out, const float** in, long nbr_spl, bool mix) {
  if (nbr_spl <= 0) return;
  if (!_init_flag) {
    // Nothing of a failed or missing init runs: silence, and the queued MIDI is dropped.
    if (!mix) {
      const bool out_stereo = _host != nullptr && _host->is_output_connected(0, 1);
      std::fill(out[0], out[0] + nbr_spl, 0.0f);
      if (out_stereo) std::fill(out[1], out[1] + nbr_spl, 0.0f);
    }
    _midi_sync.end_block();
    return;
  }
  post_load_check_prog_change();
  apply_next_bank();
  if (rezi::take_raised(_clear_req)) sync_clear_buffers();

  // The connections hold for the call: one look for both second channels.
  const unsigned second = _host->get_second_channels(0);
  for (long pos = 0; pos < nbr_spl;) {
    const long len = _midi_sync.prepare_sub_block(nbr_spl - pos, MAX_SUB_BLOCK);
    if (_non_finite_flag) {
      _non_finite_flag = false;
      sync_clear_buffers();
    }
    tick(len);
    ++_nbr_sub_blocks;
    _last_sub_block_len = len;
    if (_bypass) {
      float* o[2] = {out[0] + pos, out[1] != nullptr ? out[1] + pos : nullptr};
      const float* i[2] = {in[0] + pos, in[1] != nullptr ? in[1] + pos : nullptr};
      process_block_synced_bypass(o, i, len, mix, second);
    } else {
      process_block_synced(out, in, pos, len, mix, second);
    }
    pos += len;
  }
  _midi_sync.end_block();
}

void GrindaceDsp::process_block_synced_bypass(float** out, const float** in, long len, bool mix, unsigned second) {
  const bool in_stereo = (second & rezi::HostDspInterface::SECOND_IN) != 0;
  const bool out_stereo = (second & rezi::HostDspInterface::SECOND_OUT) != 0;
  if ((_meters.load(std::memory_order_relaxed) & METER_RMS) != 0) {
    if (in_stereo) {
      _rms_input.process_stereo(in[0], in[1], int(len), _trim);
    } else {
      _rms_input.process_mono(in[0], int(len), _trim);
    }
    _rms_output.process_zero(int(len));
  }
  if (in_stereo && out_stereo) {
    (mix ? MixHost::mix_2_2 : MixHost::copy_2_2)(out[0], out[1], in[0], in[1], len);
  } else if (out_stereo) {
    (mix ? MixHost::mix_1_2 : MixHost::copy_1_2)(out[0], out[1], in[0], len);
  } else if (in_stereo) {
    (mix ? MixHost::mix_2_1 : MixHost::copy_2_1)(out[0], in[0], in[1], len);
  } else {
    (mix ? MixHost::mix_1_1 : MixHost::copy_1_1)(out[0], in[0], len);
  }
}

// Inline, on the chain's own sums (no channel null): a short sub-block's look costs no call.
inline void GrindaceDsp::check_finite(float* const* wet, int nbr_chn, long len) {
  // A band, the feedback line or a filter gone to NaN or infinity would stay so: the wet sum is
  // silence (the feedback line takes it so) and the next sub-block starts from clear state.
  if (rezi::silence_non_finite_in(wet, nbr_chn, len)) _non_finite_flag = true;
}

// Inline: the chain calls it a dozen times a sub-block.
// The offset goes up on even samples and down on odd ones, the last pair or sample left alone;
// four samples at a time, then the pair left over, if any (the end is even), in the low half of
// a vector (x - d is x + -d).
inline void GrindaceDsp::add_denormal(float* buf_ptr, long nbr_spl) {
  const long end = offset_end(nbr_spl);
  const __m128 d = offset_lanes();
  long i = 0;
  for (; i + 4 <= end; i += 4) {
    _mm_storeu_ps(buf_ptr + i, _mm_add_ps(_mm_loadu_ps(buf_ptr + i), d));
  }
  if (i < end) {
    __m64* const pair = reinterpret_cast<__m64*>(buf_ptr + i);
    _mm_storel_pi(pair, _mm_add_ps(_mm_loadl_pi(_mm_setzero_ps(), pair), d));
  }
}

// add_denormal on two buffers in one loop, the offsets the same.
[[gnu::always_inline]] inline void GrindaceDsp::add_denormal_2(float* a_ptr, float* b_ptr, long nbr_spl) {
  const long end = offset_end(nbr_spl);
  const __m128 d = offset_lanes();
  long i = 0;
  for (; i + 4 <= end; i += 4) {
    _mm_storeu_ps(a_ptr + i, _mm_add_ps(_mm_loadu_ps(a_ptr + i), d));
    _mm_storeu_ps(b_ptr + i, _mm_add_ps(_mm_loadu_ps(b_ptr + i), d));
  }
  if (i < end) {
    __m64* const pair_a = reinterpret_cast<__m64*>(a_ptr + i);
    __m64* const pair_b = reinterpret_cast<__m64*>(b_ptr + i);
    _mm_storel_pi(pair_a, _mm_add_ps(_mm_loadl_pi(_mm_setzero_ps(), pair_a), d));
    _mm_storel_pi(pair_b, _mm_add_ps(_mm_loadl_pi(_mm_setzero_ps(), pair_b), d));
  }
}

// Inline in process_core_stereo, its one caller.
[[gnu::always_inline]] inline void GrindaceDsp::process_output_stereo(float** out, const float* const* wet,
                                                                      const float* const* dry, long len, bool mix,
                                                                      bool rms) {
  if (_dry_smooth._step != 0) {
    const float g0 = float(_dry_smooth._cur);
    _dry_smooth.tick(len);
    const float g1 = float(_dry_smooth._cur);
    (mix ? MixHost::mix_2_2_vlr : MixHost::copy_2_2_vlr)(out[0], out[1], dry[0], dry[1], len, g0, g1);
    (mixing_takes_aligned(out[0], out[1]) ? MixWork::mix_2_2 : MixHost::mix_2_2)(out[0], out[1], wet[0], wet[1],
                                                                                 len);
  } else {
    // Called by name, not through a pointer: each form inline.
    // The wet sum is work buffers 12 and 13 (process_core_stereo's).
    if (mix) {
      put_output_2<true>(out, dry, wet[0], len, float(_dry_smooth._cur));
    } else {
      put_output_2<false>(out, dry, wet[0], len, float(_dry_smooth._cur));
    }
  }
  if (rms) _rms_output.process_stereo(out[0], out[1], int(len), _inv_trim);
}

// ---- The chain ------------------------------------------------------------------------------

// The four bands heard, as two pairs side by side (the second on the upper halves of the wet
// buffers): their gates, then the four bands' dynamics, distortion and limiters as one; the bands
// share no state, so each gives the bits it gives alone; then the bands' sum into buffers 12 and 13
// (process_core_stereo's, with the DC blockers). A call of its own, as process_bands_stereo's.
void GrindaceDsp::process_quad_stereo(long len) {
  // The chain's input, work buffers 0 and 1 (process_core_stereo's).
  const float* const in_l = buf(0);
  const float* const in_r = buf(1);
  _splitter.split_block_stereo(int(len));
  float* const wet[2] = {buf(14), buf(15)};
  float* const wet_next[2] = {buf(16), buf(17)};
  float* const wet_third[2] = {wet[0] + work_buf_len / 2, wet[1] + work_buf_len / 2};
  float* const wet_fourth[2] = {wet_next[0] + work_buf_len / 2, wet_next[1] + work_buf_len / 2};
  // Band b's wet path from its split signal (its offsets added) and its feedback, then its gate.
  auto start_wet = [&](int b, float* const* w) __attribute__((always_inline)) {
    take_band_2(w[0], w[1], buf(2 + 2 * b), buf(3 + 2 * b), len);
    if (_fbk_line.is_active(b)) _fbk_line.mix_feedback_stereo(w, len, b);
    _band_arr[b].gate_block_stereo(w[0], w[1], in_l, in_r, len);
  };
  start_wet(0, wet);
  start_wet(1, wet_next);
  start_wet(2, wet_third);
  start_wet(3, wet_fourth);
  BandModule* const bands[4] = {&_band_arr[0], &_band_arr[1], &_band_arr[2], &_band_arr[3]};
  float* const w[8] = {wet[0],       wet[1],       wet_next[0],   wet_next[1],
                       wet_third[0], wet_third[1], wet_fourth[0], wet_fourth[1]};
  BandModule::begin_dyn_stereo_quad(bands, w, len);
  BandModule::process_disto_stereo_quad(bands, w, len);
  BandModule::end_block_stereo_quad(bands, w, len);
  // The sum, the bands' denormal offsets added as it reads them (add_denormal_2's on each band).
  _splitter.combine_block_stereo_dc_nd(int(len), _dc_arr[0].use_filter(), _dc_arr[1].use_filter());
}

// The first three bands alone heard, a pair and a third beside it (on the upper halves of the wet
// buffers): their wet paths, feedback and gates one after the other, then the three bands'
// dynamics, distortion and limiters as one, the fourth band quiet, as the band loop takes them
// (process_bands_stereo), without its tests; then the bands' sum into buffers 12 and 13, as
// process_quad_stereo's. A call of its own, as process_bands_stereo's.
void GrindaceDsp::process_triple_stereo(long len, bool rms) {
  // The chain's input, work buffers 0 and 1 (process_core_stereo's).
  const float* const in_l = buf(0);
  const float* const in_r = buf(1);
  _splitter.split_block_stereo(int(len));
  float* const wet[2] = {buf(14), buf(15)};
  float* const wet_next[2] = {buf(16), buf(17)};
  float* const wet_third[2] = {wet[0] + work_buf_len / 2, wet[1] + work_buf_len / 2};
  auto start_wet = [&](int b, float* const* w) __attribute__((always_inline)) {
    take_band_2(w[0], w[1], buf(2 + 2 * b), buf(3 + 2 * b), len);
    if (_fbk_line.is_active(b)) _fbk_line.mix_feedback_stereo(w, len, b);
    _band_arr[b].gate_block_stereo(w[0], w[1], in_l, in_r, len);
  };
  start_wet(0, wet);
  start_wet(1, wet_next);
  start_wet(2, wet_third);
  BandModule& first = _band_arr[0];
  BandModule& second = _band_arr[1];
  BandModule& third = _band_arr[2];
  BandModule::begin_dyn_stereo_triple(first, wet[0], wet[1], second, wet_next[0], wet_next[1], third, wet_third[0],
                                      wet_third[1], len);
  BandModule::process_disto_stereo_triple(first, wet[0], wet[1], second, wet_next[0], wet_next[1], third,
                                          wet_third[0], wet_third[1], len);
  BandModule::end_block_stereo_triple(first, wet[0], wet[1], second, wet_next[0], wet_next[1], third, wet_third[0],
                                      wet_third[1], len);
  if (rms) _band_arr[3].process_block_bypass(len);
  // The quiet band's buffers cleared, then the sum with every band's denormal offsets added as it
  // reads them: the heard bands' as add_denormal_2 leaves them, the quiet one's as fill_quiet_2's
  // (a clear and the offsets).
  run_groups(
      len,
      [&](long i) {
        _mm_storeu_ps(buf(8) + i, _mm_setzero_ps());
        _mm_storeu_ps(buf(9) + i, _mm_setzero_ps());
      },
      [&](long i) { buf(8)[i] = buf(9)[i] = 0.0f; });
  _splitter.combine_block_stereo_dc_nd(int(len), _dc_arr[0].use_filter(), _dc_arr[1].use_filter());
}

// The bands' steps but for the first band alone heard and the four heard as two pairs
// (process_core_stereo's cases): the split, then the bands heard in pairs or threes where they
// can, each other alone, the quiet ones filled. A call of its own, so that what its loop keeps is
// not kept in process_block.
void GrindaceDsp::process_bands_stereo(long len, bool rms) {
  // The chain's input, work buffers 0 and 1 (process_core_stereo's).
  const float* const in_l = buf(0);
  const float* const in_r = buf(1);
  // The denormal offsets of the bands heard come with their wet paths' copies, a quiet band's
  // with its fill.
  float* const wet[2] = {buf(14), buf(15)};
  float* const wet_next[2] = {buf(16), buf(17)};
  auto heard = [&](int b) { return b < _nbr_active_bands && _audible[b]; };
  // Band b's wet path from its split signal (its offsets added) and its feedback.
  auto start_wet = [&](int b, float* const* w) __attribute__((always_inline)) {
    take_band_2(w[0], w[1], buf(2 + 2 * b), buf(3 + 2 * b), len);
    if (_fbk_line.is_active(b)) _fbk_line.mix_feedback_stereo(w, len, b);
  };
  _splitter.split_block_stereo(int(len));
  int first_band = 0;
  if (_nbr_active_bands == 2 && _audible[0] && _audible[1] &&
      BandModule::can_pair(_band_arr[0], _band_arr[1], len)) {
    // The first two bands alone heard, as a pair: the band loop's steps for them and the two
    // past them, quiet, without its tests.
    BandModule& first = _band_arr[0];
    BandModule& second = _band_arr[1];
    start_wet(0, wet);
    first.gate_block_stereo(wet[0], wet[1], in_l, in_r, len);
    start_wet(1, wet_next);
    second.gate_block_stereo(wet_next[0], wet_next[1], in_l, in_r, len);
    BandModule::begin_dyn_stereo_pair(first, wet[0], wet[1], second, wet_next[0], wet_next[1], len);
    BandModule::process_disto_stereo_pair(first, wet[0], wet[1], second, wet_next[0], wet_next[1], len);
    BandModule::end_block_stereo_pair(first, wet[0], wet[1], second, wet_next[0], wet_next[1], len);
    add_denormal_2(buf(2), buf(3), len);
    add_denormal_2(buf(4), buf(5), len);
    if (rms) {
      for (int k = 2; k < NBR_BANDS; ++k) _band_arr[k].process_block_bypass(len);
    }
    fill_quiet_bands(buf(6), NBR_BANDS - 2, work_buf_len, len);
    first_band = NBR_BANDS;
  }
  for (int b = first_band; b < NBR_BANDS; ++b) {
    float* const band_l = buf(2 + 2 * b);
    float* const band_r = buf(3 + 2 * b);
    if (heard(b) && b + 1 < NBR_BANDS && heard(b + 1) &&
        BandModule::can_pair(_band_arr[b], _band_arr[b + 1], len)) {
      // Two bands heard side by side, their distortion stages as one.
      BandModule& first = _band_arr[b];
      BandModule& second = _band_arr[b + 1];
      float* const next_l = buf(4 + 2 * b);
      float* const next_r = buf(5 + 2 * b);
      start_wet(b, wet);
      first.gate_block_stereo(wet[0], wet[1], in_l, in_r, len);
      start_wet(b + 1, wet_next);
      second.gate_block_stereo(wet_next[0], wet_next[1], in_l, in_r, len);
      const int c = b + 2;
      // A third band heard after them, with no fourth heard to pair it, takes its steps beside
      // theirs (on the upper halves of the wet buffers): its gate first, then the three bands'
      // dynamics, distortion and limiters as one; the bands share no state, so each gives the
      // bits it gives alone.
      if (c < NBR_BANDS && heard(c) && !(c + 1 < NBR_BANDS && heard(c + 1)) &&
          BandModule::can_pair(_band_arr[c], _band_arr[c], len) && len <= work_buf_len / 2) {
        BandModule& third = _band_arr[c];
        float* const wet_third[2] = {wet[0] + work_buf_len / 2, wet[1] + work_buf_len / 2};
        start_wet(c, wet_third);
        third.gate_block_stereo(wet_third[0], wet_third[1], in_l, in_r, len);
        BandModule::begin_dyn_stereo_triple(first, wet[0], wet[1], second, wet_next[0], wet_next[1], third,
                                            wet_third[0], wet_third[1], len);
        BandModule::process_disto_stereo_triple(first, wet[0], wet[1], second, wet_next[0], wet_next[1], third,
                                                wet_third[0], wet_third[1], len);
        float* const third_l = buf(2 + 2 * c);
        float* const third_r = buf(3 + 2 * c);
        BandModule::end_block_stereo_triple(first, wet[0], wet[1], second, wet_next[0], wet_next[1], third,
                                            wet_third[0], wet_third[1], len);
        add_denormal_2(band_l, band_r, len);
        add_denormal_2(next_l, next_r, len);
        add_denormal_2(third_l, third_r, len);
        b += 2;
        continue;
      }
      BandModule::begin_dyn_stereo_pair(first, wet[0], wet[1], second, wet_next[0], wet_next[1], len);
      BandModule::process_disto_stereo_pair(first, wet[0], wet[1], second, wet_next[0], wet_next[1], len);
      BandModule::end_block_stereo_pair(first, wet[0], wet[1], second, wet_next[0], wet_next[1], len);
      add_denormal_2(band_l, band_r, len);
      add_denormal_2(next_l, next_r, len);
      ++b;
      continue;
    }
    if (heard(b)) {
      start_wet(b, wet);
      _band_arr[b].process_block_stereo(len);
    } else if (b >= _nbr_active_bands && b + 1 < NBR_BANDS) {
      // Two or three bands from here on past the active ones, all quiet: their buffers in one
      // pass (a last one alone takes the plain fill below). A quiet band's call feeds its meters
      // alone: with the meters off (enable_rms raises every band's flag with the DSP's) no call.
      if (rms) {
        for (int k = b; k < NBR_BANDS; ++k) _band_arr[k].process_block_bypass(len);
      }
      fill_quiet_bands(band_l, NBR_BANDS - b, work_buf_len, len);
      break;
    } else {
      if (rms) _band_arr[b].process_block_bypass(len);
      fill_quiet_2(band_l, band_r, len);
      continue;
    }
    add_denormal_2(band_l, band_r, len);
  }
}

// Inline in process_block_synced, its one caller (so in process_block).
[[gnu::always_inline]] inline void GrindaceDsp::process_core_stereo(float** out, const float* const* in, long len, bool mix) {
  float* const in_l = buf(0);
  float* const in_r = buf(1);
  take_input_2(in_l, in_r, in[0], in[1], len, _trim);
  // One read for the sub-block's meters and spectra.
  const unsigned meters = _meters.load(std::memory_order_relaxed);
  const bool rms = (meters & METER_RMS) != 0;
  if (rms) _rms_input.process_stereo(in_l, in_r, int(len));
  if ((meters & METER_FFT_IN) != 0) {
    for (long i = 0; i < len; ++i) _fft_input.push_sample((in_l[i] + in_r[i]) * 0.5f);
  }
  _input_module.process_block_stereo_nd(in_l, in_r, len);

  // Each case sums the bands into buffers 12 and 13, the first band alone, the quad and the triple
  // cases with their offsets in the sum's pass.
  // The first band alone heard: the band loop's steps for it and the three past it, quiet,
  // without its tests, its wet path's copy and their fill in the split's pass (no band's
  // processing reads the quiet ones' buffers). The other cases in a call of their own, so that
  // what their loop keeps is not kept here.
  if (_nbr_active_bands == 1 && _audible[0]) {
    float* const wet[2] = {buf(14), buf(15)};
    _splitter.split_block_stereo_first(int(len));
    if (_fbk_line.is_active(0)) _fbk_line.mix_feedback_stereo(wet, len, 0);
    _band_arr[0].process_block_stereo(len);
    if (rms) {
      for (int k = 1; k < NBR_BANDS; ++k) _band_arr[k].process_block_bypass(len);
    }
    // The band's offsets in the sum's pass.
    _splitter.combine_block_stereo_dc_first(int(len), _dc_arr[0].use_filter(), _dc_arr[1].use_filter());
  } else if (_nbr_active_bands == NBR_BANDS && _audible[0] && _audible[1] && _audible[2] && _audible[3] &&
             BandModule::can_pair(_band_arr[0], _band_arr[1], len) &&
             BandModule::can_pair(_band_arr[2], _band_arr[3], len) && len <= work_buf_len / 2) {
    process_quad_stereo(len);
  } else if (_nbr_active_bands >= 3 && _audible[0] && _audible[1] && _audible[2] &&
             (_nbr_active_bands == 3 || !_audible[3]) && BandModule::can_pair(_band_arr[0], _band_arr[1], len) &&
             BandModule::can_pair(_band_arr[2], _band_arr[2], len) && len <= work_buf_len / 2) {
    process_triple_stereo(len, rms);
  } else {
    process_bands_stereo(len, rms);
    _splitter.combine_block_stereo_dc(int(len), _dc_arr[0].use_filter(), _dc_arr[1].use_filter());
  }

  float* const sum[2] = {buf(12), buf(13)};
  _tone_filter.process_block_stereo(sum, int(len));
  _limiter.process_block_stereo(sum[0], sum[1], sum[0], sum[1], len);
  check_finite(sum, 2, len);
  if (_fbk_line.is_active()) _fbk_line.read_feedback_stereo(sum, len);
  process_output_stereo(out, sum, in, len, mix, rms);
  if ((meters & METER_FFT_OUT) != 0) {
    const float s = 0.5f * _inv_master_vol;
    for (long i = 0; i < len; ++i) _fft_output.push_sample((out[0][i] + out[1][i]) * s);
  }
}

void GrindaceDsp::process_core_mono(float* out, const float* in, long len, bool mix) {
  float* const x = buf(0);
  MixHost::copy_1_1_v(x, in, len, _trim);
  add_denormal(x, len);
  const unsigned meters = _meters.load(std::memory_order_relaxed);
  const bool rms = (meters & METER_RMS) != 0;
  if (rms) _rms_input.process_mono(x, int(len));
  if ((meters & METER_FFT_IN) != 0) {
    for (long i = 0; i < len; ++i) _fft_input.push_sample(x[i]);
  }
  _input_module.process_block_mono(x, len);
  add_denormal(x, len);

  _splitter.split_block_mono(x, int(len));
  for (int b = 0; b < _nbr_active_bands; ++b) add_denormal(buf(2 + 2 * b), len);
  float* const wet = buf(14);
  for (int b = 0; b < NBR_BANDS; ++b) {
    float* const band = buf(2 + 2 * b);
    if (b < _nbr_active_bands && _audible[b]) {
      MixWork::copy_1_1(wet, band, len);
      if (_fbk_line.is_active(b)) _fbk_line.mix_feedback_mono(wet, len, b);
      _band_arr[b].process_block_mono(band, wet, x, len);
    } else {
      if (rms) _band_arr[b].process_block_bypass(len);
      fill_quiet_1(band, len);
      continue;
    }
    add_denormal(band, len);
  }

  float* const sum = buf(12);
  _splitter.combine_block_mono(sum, int(len));
  _dc_arr[0].use_filter().process_block_nd(sum, sum, len);
  _tone_filter.process_block_mono(sum, int(len));
  _limiter.process_block(sum, sum, len);
  float* const sum_arr[1] = {sum};
  check_finite(sum_arr, 1, len);
  if (_fbk_line.is_active()) _fbk_line.read_feedback_mono(sum, len);
  process_output_mono(out, sum, in, len, mix, rms);
  if ((meters & METER_FFT_OUT) != 0) {
    for (long i = 0; i < len; ++i) _fft_output.push_sample(out[i] * _inv_master_vol);
  }
}

void GrindaceDsp::process_output_mono(float* out, const float* wet, const float* dry, long len, bool mix, bool rms) {
  if (_dry_smooth._step != 0) {
    const float g0 = float(_dry_smooth._cur);
    _dry_smooth.tick(len);
    const float g1 = float(_dry_smooth._cur);
    (mix ? MixHost::mix_1_1_vlr : MixHost::copy_1_1_vlr)(out, dry, len, g0, g1);
  } else {
    (mix ? MixHost::mix_1_1_v : MixHost::copy_1_1_v)(out, dry, len, float(_dry_smooth._cur));
  }
  MixHost::mix_1_1(out, wet, len);
  if (rms) _rms_output.process_mono(out, int(len), _inv_trim);
}

void GrindaceDsp::sync_clear_buffers() {
  _fbk_line.clear_buffers();
  for (BandModule& b : _band_arr) b.clear_buffers();
  _splitter.clear_buffers();
  _tone_filter.clear_buffers();
  _input_module.clear_buffers();
  for (dsp::Shelf& f : _dc_arr) f.use_filter().clear_buffers();
  for (dsp::ParamInertia& s : _split_smooth_arr) s.jump(s._target);
  _dry_smooth.jump(_dry_smooth._target);
  _flag_split.set();
  for (int k = 0; k < int(nbr_work_buf); ++k) MixWork::clear(buf(k), work_buf_len);
  _rms_input.clear_buffers();
  _rms_output.clear_buffers();
  _limiter.clear_buffers();
  _clip_seen.store(false, std::memory_order_relaxed);
  _clip_read.store(false, std::memory_order_relaxed);
}

// ---- Parameter application ------------------------------------------------------------------

void GrindaceDsp::tick_globals(long len) {
  // Taken before the six, so that a change after this is seen now or at the next sub-block.
  _flag_globals.reset();
  if (_flag_link()) {
    _flag_link.reset();
    const bool link = is_on(_link_ptr->get_val());
    if (link != _stereo_link) {
      _stereo_link = link;
      _fbk_line.notify_stereo_link(link);
      for (BandModule& b : _band_arr) b.notify_comp_link(link);
    }
  }
  if (_flag_tone()) {
    _flag_tone.reset();
    update_tone_filter();
  }
  bool split_changed = false;
  if (_flag_split()) {
    _flag_split.reset();
    for (int i = 0; i < 3; ++i) _split_smooth_arr[i].set_val(_split_arr[i]->get_val_norm());
    split_changed = true;
  }
  if (dsp::ParamInertia::any_glides(_split_smooth_arr[0], _split_smooth_arr[1], _split_smooth_arr[2])) {
    for (dsp::ParamInertia& s : _split_smooth_arr) {
      if (s._step != 0) {
        s.tick(len);
        split_changed = true;
      }
    }
  }
  if (split_changed) update_band_splitters();
  if (_flag_disto()) {
    _flag_disto.reset();
    _input_module.set_pre_gain(float(_disto_amount_ptr->get_val()));
  }
  bool vol_changed = false;
  if (_flag_master()) {
    _flag_master.reset();
    vol_changed = true;
  }
  if (_flag_level()) {
    _flag_level.reset();
    const bool ovr = _ovrspl_req.load(std::memory_order_relaxed);
    if (ovr != _ovrspl) {
      _ovrspl = ovr;
      update_child_sample_freq();
    }
    const float w = float(_trim_ptr->get_val());
    const float inv_w = w > 0 ? 1 / w : 0;
    _rms_output.apply_volume(inv_w * _inv_trim);
    _trim = w;
    _inv_trim = inv_w;
    const bool bypass = is_on(_bypass_ptr->get_val());
    if (bypass != _bypass) {
      _bypass = bypass;
      _rms_input.apply_volume(bypass ? inv_w : w);
    }
    vol_changed = true;
  }
  if (vol_changed) {
    const float u = float(_drywet_ptr->get_val());
    const float v = u * u * (3 - 2 * u);
    const float m = float(_master_ptr->get_val());
    const float g_wet = v * m * _inv_trim;
    const float g_dry = m * std::sqrt(std::max(1 - v * v, 0.0f));
    for (BandModule& b : _band_arr) b.notify_master_vol(g_wet);
    _fbk_line.notify_master_vol(g_wet);
    _dry_smooth.set_val(g_dry);
    const float thr = 0.75f * v + 0.000001f;
    _limiter.set_level(thr);
    _limiter.set_threshold(thr * thr);
    _inv_master_vol = m > 0 ? 1 / m : 0;
  }
}

void GrindaceDsp::update_band_splitters() {
  // A split whose smoother has not moved keeps the frequency worked out from it.
  for (int i = 0; i < 3; ++i) {
    const double x = _split_smooth_arr[i]._cur;
    if (!(x == _split_pow_at[i])) {
      _split_pow_at[i] = x;
      _split_pow_freq[i] = float(20 * std::pow(1024.0, x));
    }
    _splitter.set_split_freq(_split_pow_freq[i], i);
  }
  _splitter.update();
  const float s0 = _splitter.get_split_freq(0);
  const float s1 = _splitter.get_split_freq(1);
  const float s2 = _splitter.get_split_freq(2);
  const float edges[NBR_BANDS][2] = {{5, s0}, {s0, s1}, {s1, s2}, {s2, 0.475f * _sample_freq}};
  for (int b = 0; b < NBR_BANDS; ++b) {
    _band_arr[b].notify_band_cutoff(edges[b][0], edges[b][1]);
    _fbk_line.notify_band_cutoff(edges[b][0], edges[b][1], b);
  }
  _nbr_active_bands = _splitter.get_nbr_active_bands();
  _audible_stale = true;
}

void GrindaceDsp::update_solo_flag() {
  bool any_solo = false;
  for (int b = 0; b < NBR_BANDS; ++b) {
    _audible[b] = _band_arr[b].get_solo_flag();
    if (b < _nbr_active_bands && _audible[b]) any_solo = true;
  }
  if (!any_solo) {
    for (int b = 0; b < NBR_BANDS; ++b) _audible[b] = !_band_arr[b].get_mute_flag();
  }
}

void GrindaceDsp::update_tone_filter() {
  const float freq = float(_tone_freq_ptr->get_val());
  const float color = float(_tone_color_ptr->get_val());
  _tone_filter.set_color(color);
  _fbk_line.notify_tone_filter_color(color);
  _tone_filter.set_freq(freq);
  _tone_filter.update();
}
