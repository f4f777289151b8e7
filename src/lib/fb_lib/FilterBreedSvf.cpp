#include "fb_lib/FilterBreedSvf.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <cassert>
#include <cmath>
#include <cstdint>

#include <xmmintrin.h>

namespace fb_lib {

namespace {

// std::clamp(x, -1, 1) on each sample, four at a time: max(-1, x) then min(1, .), operands in
// that order so that a NaN comes through as std::clamp lets it.
void clip_unit(float* p, long nbr_spl) {
  const __m128 lo = _mm_set1_ps(-1.0f);
  const __m128 hi = _mm_set1_ps(1.0f);
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) _mm_storeu_ps(p + i, _mm_min_ps(hi, _mm_max_ps(lo, _mm_loadu_ps(p + i))));
  for (; i < nbr_spl; ++i) p[i] = std::clamp(p[i], -1.0f, 1.0f);
}

// GainSmoother::scale on four buffers of a short span (is_short), each by its gain, the four's
// vectors in one loop.
void scale_short_4(float* const buf[], long nbr_spl, const float g[]) {
  float* const p[4] = {buf[0], buf[1], buf[2], buf[3]};
  const __m128 gv[4] = {_mm_set1_ps(g[0]), _mm_set1_ps(g[1]), _mm_set1_ps(g[2]), _mm_set1_ps(g[3])};
  for (long i = 0; i < nbr_spl; i += 4) {
    for (int k = 0; k < 4; ++k) _mm_storeu_ps(p[k] + i, _mm_mul_ps(gv[k], _mm_loadu_ps(p[k] + i)));
  }
}

// clip_unit on the buffers K of whole vectors (nbr_spl a multiple of 4), their vectors in one
// loop.
template <std::size_t... K>
void clip_unit_lanes(float* const buf[], long nbr_spl, std::index_sequence<K...>) {
  const __m128 lo = _mm_set1_ps(-1.0f);
  const __m128 hi = _mm_set1_ps(1.0f);
  float* const p[] = {buf[K]...};
  for (long i = 0; i < nbr_spl; i += 4) {
    for (float* q : p) _mm_storeu_ps(q + i, _mm_min_ps(hi, _mm_max_ps(lo, _mm_loadu_ps(q + i))));
  }
}

}  // namespace

FilterBreedSvf::FilterBreedSvf() {
  do_set_sample_freq(44100);
  do_update_filter();
  do_clear_buffers();
}

void FilterBreedSvf::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  for (auto& s : _stage_arr) {
    s.set_sample_freq(fs);
  }
  _update_flag = true;
}

void FilterBreedSvf::update_gain() {
  const float n = float(_nbr_stages);
  const float a = 1 - _aux;
  const float r = _reso;
  float g = 1;
  if (_shape == FilterShape_BP) {
    g = n * std::exp(-n * a * r * (2 - r));
  } else if (_shape != FilterShape_NOTCH) {
    const float k = 0.4f / n;
    g = k / (a * r * r + k);
  }
  _gain.set_target(g);
}

