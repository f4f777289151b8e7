#include "synquell/OscSub.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <mutex>

#include <emmintrin.h>
#include <xmmintrin.h>

#include "dsp/FastExp2.h"
#include "synquell/CpuOpt.h"

namespace {

constexpr int SHAPE_MIN = -4;
constexpr int SHAPE_MAX = 4;
constexpr int NBR_SEG = SHAPE_MAX - SHAPE_MIN;

alignas(16) float shape_coef[NBR_SEG][4];  // one segment a vector
// The same segments for the four-lane shaper, between a row for each held end: {end, 0, 0, 0},
// which the cubic turns into the end value itself for any finite x.
alignas(16) float shape_rows[NBR_SEG + 2][4];
float shape_lo = 0;
float shape_hi = 0;
std::once_flag shape_once;

// Drive target to compensation target.
float comp_from_drive(float drive) { return (drive > 1) ? 0.5f : 1 - 0.5f * drive; }

}  // namespace

void OscSub::init_coef() {
  std::call_once(shape_once, [] {
    constexpr double h = 1.0 / 2048;
    double v[NBR_SEG + 1];
    double d[NBR_SEG + 1];
    for (int j = 0; j <= NBR_SEG; ++j) {
      const double k = SHAPE_MIN + j;
      v[j] = std::tanh(k);
      d[j] = (std::tanh(k + h) - std::tanh(k - h)) * 1024;
    }
    for (int j = 0; j < NBR_SEG; ++j) {
      const double k = SHAPE_MIN + j;
      const double a0 = v[j];
      const double a1 = d[j];
      const double a2 = 3 * (v[j + 1] - v[j]) - 2 * d[j] - d[j + 1];
      const double a3 = 2 * (v[j] - v[j + 1]) + d[j] + d[j + 1];
      // Expanded in powers of x = k + t.
      shape_coef[j][0] = float(a0 - a1 * k + a2 * k * k - a3 * k * k * k);
      shape_coef[j][1] = float(a1 - 2 * a2 * k + 3 * a3 * k * k);
      shape_coef[j][2] = float(a2 - 3 * a3 * k);
      shape_coef[j][3] = float(a3);
    }
    shape_lo = float(std::tanh(double(SHAPE_MIN)));
    shape_hi = float(std::tanh(double(SHAPE_MAX)));
    shape_rows[0][0] = shape_lo;
    for (int j = 0; j < NBR_SEG; ++j) {
      for (int c = 0; c < 4; ++c) shape_rows[j + 1][c] = shape_coef[j][c];
    }
    shape_rows[NBR_SEG + 1][0] = shape_hi;
  });
}

namespace {

// The shaper's body, kept inline in the sample loop.
[[gnu::always_inline]] inline float shape_inline(float x) {
  const int i = int(x + 5) - 1;
  if (i < 0) return shape_lo;
  if (i >= NBR_SEG) return shape_hi;
  const float* c = shape_coef[i];
  return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
}

// x clamped to [-5, 4.5], a NaN taken to the top: every lane's row (see shape_4) is then the
// truncation of the clamped value plus 5, and the cubic stays finite.
[[gnu::always_inline]] inline __m128 shape_clamp(__m128 x) {
  // Operand order matters: min passes a NaN's second operand on.
  return _mm_max_ps(_mm_min_ps(x, _mm_set1_ps(float(SHAPE_MAX) + 0.5f)), _mm_set1_ps(float(SHAPE_MIN - 1)));
}

// The row of each lane's segment, from the clamped x.
[[gnu::always_inline]] inline __m128i shape_rows_of(__m128 xc) {
  return _mm_cvttps_epi32(_mm_add_ps(xc, _mm_set1_ps(float(1 - SHAPE_MIN))));
}

// The coefficients of the four lanes' rows, c[j] holding coefficient j of every lane.
[[gnu::always_inline]] inline void shape_gather(__m128i row, __m128 c[4]) {
  // The rows' byte offsets (never negative), taken out two at a time, so that each load takes
  // its address as it is.
  const __m128i ofs = _mm_slli_epi32(row, 4);
  const auto ofs_01 = std::uint64_t(_mm_cvtsi128_si64(ofs));
  const auto ofs_23 = std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ofs, ofs)));
  static_assert(sizeof(shape_rows[0]) == 16);
  const char* base = reinterpret_cast<const char*>(shape_rows);
  c[0] = _mm_load_ps(reinterpret_cast<const float*>(base + std::uint32_t(ofs_01)));
  c[1] = _mm_load_ps(reinterpret_cast<const float*>(base + (ofs_01 >> 32)));
  c[2] = _mm_load_ps(reinterpret_cast<const float*>(base + std::uint32_t(ofs_23)));
  c[3] = _mm_load_ps(reinterpret_cast<const float*>(base + (ofs_23 >> 32)));
  _MM_TRANSPOSE4_PS(c[0], c[1], c[2], c[3]);
}

