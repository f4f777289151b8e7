/*
 * Runs the second-order recursion over blocks, with a scalar loop for one section and a SIMD path
 * for up to four. The scalar loop works on local copies of the four memories and writes them back
 * at the end. The SIMD path gathers each section's members into lanes, steps them together and
 * scatters the memories back. Because both leave the newest values in x1 and y1, a section can
 * change path between blocks.
 */
#include "dsp/AllPassZ2p.h"

#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"

#include <xmmintrin.h>

namespace dsp {

namespace {

// A normal float, far above the denormal range, yet too small to change a sample of ordinary
// level.
constexpr float anti_denormal = 1e-20f;

template <bool ND>
inline float out_nd(float y) {
  if constexpr (ND) {
    return y + anti_denormal;
  } else {
    return y;
  }
}

// Samples go in pairs: within a pair the roles of the two memory slots swap, so no value is
// moved between them.
template <bool ND>
inline void all_pass_2p_run(float* dst, const float* src, long nbr_spl, float a1, float a2,
                            float& mem_x1, float& mem_x2, float& mem_y1, float& mem_y2) {
  float x1 = mem_x1;
  float x2 = mem_x2;
  float y1 = mem_y1;
  float y2 = mem_y2;
  long i = 0;
  for (; i + 1 < nbr_spl; i += 2) {
    const float xa = src[i];
    // The offset is inside ya, so it is both written out and fed back through the next samples.
    const float ya = out_nd<ND>(a2 * (xa - y2) + a1 * (x1 - y1) + x2);
    dst[i] = ya;
    const float xb = src[i + 1];
    // For this second sample the old y1 and x1 are two samples back and ya and xa are one back,
    // which is why y1 stands where the line for ya has y2.
    const float yb = out_nd<ND>(a2 * (xb - y1) + a1 * (xa - ya) + x1);
    dst[i + 1] = yb;
    // The slots return to their usual roles here: the pair's second sample is the newest, so it
    // goes to x1 and y1.
    x2 = xa;
    x1 = xb;
    y2 = ya;
    y1 = yb;
  }
  // An odd count leaves one sample, which needs the ordinary shift from slot 1 to slot 2; a count
  // of 5 runs two pairs and then this.
  if (i < nbr_spl) {
    const float x = src[i];
    const float y = out_nd<ND>(a2 * (x - y2) + a1 * (x1 - y1) + x2);
    dst[i] = y;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
  }
  mem_x1 = x1;
  mem_x2 = x2;
  mem_y1 = y1;
  mem_y2 = y2;
}

}  // namespace

void AllPassZ2p::process_block(float* dst, const float* src, long nbr_spl) {
  all_pass_2p_run<false>(dst, src, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

void AllPassZ2p::process_block(float* data, long nbr_spl) {
  all_pass_2p_run<false>(data, data, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

void AllPassZ2p::process_block_nd(float* dst, const float* src, long nbr_spl) {
  all_pass_2p_run<true>(dst, src, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

void AllPassZ2p::process_block_nd(float* data, long nbr_spl) {
  all_pass_2p_run<true>(data, data, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

// The six members lie in a row (a1 a2 x1 x2 y1 y2): four sections' rows transposed make the
// lanes, and the memories go back the same way. Lanes past nbr_lanes repeat lane 0.
static_assert(sizeof(AllPassZ2p) == 6 * sizeof(float));

void AllPassZ2p::Lanes::load(AllPassZ2p* const f[], int nbr_lanes) {
  const AllPassZ2p* g[4];
  // Repeating lane 0 gives the unused lanes a valid object to read from; with two sections, g is
  // f[0], f[1], f[0], f[0].
  for (int k = 0; k < 4; ++k) g[k] = f[k < nbr_lanes ? k : 0];
  // Each load reads four members on from _a1, that is a1, a2, x1 and x2, so the order of the
  // declarations must not change.
  __m128 r0 = _mm_loadu_ps(&g[0]->_a1);
  __m128 r1 = _mm_loadu_ps(&g[1]->_a1);
  __m128 r2 = _mm_loadu_ps(&g[2]->_a1);
  __m128 r3 = _mm_loadu_ps(&g[3]->_a1);
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  a1 = r0;
  a2 = r1;
  x1 = r2;
  x2 = r3;
  const auto pair = [](const AllPassZ2p* a, const AllPassZ2p* b) {
    // Only two floats are read per section, since a four-float load at _y1 would run past the end
    // of the object.
    return _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&a->_y1)),
                        reinterpret_cast<const __m64*>(&b->_y1));
  };
  const __m128 y01 = pair(g[0], g[1]);  // y1 y2 of lanes 0 and 1
  const __m128 y23 = pair(g[2], g[3]);
  // Picks the even elements, which are the y1 values of lanes 0 to 3; the next shuffle picks the
  // odd ones, y2.
  y1 = _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(2, 0, 2, 0));
  y2 = _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(3, 1, 3, 1));
}

void AllPassZ2p::Lanes::store(AllPassZ2p* const f[], int nbr_lanes) const {
  __m128 r0 = x1;
  __m128 r1 = x2;
  __m128 r2 = y1;
  __m128 r3 = y2;
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  const __m128 r[4] = {r0, r1, r2, r3};
  // The four floats written from _x1 on are x1, x2, y1 and y2, so the coefficients in front of
  // them stay untouched.
  for (int k = 0; k < nbr_lanes; ++k) _mm_storeu_ps(&f[k]->_x1, r[k]);
}

void AllPassZ2p::run_lanes(AllPassZ2p* const f[], int nbr_lanes, float* const dst[], const float* const src[],
                           long nbr_spl) {
  if (nbr_spl <= 0) return;
  Lanes l;
  l.load(f, nbr_lanes);
  dsp::run_lanes<1>(dst, src, nbr_lanes, nbr_spl, [&](int, __m128 x) { return l.step(x); });
  l.store(f, nbr_lanes);
}

void AllPassZ2p::clip_memory(float lim) {
  if (_y1 > lim) {
    _y1 = lim;
  } else if (_y1 < -lim) {
    _y1 = -lim;
  }
}

bool AllPassZ2p::check_denormal() const { return !(is_denormal_flt(_y1) || is_denormal_flt(_y2)); }

void AllPassZ2p::clear_buffers() {
  _x1 = 0.0f;
  _x2 = 0.0f;
  _y1 = 0.0f;
  _y2 = 0.0f;
}

}  // namespace dsp