void FilterBreedSvf::update_filter_like(const FilterBreedSvf* ref) {
  // The reference's stages that its last update brought up to date.
  const int nbr_ref = (ref != nullptr && !ref->_update_flag) ? ref->_nbr_stages : 0;
  _update_flag = false;
  limit_nbr_stages();
  // The values read once: the stages' stores below would have them read again each time.
  const FilterShape shape = _shape;
  const int nbr_stages = _nbr_stages;
  const float reso = _reso;
  const bool shape_flag = (shape != _last_shape);
  // The gain follows the shape, the count, the resonance and the fatness.
  bool gain_flag = shape_flag || _aux != _last_aux;
  if (reso != _last_reso || nbr_stages != _last_nbr_stages || shape_flag) {
    if (shape == FilterShape_NOTCH) {
      for (auto& s : _stage_arr) {
        s.set_reso(0.75f * reso);
      }
    } else {
      const float hi = (shape == FilterShape_PEAK) ? 0.75f : 0.5f;
      const float lo = (shape == FilterShape_PEAK) ? 0.0f : 0.1f;
      _stage_arr[0].set_reso(reso);
      for (int i = 1; i < MAX_NBR_STAGES; ++i) {
        _stage_arr[i].set_reso(std::clamp(reso, lo, hi));
      }
    }
    gain_flag = true;
  }
  // The reference on the same values (the other channel's, most ticks): its stages, of the
  // same shape and resonance, hold every term this breed's would work out (a stage's resonance
  // follows from those two alone, but for the sign of a zero, which gives the same terms).
  if (nbr_ref == nbr_stages && ref->_shape == shape && reso == ref->_reso &&
      std::bit_cast<uint32_t>(_freq) == std::bit_cast<uint32_t>(ref->_freq) &&
      std::bit_cast<uint32_t>(_sample_freq) == std::bit_cast<uint32_t>(ref->_sample_freq)) {
    for (int i = 0; i < nbr_stages; ++i) _stage_arr[i].take_terms(ref->_stage_arr[i]);
  } else {
    update_stages(ref, nbr_ref);
  }
  if (gain_flag) {
    // The reference of the same shape, count of stages, resonance and aux amount (the same
    // bits; the other channel's, most ticks) holds the gain's target update_gain works out from
    // them: its own last update set it from those values, or from ones equal to them, which give
    // the same gain.
    if (nbr_ref == nbr_stages && ref->_shape == shape &&
        std::bit_cast<uint32_t>(reso) == std::bit_cast<uint32_t>(ref->_reso) &&
        std::bit_cast<uint32_t>(_aux) == std::bit_cast<uint32_t>(ref->_aux)) {
      _gain.set_target(ref->_gain.get_target());
    } else {
      update_gain();
    }
  }
  store_last();
}

void FilterBreedSvf::update_stages(const FilterBreedSvf* ref, int nbr_ref) {
  // Read once, as above.
  const int nbr_stages = _nbr_stages;
  const float freq = _freq;
  for (int i = 0; i < nbr_stages; ++i) {
    _stage_arr[i].set_freq(freq);
    if (i < nbr_ref) {
      _stage_arr[i].update_filter_after(ref->_stage_arr[i]);
    } else if (i > 0) {
      _stage_arr[i].update_filter_after(_stage_arr[i - 1]);
    } else {
      // The module's cutoffs are 20 Hz and up: the polynomial's sine gives libm's term.
      _stage_arr[i].update_filter_near();
    }
  }
}

void FilterBreedSvf::do_process_block(float* out, const float* in, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    out[i] = std::clamp(in[i], -1.0f, 1.0f);
  }
  const auto kind = Stage::Output(int(_shape));
  for (int i = 0; i < _nbr_stages; ++i) {
    _stage_arr[i].process_block(out, nbr_spl, kind);
  }
  _gain.process_block(out, nbr_spl);
}

[[gnu::always_inline]] inline void FilterBreedSvf::fill_cascades(FilterBreedSvf* const b[], int nbr_lanes,
                                                                 Stage* casc[]) {
  const int nbr_stages = b[0]->_nbr_stages;
  for (int i = 0; i < nbr_stages; ++i) {
    for (int k = 0; k < nbr_lanes; ++k) casc[nbr_lanes * i + k] = &b[k]->_stage_arr[i];
  }
}

bool FilterBreedSvf::make_cascade_list(FilterBreedSvf* const b[], CascadeList& list) {
  if (!is_channel_cascades(b, 8)) return false;
  fill_cascades(b, 8, list.casc);
  list.nbr_stages = b[0]->_nbr_stages;
  return true;
}