// The cubic of the gathered coefficients at the clamped x.
[[gnu::always_inline]] inline __m128 shape_eval(__m128 xc, const __m128 c[4]) {
  __m128 y = _mm_add_ps(_mm_mul_ps(c[3], xc), c[2]);
  y = _mm_add_ps(_mm_mul_ps(y, xc), c[1]);
  return _mm_add_ps(_mm_mul_ps(y, xc), c[0]);
}

// Four values through the shaper at once, each lane as shape_inline computes it: the
// segment index truncated the same way, the same Horner steps, the same held ends. x is
// clamped before the truncation, so that each lane reads its row (a held end's row below and
// above the segments) and no lane needs a blend afterwards: inside the segments the clamp
// leaves x as it is, and a held end's row gives its end value at any finite x. A NaN takes
// the top row, as its truncated index does in shape_inline.
[[gnu::always_inline]] inline __m128 shape_4(__m128 x) {
  const __m128 xc = shape_clamp(x);
  __m128 c[4];
  shape_gather(shape_rows_of(xc), c);
  return shape_eval(xc, c);
}

// shape_4 for lanes that stay in their segments for many samples at a time (four oscillators
// side by side): the coefficients are gathered again only when a lane's row changes.
class Shape4Held {
public:
  [[gnu::always_inline]] __m128 operator()(__m128 x) {
    const __m128 xc = shape_clamp(x);
    const __m128i row = shape_rows_of(xc);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(row, _row)) != 0xFFFF) {
      _row = row;
      shape_gather(row, _c);
    }
    return shape_eval(xc, _c);
  }

private:
  __m128i _row = _mm_set1_epi32(-1);  // no row: the first call gathers
  __m128 _c[4] = {};
};

}  // namespace

float OscSub::shape(float x) { return shape_inline(x); }

void OscSub::shape_block(float dst[], const float src[], long nbr_spl) {
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) _mm_storeu_ps(dst + i, shape_4(_mm_loadu_ps(src + i)));
  for (; i < nbr_spl; ++i) dst[i] = shape_inline(src[i]);
}

OscSub::OscSub() {
  CpuOpt::setup();
  init_coef();
  _filter.set_type(dsp::Filter2p::Type_HP);
  _filter.set_shape_a(0.75f);
  _filter.update_eq();
  _rms.set_analysis_time(0.03f);
  _sine.set_sample_freq(_sample_freq);
  _sine.set_freq(_osc_freq);
}

void OscSub::set_sample_freq(float fs) {
  _sample_freq = fs;
  _sine.set_sample_freq(fs);
  _filter.set_sample_freq(fs);
  _filter_stale = true;
  _rms.set_sample_freq(fs);
}

void OscSub::set_osc_freq(float f) {
  if (f == _osc_freq) return;
  _osc_freq = f;
  _sine.set_freq(f);
}

void OscSub::set_filter_freq(float f) {
  if (f == _filter.use_filter().get_freq()) {
    return;
  }
  _filter.set_freq(f);
  _filter_stale = true;
}

void OscSub::set_filter_type(dsp::Filter2p::Type type) {
  _filter.set_type(type);
  _filter_stale = true;
}

