/*
 * Turns shape, cutoff, resonance and fatness into up to three second-order sections and an output
 * gain. Setters only store values and raise the update flag; do_update_filter then designs an
 * analogue prototype around a cutoff of 1, scales it to the cutoff through each stage's _biq and
 * hands the result to _run, the only one of the two that filters audio. The block functions read
 * _run, _nbr_stages and _gain, and except for process_block_lanes_8 they do not run a pending
 * update, so one must have run before them. A breed's gain always follows its last section.
 */
#include "fb_lib/FilterBreedBiquad.h"

#include "dsp/FilterSTransform.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace fb_lib {

// Resonance is mapped exponentially over a factor of 100: exp(-reso * _q_max_log) goes from 1 at 0
// through 0.1 at 0.5 to 0.01 at 1.
const double FilterBreedBiquad::_q_max_log = std::log(100.0);

// The first update finds every last value at -1 and so designs everything; the clear after it
// makes the gain start on its target instead of gliding there.
FilterBreedBiquad::FilterBreedBiquad() {
  do_update_filter();
  do_clear_buffers();
}

void FilterBreedBiquad::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  // All three stages take the rate, used or not, because do_update_filter sets only the cutoff and
  // a later rise in the stage count would otherwise find an old rate. _run follows at the next
  // update.
  for (auto& s : _stage_arr) {
    s._biq.set_sample_freq(fs);
    s._biq.transform_s_to_z();
  }
  _update_flag = true;
}

void FilterBreedBiquad::design_proto_filter() {
  switch (_shape) {
    case FilterShape_LP:
    case FilterShape_HP: design_proto_filter_lhp(); break;
    case FilterShape_PEAK: design_proto_filter_peak(); break;
    case FilterShape_NOTCH: design_proto_filter_notch(); break;
    case FilterShape_BP: design_proto_filter_bp(); break;
    default: break;
  }
}

// Coefficients run in ascending powers of s, so a low-pass has its numerator in b0 and a high-pass
// in b2. The dampings are those of a Butterworth cascade: 1.414 for one stage, 1.848 and 0.765 for
// two. The last stage is the least damped, which is why do_update_filter puts the resonance there;
// this design leaves resonance out.
void FilterBreedBiquad::design_proto_filter_lhp() {
  const int n = _nbr_stages;
  const bool lp = (_shape == FilterShape_LP);
  for (int i = 0; i < n; ++i) {
    const float damp = float(2 * std::cos((2 * i + 1) * std::numbers::pi / (4 * n)));
    _stage_arr[i].set_proto(lp ? 1.0f : 0.0f, 0, lp ? 0.0f : 1.0f, 1, damp, 1);
  }
}

void FilterBreedBiquad::design_proto_filter_peak() {
  const int n = _nbr_stages;
  // At the centre each section has a gain of 1 / g, so dividing the exponent by n keeps the peak
  // the same for any stage count: reso 0.5 gives 10, from one section of 10 or two of 3.16.
  const float g = float(std::exp(-_reso * _q_max_log / n));
  for (int i = 0; i < n; ++i) {
    _stage_arr[i].set_proto(1, 1, 1, 1, g, 1);
  }
}

void FilterBreedBiquad::design_proto_filter_notch() {
  // g sets the notch width, from 1 at reso 0 down to 0.032 at reso 1; limit_nbr_stages has already
  // cut the count to the one stage filled here.
  const float g = float(std::exp(-0.75 * _reso * _q_max_log));
  _stage_arr[0].set_proto(1, 0, 1, 1, g, 1);
}

void FilterBreedBiquad::design_proto_filter_bp() {
  const double b = std::exp((1 - 2 * double(_reso)) * _q_max_log);
  if (_reso >= 0.5f) {
    design_proto_filter_bp_normal(1.0f, float(b));
  } else {
    // x is the upper edge of a band of width b around 1, as x - 1/x = b. The lower value d never
    // goes below 10 / _freq, so this design depends on the cutoff too. At reso 0, b is 100 and x
    // about 100.01; with a cutoff of 500, d is 0.02, giving a centre of 1.414 and a width of
    // 99.99.
    const double x = (std::sqrt(b * b + 4) + b) * 0.5;
    const double d = std::max(10.0 / double(_freq), 1 / x);
    design_proto_filter_bp_normal(float(std::sqrt(d * x)), float(x - d));
  }
}