void FilterBreedSvf::process_cascade_list(FilterBreedSvf* const b[], int nbr_lanes, const CascadeList& list,
                                          float* const buf[], long nbr_spl) {
  // Four (or eight) channels of one shape and count of stages, each channel a lane of one
  // vector (or two) per stage: the stages overlap in time, and so do the vectors.
  // The input is clipped as it is read, and steady gains are applied as the block is written.
  assert(list.nbr_stages == b[0]->_nbr_stages && list.casc[0] == &b[0]->_stage_arr[0]);
  // Gains that all stand still (most blocks) are told in one test and taken as they stand
  // (eight lanes, the usual count, unrolled).
  GainSmoother::Span span[8];
  float gain[8];
  std::uint64_t glide_bits = 0;
  const auto take_gains = [&](int n) {
    for (int k = 0; k < n; ++k) {
      const GainSmoother& g = b[k]->_gain;
      glide_bits |= g.glide_bits();
      gain[k] = g.get_cur();
    }
  };
  if (nbr_lanes == 8) {
    take_gains(8);
  } else {
    take_gains(nbr_lanes);
  }
  bool steady = true;
  if (glide_bits != 0) {
    for (int k = 0; k < nbr_lanes; ++k) {
      span[k] = b[k]->_gain.tick(nbr_spl);
      gain[k] = span[k].g0;
      steady = steady && span[k].is_steady();
    }
  }
  const auto kind = Stage::Output(int(b[0]->_shape));
  Stage::process_block_channel_cascades(list.casc, list.nbr_stages, nbr_lanes, buf, nbr_spl, kind,
                                        steady ? gain : nullptr, 1.0f);
  if (!steady) {
    for (int k = 0; k < nbr_lanes; ++k) GainSmoother::apply(buf[k], nbr_spl, span[k]);
  }
}

bool FilterBreedSvf::run_stages_2(FilterBreedSvf* const b[], float* const buf[], long nbr_spl) {
  clip_unit_lanes(buf, nbr_spl, std::make_index_sequence<2>());
  process_stages_lanes(b, 2, buf, nbr_spl);
  // Two gains that stand still at 1 (a notch's) change nothing.
  return gains_held_at_1_2(b);
}

void FilterBreedSvf::process_kept_lanes_2(FilterBreedSvf* const b[], float* const buf[], long nbr_spl, LaneRun run) {
  // Run stage by stage in whole vectors, both gains standing still at 1 (a stereo notch; told
  // before the stages, which do not touch them): nothing is left but the clip and the stages.
  if (run == LaneRun::STAGES && (nbr_spl & 3) == 0 && gains_held_at_1_2(b)) {
    clip_unit_lanes(buf, nbr_spl, std::make_index_sequence<2>());
    process_stages_lanes(b, 2, buf, nbr_spl);
    return;
  }
  process_block_lanes_run(b, 2, buf, nbr_spl, run);
}

void FilterBreedSvf::make_pair_list(FilterBreedSvf* const b[], PairList& list) {
  assert(get_lane_run(b, 4) == LaneRun::CASCADE_PAIRS);
  const int nbr_stages = b[0]->_nbr_stages;
  list.nbr_stages = nbr_stages;
  // The order run_lanes gives them (a rare call: left rolled).
#pragma GCC unroll 1
  for (int c = 0; c < 2; ++c) {
    list.kind[c] = Stage::Output(int(b[2 * c]->_shape));
#pragma GCC unroll 1
    for (int i = 0; i < nbr_stages; ++i) {
      for (int k = 0; k < 2; ++k) list.casc[2 * nbr_stages * c + 2 * i + k] = &b[2 * c + k]->_stage_arr[i];
    }
  }
}

void FilterBreedSvf::process_pair_list(FilterBreedSvf* const b[], const PairList& list, float* const buf[],
                                       long nbr_spl) {
  assert(list.nbr_stages == b[0]->_nbr_stages && list.casc[0] == &b[0]->_stage_arr[0]);
  // A host's short block with four gains that all stand still away from 1 (the usual): told
  // before the stages (which do not touch them), and run as run_lanes runs it, the list
  // standing for the stages' look-up. The rest on the general road.
  if (GainSmoother::is_short(nbr_spl) &&
      (b[0]->_gain.glide_bits() | b[1]->_gain.glide_bits() | b[2]->_gain.glide_bits() |
       b[3]->_gain.glide_bits()) == 0) {
    const float g[4] = {b[0]->_gain.get_cur(), b[1]->_gain.get_cur(), b[2]->_gain.get_cur(),
                        b[3]->_gain.get_cur()};
    if ((g[0] != 1.0f) & (g[1] != 1.0f) & (g[2] != 1.0f) & (g[3] != 1.0f)) {
      clip_unit_lanes(buf, nbr_spl, std::make_index_sequence<4>());
      Stage::process_block_cascades(list.casc, list.nbr_stages, 2, buf, nbr_spl, list.kind);
      scale_short_4(buf, nbr_spl, g);
      return;
    }
  }
  process_block_lanes_run(b, 4, buf, nbr_spl, LaneRun::CASCADE_PAIRS);
}