void OscSub::compute_static_drive(float& drive, float& comp) const {
  drive = 0.25f * dsp::fast_exp2(6 * _brightness) + 0.75f;
  comp = comp_from_drive(drive);
}

void OscSub::clear_buffers() {
  _sine._x = 1;
  _sine._y = 0;
  _filter.use_filter().clear_buffers();
  _rms.clear_buffers();
  kill_ramps();
}

void OscSub::kill_ramps() { compute_static_drive(_drive, _compensation); }

void OscSub::generate_sound(long nbr_spl, bool follow_flag) {
  prepare_sound(nbr_spl, follow_flag);
  OscSub* const sub[1] = {this};
  float* const out[1] = {&(*_bus_arr_ptr)[2][0]};
  render_sound(sub, 1, out, nbr_spl);
}

void OscSub::prepare_sound(long nbr_spl, bool follow_flag) {
  BusArr& bus = *_bus_arr_ptr;
  prepare_sound(nbr_spl, follow_flag, &bus[0][0], &bus[2][0]);
}

void OscSub::prepare_sound(long nbr_spl, bool follow_flag, const float* row_0, float* out) {
  float drive_t;
  if (!follow_flag) {
    drive_t = 0.25f * dsp::fast_exp2(6 * _brightness) + 0.75f;
  } else if (_brightness >= 0.001f) {
    design_filter();
    _filter.use_filter().process_block_nd(out, row_0, nbr_spl);
    const float e = _rms.analyse_block(out, nbr_spl);
    drive_t = e * dsp::fast_exp2(6 * _brightness) + (1 - e);
  } else {
    drive_t = 1;
  }
  _drive_target = drive_t;
}

// One oscillator: the rotator and the ramps sample by sample, then the shaper four samples at a
// time.
void OscSub::render_alone(float out[], long nbr_spl) {
  const float drive_t = _drive_target;
  const float comp_t = comp_from_drive(drive_t);
  const float inv_n = 1.0f / float(nbr_spl);
  const float drive_inc = (drive_t - _drive) * inv_n;
  const float comp_inc = (comp_t - _compensation) * inv_n;
  float drive = _drive;
  float comp = _compensation;
  float c = _sine._x;
  float s = _sine._y;
  const float cw = _sine._c;
  const float sw = _sine._s;
  alignas(16) float x_arr[128];  // a bus row
  alignas(16) float comp_arr[128];
  for (long i = 0; i < nbr_spl; ++i) {
    x_arr[i] = (s + 0.707f) * drive;
    comp_arr[i] = comp;
    const float c2 = c * cw - s * sw;
    s = c * sw + s * cw;
    c = c2;
    drive += drive_inc;
    comp += comp_inc;
  }
  long i = 0;
  const __m128 half = _mm_set1_ps(0.5f);
  for (; i + 4 <= nbr_spl; i += 4) {
    const __m128 y = shape_4(_mm_load_ps(x_arr + i));
    _mm_storeu_ps(out + i, _mm_mul_ps(_mm_sub_ps(y, half), _mm_load_ps(comp_arr + i)));
  }
  for (; i < nbr_spl; ++i) out[i] = (shape_inline(x_arr[i]) - 0.5f) * comp_arr[i];
  _drive = drive_t;
  _compensation = comp_t;
  const float norm = 1.0f / std::sqrt(c * c + s * s);
  _sine._x = c * norm;
  _sine._y = s * norm;
}