void FilterBreedBiquad::design_proto_filter_bp_normal(float w0, float bw) {
  const int n = _nbr_stages;
  const float k = 1.0f / w0;
  if (n >= 2) {
    // The upper complex pole of a Butterworth low-pass of order n: -0.707 + 0.707j for two stages,
    // -0.5 + 0.866j for three. It becomes two band-pass poles, one for each of stages 0 and 1.
    const double theta = (n - 1) * (std::numbers::pi * 0.5) / n;
    const std::complex<double> p(-std::cos(theta), std::sin(theta));
    std::complex<double> p1;
    std::complex<double> p2;
    dsp::FilterSTransform::lp_2_pb_polezero(p1, p2, p, bw);
    const std::complex<double> pp[2] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
      _stage_arr[i].set_proto(0, k * bw, 0, 1, float(-2 * k * pp[i].real()),
                              float(k * k * std::norm(pp[i])));
    }
  }
  // An odd order also has a real pole, which makes one section centred on w0: the only stage when
  // n is 1, stage 2 when n is 3.
  if ((n & 1) != 0) {
    _stage_arr[n - 1].set_proto(0, k * bw, 0, 1, k * bw, k * k);
  }
}

// Fatness 1 leaves low-pass, high-pass and peak at unity gain; less turns them down as resonance
// rises. A peak at reso 0.5 and fatness 0 gets 0.1, which brings its centre from 10 back to 1. A
// notch stays at 1.
void FilterBreedBiquad::update_gain() {
  const double r = _reso;
  const double a = _aux;
  double g = 1;
  switch (_shape) {
    case FilterShape_LP:
    case FilterShape_HP: g = std::exp(_q_max_log * 0.25 * (a - 1) * r); break;
    case FilterShape_PEAK: g = std::exp(_q_max_log * (a - 1) * r); break;
    case FilterShape_BP: g = std::exp((a + 0.5) * r * r * _q_max_log); break;
    default: break;
  }
  _gain.set_target(float(g));
}

void FilterBreedBiquad::do_update_filter() {
  _update_flag = false;
  // The limit is written back to _nbr_stages: three stages cut to one by a notch stay one after a
  // change of shape, until set_nbr_stages is called again.
  limit_nbr_stages();
  const bool aux_chg = (_aux != _last_aux);
  const bool reso_chg = (_reso != _last_reso);
  const bool lhp = (_shape == FilterShape_LP || _shape == FilterShape_HP);
  // Low- and high-pass prototypes hold no resonance, so a resonance change alone skips their
  // redesign. Cutoff matters only to the wide band-pass, through its 10 / _freq limit.
  const bool redesign = (reso_chg && !lhp)
                        || (_shape == FilterShape_BP && _reso < 0.5f && _freq != _last_freq)
                        || _shape != _last_shape || _nbr_stages != _last_nbr_stages;
  bool gain_flag = aux_chg;
  if (redesign) {
    design_proto_filter();
    for (int i = 0; i < _nbr_stages; ++i) {
      _stage_arr[i]._biq.set_s_eq(_stage_arr[i]._proto_b, _stage_arr[i]._proto_a);
    }
    gain_flag = true;
  }
  if (lhp && (redesign || reso_chg)) {
    Stage& s = _stage_arr[_nbr_stages - 1];
    // The damping is scaled in a copy, so _proto_a keeps the plain value and successive resonance
    // changes do not pile up. One stage at reso 0.5 goes from 1.414 to 0.141. A redesign needs
    // this step too, as its loop has just loaded the plain damping.
    const float a[3] = {s._proto_a[0], float(s._proto_a[1] * std::exp(-_reso * _q_max_log)),
                        s._proto_a[2]};
    s._biq.set_s_eq(s._proto_b, a);
    gain_flag = true;
  }
  if (gain_flag) {
    update_gain();
  }
  // Runs on every update, even for an unchanged cutoff, since a redesigned or newly used stage
  // needs the cutoff applied before _run takes its coefficients.
  for (int i = 0; i < _nbr_stages; ++i) {
    _stage_arr[i]._biq.set_freq(_freq);
    _stage_arr[i]._biq.transform_s_to_z();
    _stage_arr[i]._run.update(_stage_arr[i]._biq);
  }
  _last_freq = _freq;
  store_last();
}

void FilterBreedBiquad::do_process_block(float* out, const float* in, long nbr_spl) {
  for (int i = 0; i < _nbr_stages; ++i) {
    dsp::BiquadTpt& b = _stage_arr[i]._run;
    // Only the first section reads in; the later ones work in place on out. With a count below 1
    // nothing would be written, which limit_nbr_stages rules out at each update.
    b.process_block(out, (i == 0) ? in : out, nbr_spl);
    clip_section(b);
  }
  _gain.process_block(out, nbr_spl);
}