// Inlined in process_block_lanes_run, the road of every lane run.
[[gnu::always_inline]] inline void FilterBreedSvf::run_lanes(FilterBreedSvf* const b[], int nbr_lanes,
                                                             float* const buf[], long nbr_spl, LaneRun run) {
  const int nbr_stages = b[0]->_nbr_stages;
  if (run == LaneRun::CHANNEL_CASCADES) {
    CascadeList list;
    fill_cascades(b, nbr_lanes, list.casc);
    list.nbr_stages = nbr_stages;
    process_cascade_list(b, nbr_lanes, list, buf, nbr_spl);
    return;
  }
  if (nbr_lanes == 4 && (nbr_spl & 3) == 0) {
    clip_unit_lanes(buf, nbr_spl, std::make_index_sequence<4>());
  } else if (nbr_lanes == 2 && run == LaneRun::STAGES && (nbr_spl & 3) == 0) {
    if (run_stages_2(b, buf, nbr_spl)) return;
    // The stages ran: their gains as each smoother gives it, below.
    run = LaneRun::NONE;
  } else {
    for (int k = 0; k < nbr_lanes; ++k) clip_unit(buf[k], nbr_spl);
  }
  if (run == LaneRun::CASCADE_PAIRS) {
    // Stereo pairs (lanes 0 and 1, and 2 and 3), each with its own output kind: each pair's
    // stages overlap in time, and the pairs overlap each other.
    Stage* casc[4 * MAX_NBR_STAGES];
    Stage::Output kind[2] = {Stage::Output_LP, Stage::Output_LP};  // one pair reads only the first
    const int nbr_pairs = nbr_lanes / 2;
    for (int c = 0; c < nbr_pairs; ++c) {
      kind[c] = Stage::Output(int(b[2 * c]->_shape));
      for (int i = 0; i < nbr_stages; ++i) {
        for (int k = 0; k < 2; ++k) casc[2 * nbr_stages * c + 2 * i + k] = &b[2 * c + k]->_stage_arr[i];
      }
    }
    Stage::process_block_cascades(casc, nbr_stages, nbr_pairs, buf, nbr_spl, kind);
  } else if (run == LaneRun::STAGES) {
    process_stages_lanes(b, nbr_lanes, buf, nbr_spl);
  }
  // Four gains that all stand still away from 1 (the usual "SVF" gains, in a host's short
  // blocks) are told in one test and their products taken in one loop; the rest as each
  // smoother gives it.
  if (nbr_lanes == 4 && GainSmoother::is_short(nbr_spl) &&
      (b[0]->_gain.glide_bits() | b[1]->_gain.glide_bits() | b[2]->_gain.glide_bits() |
       b[3]->_gain.glide_bits()) == 0) {
    const float g[4] = {b[0]->_gain.get_cur(), b[1]->_gain.get_cur(), b[2]->_gain.get_cur(),
                        b[3]->_gain.get_cur()};
    if ((g[0] != 1.0f) & (g[1] != 1.0f) & (g[2] != 1.0f) & (g[3] != 1.0f)) {
      scale_short_4(buf, nbr_spl, g);
      return;
    }
  }
  for (int k = 0; k < nbr_lanes; ++k) {
    b[k]->_gain.process_block(buf[k], nbr_spl);
  }
}

void FilterBreedSvf::process_block_lanes(FilterBreedSvf* const b[], int nbr_lanes, float* const buf[], long nbr_spl) {
  [[maybe_unused]] const bool done = process_block_lanes_if(b, nbr_lanes, buf, nbr_spl);
  assert(done);
}