void OscSub::render_sound(OscSub* const sub[], int nbr_sub, float* const out[], long nbr_spl) {
  assert(nbr_sub >= 1 && nbr_sub <= 4);
  assert(nbr_spl <= 128);
  if (nbr_sub == 1) {
    sub[0]->render_alone(out[0], nbr_spl);
    return;
  }
  // One lane per oscillator (lanes past nbr_sub repeat the first, see the stores below): the
  // rotator and the ramps sample by sample, each lane as the single oscillator computes them.
  alignas(16) float lane[8][4];
  enum { DRIVE, DRIVE_INC, COMP, COMP_INC, C, S, CW, SW };
  const float inv_n = 1.0f / float(nbr_spl);
  for (int k = 0; k < 4; ++k) {
    const OscSub& o = *sub[(k < nbr_sub) ? k : 0];
    const float drive_t = o._drive_target;
    const float comp_t = comp_from_drive(drive_t);
    lane[DRIVE][k] = o._drive;
    lane[DRIVE_INC][k] = (drive_t - o._drive) * inv_n;
    lane[COMP][k] = o._compensation;
    lane[COMP_INC][k] = (comp_t - o._compensation) * inv_n;
    lane[C][k] = o._sine._x;
    lane[S][k] = o._sine._y;
    lane[CW][k] = o._sine._c;
    lane[SW][k] = o._sine._s;
  }
  __m128 drive = _mm_load_ps(lane[DRIVE]);
  const __m128 drive_inc = _mm_load_ps(lane[DRIVE_INC]);
  __m128 comp = _mm_load_ps(lane[COMP]);
  const __m128 comp_inc = _mm_load_ps(lane[COMP_INC]);
  __m128 c = _mm_load_ps(lane[C]);
  __m128 s = _mm_load_ps(lane[S]);
  const __m128 cw = _mm_load_ps(lane[CW]);
  const __m128 sw = _mm_load_ps(lane[SW]);
  const __m128 ofs = _mm_set1_ps(0.707f);
  const __m128 half = _mm_set1_ps(0.5f);
  Shape4Held shaper;
  auto step = [&]() {
    const __m128 x = _mm_mul_ps(_mm_add_ps(s, ofs), drive);
    const __m128 y = _mm_mul_ps(_mm_sub_ps(shaper(x), half), comp);
    const __m128 c2 = _mm_sub_ps(_mm_mul_ps(c, cw), _mm_mul_ps(s, sw));
    s = _mm_add_ps(_mm_mul_ps(c, sw), _mm_mul_ps(s, cw));
    c = c2;
    drive = _mm_add_ps(drive, drive_inc);
    comp = _mm_add_ps(comp, comp_inc);
    return y;
  };
  // Four destinations in locals, each lane past nbr_sub into the first oscillator's block,
  // which gets from it the values it gets from the first lane itself: every group of four
  // samples stores four vectors, with no test of the count and no load of an address after a
  // store.
  float* const o0 = out[0];
  float* const o1 = (nbr_sub > 1) ? out[1] : o0;
  float* const o2 = (nbr_sub > 2) ? out[2] : o0;
  float* const o3 = (nbr_sub > 3) ? out[3] : o0;
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    __m128 r0 = step();
    __m128 r1 = step();
    __m128 r2 = step();
    __m128 r3 = step();
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);  // now one oscillator's four samples each
    _mm_storeu_ps(o0 + i, r0);
    _mm_storeu_ps(o1 + i, r1);
    _mm_storeu_ps(o2 + i, r2);
    _mm_storeu_ps(o3 + i, r3);
  }
  alignas(16) float y[4];
  for (; i < nbr_spl; ++i) {
    _mm_store_ps(y, step());
    for (int k = 0; k < nbr_sub; ++k) out[k][i] = y[k];
  }
  _mm_store_ps(lane[C], c);
  _mm_store_ps(lane[S], s);
  for (int k = 0; k < nbr_sub; ++k) {
    OscSub& o = *sub[k];
    o._drive = o._drive_target;
    o._compensation = comp_from_drive(o._drive_target);
    const float ck = lane[C][k];
    const float sk = lane[S][k];
    const float norm = 1.0f / std::sqrt(ck * ck + sk * sk);
    o._sine._x = ck * norm;
    o._sine._y = sk * norm;
  }
}

void OscSub::mix_sub_into_osc_1(float* row_0, const float* row_sub, long nbr_spl) {
  if (_gain_target + _gain > 1e-6f) {
    CpuOpt::mix_1_1_vlrauto(row_0, row_sub, nbr_spl, _gain, _gain_target);
  }
  _gain = _gain_target;
}