[[gnu::always_inline]] inline bool FilterBreedBiquad::tick_sections(FilterBreedBiquad* const b[], int nbr_lanes,
                                                                      long nbr_spl, dsp::BiquadTpt* f[],
                                                                      GainSmoother::Span g[]) {
  // Refusing before any gain is ticked lets the caller take another road without moving a gain
  // twice for the same block.
  if (nbr_lanes < 1 || nbr_lanes > 8
      || !std::all_of(b, b + nbr_lanes, [](const FilterBreedBiquad* x) { return x->_nbr_stages == 1; })) {
    return false;
  }
  // Gains that all stand still (most blocks) are told in one test and taken as they stand.
  std::uint64_t glide_bits = 0;
  for (int k = 0; k < nbr_lanes; ++k) {
    f[k] = &b[k]->_stage_arr[0]._run;
    const GainSmoother& gs = b[k]->_gain;
    glide_bits |= gs.glide_bits();
    const float c = gs.get_cur();
    g[k] = {c, c};
  }
  if (glide_bits != 0) {
    for (int k = 0; k < nbr_lanes; ++k) g[k] = b[k]->_gain.tick(nbr_spl);
  }
  return true;
}

[[gnu::always_inline]] inline void FilterBreedBiquad::run_sections(dsp::BiquadTpt* const f[],
                                                                   const GainSmoother::Span g[], int nbr_lanes,
                                                                   float* const buf[], long nbr_spl,
                                                                   dsp::OnePole* const pre[],
                                                                   const float* const src[]) {
  // Steady gains are applied as the block is written (a gain of 1 changes no sample), the
  // others afterwards.
  float gain[8] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  // One gliding gain sends all lanes the second way: the pass then runs with gains of 1, and the
  // steady lanes are multiplied afterwards too.
  const bool steady_flag = std::all_of(g, g + nbr_lanes, [](const GainSmoother::Span& s) { return s.is_steady(); });
  if (steady_flag) {
    for (int k = 0; k < nbr_lanes; ++k) gain[k] = g[k].g0;
  }
  dsp::BiquadTpt::process_block_lanes_gain(f, nbr_lanes, buf, nbr_spl, gain, pre, src);
  finish_single_sections(f, nbr_lanes);
  if (!steady_flag) {
    for (int k = 0; k < nbr_lanes; ++k) GainSmoother::apply(buf[k], nbr_spl, g[k]);
  }
}

void FilterBreedBiquad::process_block_lanes(FilterBreedBiquad* const b[], int nbr_lanes, float* const buf[],
                                            long nbr_spl) {
  const int nbr_stages = b[0]->_nbr_stages;
  if ((nbr_lanes == 2 || nbr_lanes == 4) && nbr_stages >= 2 && nbr_stages <= 3
      && std::all_of(b, b + nbr_lanes, [&](const FilterBreedBiquad* x) { return x->_nbr_stages == nbr_stages; })) {
    // Stereo pairs (lanes 0 and 1, and 2 and 3): each pair's sections overlap in time, and the
    // pairs overlap each other.
    dsp::BiquadTpt* casc[4 * MAX_NBR_STAGES];
    const int nbr_pairs = nbr_lanes / 2;
    for (int c = 0; c < nbr_pairs; ++c) {
      for (int i = 0; i < nbr_stages; ++i) {
        // Ordered by pair, then stage, then channel: with three stages, the left channel of pair 1
        // at stage 2 lands at 6 + 4 + 0 = 10.
        for (int k = 0; k < 2; ++k) casc[2 * nbr_stages * c + 2 * i + k] = &b[2 * c + k]->_stage_arr[i]._run;
      }
    }
    dsp::BiquadTpt::process_block_cascades(casc, nbr_stages, nbr_pairs, buf, nbr_spl);
    for (int i = 0; i < nbr_lanes * nbr_stages; ++i) clip_section(*casc[i]);
    for (int k = 0; k < nbr_lanes; ++k) b[k]->_gain.process_block(buf[k], nbr_spl);
    return;
  }
  dsp::BiquadTpt* f[2];
  GainSmoother::Span g[2];
  if (nbr_lanes == 2 && tick_single_pair(b, nbr_spl, f, g)) {
    process_single_pair(f, g, buf, nbr_spl);
    finish_single_pair(f);
    return;
  }
  if (nbr_lanes >= 3) {
    dsp::BiquadTpt* f8[8] = {};
    GainSmoother::Span g8[8] = {};
    if (tick_sections(b, nbr_lanes, nbr_spl, f8, g8)) {
      run_sections(f8, g8, nbr_lanes, buf, nbr_spl, nullptr, nullptr);
      return;
    }
  }
  // The general road, for a single lane or mixed stage counts, among others. Lanes that have a
  // section of this rank are packed together: counts of 1, 3 and 2 run three lanes, then two, then
  // one. Gains wait until all ranks are done.
  for (int i = 0; i < MAX_NBR_STAGES; ++i) {
    dsp::BiquadTpt* f[8];
    float* lane_buf[8];
    int n = 0;
    for (int k = 0; k < nbr_lanes; ++k) {
      if (i < b[k]->_nbr_stages) {
        f[n] = &b[k]->_stage_arr[i]._run;
        lane_buf[n] = buf[k];
        ++n;
      }
    }
    if (n == 0) {
      break;
    }
    dsp::BiquadTpt::process_block_lanes(f, n, lane_buf, nbr_spl);
    for (int k = 0; k < n; ++k) {
      clip_section(*f[k]);
    }
  }
  for (int k = 0; k < nbr_lanes; ++k) {
    b[k]->_gain.process_block(buf[k], nbr_spl);
  }
}