FilterBreedSvf::LaneRun FilterBreedSvf::process_block_lanes_run(FilterBreedSvf* const b[], int nbr_lanes,
                                                                float* const buf[], long nbr_spl, LaneRun run) {
  if (run == LaneRun::NONE) run = get_lane_run(b, nbr_lanes);
  if (run == LaneRun::NONE) return run;
  run_lanes(b, nbr_lanes, buf, nbr_spl, run);
  return run;
}

bool FilterBreedSvf::is_channel_cascades(const FilterBreedSvf* const b[], int nbr_lanes) {
  if (nbr_lanes != 4 && nbr_lanes != 8) return false;
  const FilterShape shape = b[0]->_shape;
  const int nbr_stages = b[0]->_nbr_stages;
  // Every lane looked at, without a branch each: in the usual call they all match.
  bool same = true;
  for (int k = 1; k < nbr_lanes; ++k) same &= (b[k]->_shape == shape) & (b[k]->_nbr_stages == nbr_stages);
  return nbr_stages >= 2 && same;
}

bool FilterBreedSvf::can_process_lanes(const FilterBreedSvf* const b[], int nbr_lanes) {
  return get_lane_run(b, nbr_lanes) != LaneRun::NONE;
}

FilterBreedSvf::LaneRun FilterBreedSvf::get_lane_run(const FilterBreedSvf* const b[], int nbr_lanes) {
  // Eight lanes go only as channel cascades.
  if (nbr_lanes == 8) return is_channel_cascades(b, nbr_lanes) ? LaneRun::CHANNEL_CASCADES : LaneRun::NONE;
  if (nbr_lanes < 1 || nbr_lanes > 4) return LaneRun::NONE;
  // One look at the shapes and counts: of one shape, the breeds go as the cascades of
  // is_channel_cascades or of stereo pairs where those take them, otherwise stage by stage;
  // of several, only as stereo-pair cascades.
  const int nbr_stages = b[0]->_nbr_stages;
  bool one_shape = true;
  bool one_count = true;
  for (int k = 1; k < nbr_lanes; ++k) {
    one_shape = one_shape && b[k]->_shape == b[0]->_shape;
    one_count = one_count && b[k]->_nbr_stages == nbr_stages;
  }
  if (!one_shape) {
    // Stereo pairs, lanes 0 and 1 (and 2 and 3), of one count of 2 or 3 stages, each pair of
    // one shape.
    const bool pairs = (nbr_lanes == 2 || nbr_lanes == 4) && one_count && nbr_stages >= 2 && nbr_stages <= 3
                       && b[1]->_shape == b[0]->_shape && (nbr_lanes == 2 || b[3]->_shape == b[2]->_shape);
    return pairs ? LaneRun::CASCADE_PAIRS : LaneRun::NONE;
  }
  if (one_count && nbr_stages >= 2) {
    if (nbr_lanes == 4) return LaneRun::CHANNEL_CASCADES;
    if (nbr_lanes == 2 && nbr_stages <= 3) return LaneRun::CASCADE_PAIRS;
  }
  return LaneRun::STAGES;
}

// Flattened: the stages' lanes of each output kind run inline, whatever the rest of the unit
// leaves the compiler to spend.
[[gnu::flatten]] void FilterBreedSvf::process_stages_lanes(FilterBreedSvf* const b[], int nbr_lanes, float* const buf[],
                                                          long nbr_spl) {
  const auto kind = Stage::Output(int(b[0]->_shape));
  for (int i = 0; i < MAX_NBR_STAGES; ++i) {
    Stage* f[4];
    float* lane_buf[4];
    int n = 0;
    for (int k = 0; k < nbr_lanes; ++k) {
      if (i < b[k]->_nbr_stages) {
        f[n] = &b[k]->_stage_arr[i];
        lane_buf[n] = buf[k];
        ++n;
      }
    }
    if (n == 0) {
      break;
    }
    Stage::process_block_lanes(f, n, lane_buf, nbr_spl, kind);
  }
}

void FilterBreedSvf::do_clear_buffers() {
  for (auto& s : _stage_arr) {
    s.clear_buffers();
  }
  finish_clear();
}

}  // namespace fb_lib