void FilterBreedBiquad::process_block_lanes_8(FilterBreedBiquad* const b[8], float* const buf[8], long nbr_spl) {
  dsp::BiquadTpt* f[8];
  float gain[8];
  std::uint64_t glide_bits = 0;
  bool single = true;
  // Both loops kept loops: unrolled, they would cost more room than time.
#pragma GCC unroll 1
  for (int k = 0; k < 8; ++k) {
    FilterBreedBiquad& x = *b[k];
    // Must come before the reads below, as an update can change the stage count and set a new gain
    // target.
    bring_up_to_date(x);
    single = single && x._nbr_stages == 1;
    glide_bits |= x._gain.glide_bits();
    gain[k] = x._gain.get_cur();
    f[k] = &x._stage_arr[0]._run;
  }
  // A gain gliding, or a breed of more sections: the general road.
  if (!single || glide_bits != 0) {
    // No gain has been ticked yet, so process_block_lanes can start the block afresh.
    process_block_lanes(b, 8, buf, nbr_spl);
    return;
  }
  dsp::BiquadTpt::process_block_lanes_gain(f, 8, buf, nbr_spl, gain, nullptr, nullptr);
#pragma GCC unroll 1
  for (int k = 0; k < 8; ++k) clip_section(*f[k]);
}

bool FilterBreedBiquad::tick_single_sections(FilterBreedBiquad* const b[], int nbr_lanes, long nbr_spl,
                                             dsp::BiquadTpt* f[], GainSmoother::Span g[]) {
  return tick_sections(b, nbr_lanes, nbr_spl, f, g);
}

void FilterBreedBiquad::process_single_sections(dsp::BiquadTpt* const f[], const GainSmoother::Span g[],
                                                int nbr_lanes, float* const buf[], long nbr_spl,
                                                dsp::OnePole* const pre[], const float* const src[]) {
  run_sections(f, g, nbr_lanes, buf, nbr_spl, pre, src);
}

// Leaves the states unclipped, unlike process_single_sections; the caller follows with
// finish_single_pair.
void FilterBreedBiquad::process_single_pair(dsp::BiquadTpt* const f[2], const GainSmoother::Span g[2],
                                            float* const buf[2], long nbr_spl) {
  // Steady gains are applied as the block is written.
  if (g[0].is_steady() && g[1].is_steady()) {
    dsp::BiquadTpt::process_block_pair(f, buf, nbr_spl, g[0].g0, g[1].g0);
  } else {
    dsp::BiquadTpt::process_block_lanes(f, 2, buf, nbr_spl);
    for (int k = 0; k < 2; ++k) GainSmoother::apply(buf[k], nbr_spl, g[k]);
  }
}

void FilterBreedBiquad::do_clear_buffers() {
  for (auto& s : _stage_arr) {
    s._biq.clear_buffers();
    s._run.clear_buffers();
  }
  // Comes last so that a pending update also runs and the next block starts at the target gain,
  // without a glide.
  finish_clear();
}

}  // namespace fb_lib
