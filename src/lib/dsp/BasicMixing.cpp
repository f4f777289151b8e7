/*
 * Processes blocks of float audio for the static shapes of BasicMixing: one or two channels in and
 * out, separate or interleaved, either overwriting the output or adding to it. A public method
 * packs its pointers into a small kernel struct and hands that to a frame driver, which supplies
 * the gain of each frame; the matrix and spread methods use loops of their own, because they carry
 * several gains at once. Macros stamp out most of the public methods from these parts. No state
 * survives a call, so a caller that wants a smooth gain across blocks passes the end value of one
 * block as the start value of the next.
 */
#include "dsp/BasicMixing.h"

#include <cstring>

#include <xmmintrin.h>

// These are the scalar kernels: the vector forms are BasicMixingSseGccAlign, chosen by the
// processor test. Keep the compiler from turning these loops into vector code of its own, so
// the plain kernels stay plain in the GCC builds (clang, which builds only the fuzz targets, has
// no such switch for a whole file).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-vectorize")
#endif

namespace dsp {

namespace {

// Frame drivers. A kernel k is called as k(i, g) for frame i with the gain of that frame;
// the forms without gain pass 0 and the kernel ignores it.

template <class K>
inline void run_const(long n, float g, K k) {
  // A zero or negative n runs no frame, so callers of this driver need no length check.
  for (long i = 0; i < n; ++i) {
    k(i, g);
  }
}

// Gain accumulated frame to frame: g(0) = a, g(i + 1) = g(i) + step.
template <class K>
inline void run_ramp(long n, float a, float b, K k) {
  // Leaves before the division below can see a zero n.
  if (n <= 0) {
    return;
  }
  // Dividing by n, not n - 1, means b itself is not reached: from 0 to 1 over 4 frames the gains
  // are 0, 0.25, 0.5 and 0.75. The next block then starts at 1 without repeating a value.
  const float step = (b - a) / float(n);
  float g = a;
  for (long i = 0; i < n; ++i) {
    k(i, g);
    // The running sum gathers rounding error over a long block. Computing a + i * step instead
    // would give slightly different samples.
    g += step;
  }
}

// Picks the driver by exact comparison, with no tolerance: the smallest difference between a and b
// takes the ramp, and so does a NaN, which equals nothing.
template <class K>
inline void run_auto(long n, float a, float b, K k) {
  if (a == b) {
    run_const(n, a, k);
  } else {
    run_ramp(n, a, b, k);
  }
}

// Final write of the kernels: MIX adds t to what the output holds, otherwise the old content is
// ignored. The choice is made at compile time, so the loops carry no branch for it.
template <bool MIX>
inline void put(float& d, float t) {
  if constexpr (MIX) {
    d = t + d;
  } else {
    d = t;
  }
}

// Stereo pairs as two buffers or one interleaved buffer: l(i) and r(i) are the two channels
// of frame i.

struct In2 {
  // Borrowed pointers, as in the other accessors and kernels here; the buffers must outlive the
  // call and hold n frames.
  const float* s1;
  const float* s2;
  float l(long i) const { return s1[i]; }
  float r(long i) const { return s2[i]; }
};

// Interleaved input: frame 3 is read from p[6] and p[7], so the buffer must hold 2 * n floats
// while n still counts frames.
struct In2i {
  const float* p;
  float l(long i) const { return p[2 * i]; }
  float r(long i) const { return p[2 * i + 1]; }
};

// The accessors are const yet return writable references, because the kernels call them from a
// const operator(). Constness covers the pointers, not the samples.
struct Out2 {
  float* d1;
  float* d2;
  float& l(long i) const { return d1[i]; }
  float& r(long i) const { return d2[i]; }
};

struct Out2i {
  float* p;
  float& l(long i) const { return p[2 * i]; }
  float& r(long i) const { return p[2 * i + 1]; }
};

// One kernel per shape; G tells whether the gain applies. Every frame reads its inputs
// before it writes an output.

template <bool MIX, bool G>
struct K11 {
  // With G false the gain argument is never used, so the 0 passed by the gainless forms does not
  // silence the output.
  float* d;
  const float* s;
  void operator()(long i, float g) const { put<MIX>(d[i], G ? g * s[i] : s[i]); }
};

// One input onto both channels of a pair.
template <bool MIX, bool G, class O>
struct K1P {
  O o;
  const float* s;
  void operator()(long i, float g) const {
    // Computed once before either write, so with separate outputs s may be the same buffer as one
    // of them. That does not hold for Out2i: frame 0 would write p[1] before frame 1 reads it as
    // input.
    const float t = G ? g * s[i] : s[i];
    put<MIX>(o.l(i), t);
    put<MIX>(o.r(i), t);
  }
};

// Both channels of a pair summed into one output.
template <bool MIX, bool G, class I>
struct KP1 {
  float* d;
  I in;
  void operator()(long i, float g) const {
    // A plain sum without halving: two channels at 0.75 give 1.5, so any headroom has to come from
    // the gain.
    const float sum = in.l(i) + in.r(i);
    put<MIX>(d[i], G ? sum * g : sum);
  }
};

// Pair to pair, channel by channel.
template <bool MIX, bool G, class O, class I>
struct KPP {
  O o;
  I in;
  void operator()(long i, float g) const {
    // Taking both samples first lets separate outputs be the input buffers, even crossed over;
    // writing the left output first would otherwise destroy the right input.
    const float a = in.l(i);
    const float b = in.r(i);
    put<MIX>(o.l(i), G ? g * a : a);
    put<MIX>(o.r(i), G ? g * b : b);
  }
};

// The macros below write K<mix, true>, so a kernel handed to them must take exactly two bool
// parameters. These aliases fix the accessor types to make the pair kernels fit that form.
template <bool MIX, bool G>
using K12 = K1P<MIX, G, Out2>;
template <bool MIX, bool G>
using K12i = K1P<MIX, G, Out2i>;
template <bool MIX, bool G>
using K21 = KP1<MIX, G, In2>;
template <bool MIX, bool G>
using K2i1 = KP1<MIX, G, In2i>;
template <bool MIX, bool G>
using K22 = KPP<MIX, G, Out2, In2>;
template <bool MIX, bool G>
using K22i = KPP<MIX, G, Out2i, In2>;
template <bool MIX, bool G>
using K2i2 = KPP<MIX, G, Out2, In2i>;

// Matrix frame: both inputs read before either output is written (in-place use).
template <bool MIX>
inline void mat_frame(float* d1, float* d2, const float* s1, const float* s2, long i, float ll,
                      float lr, float rl, float rr) {
  const float a = s1[i];
  const float b = s2[i];
  // Each coefficient is named from input to output, so rl feeds the second input into the first
  // output. With a = 1, b = 0.5, ll = 1, lr = 0, rl = 0.5 and rr = 1, the results are t1 = 1.25
  // and t2 = 0.5.
  const float t1 = (a * ll) + (b * rl);
  const float t2 = (a * lr) + (b * rr);
  put<MIX>(d1[i], t1);
  put<MIX>(d2[i], t2);
}

template <bool MIX>
inline void mat_const(float* d1, float* d2, const float* s1, const float* s2, long n,
                      const StereoLevel& m) {
  // Local copies keep the coefficients fixed for the whole block, whatever the writes through d1
  // and d2 touch.
  const float ll = m.l_to_l;
  const float lr = m.l_to_r;
  const float rl = m.r_to_l;
  const float rr = m.r_to_r;
  for (long i = 0; i < n; ++i) {
    mat_frame<MIX>(d1, d2, s1, s2, i, ll, lr, rl, rr);
  }
}

// Four ramps in step, one for each coefficient, with the same end rule as run_ramp: the last frame
// is one step short of b.
template <bool MIX>
inline void mat_ramp(float* d1, float* d2, const float* s1, const float* s2, long n,
                     const StereoLevel& a, const StereoLevel& b) {
  if (n <= 0) {
    return;
  }
  // One reciprocal serves all the steps. Multiplying by it can round differently from the direct
  // division in run_ramp, so exchanging the two forms may change the last bits of the output.
  const float r = 1.0f / float(n);
  const float st_ll = (b.l_to_l - a.l_to_l) * r;
  const float st_lr = (b.l_to_r - a.l_to_r) * r;
  const float st_rl = (b.r_to_l - a.r_to_l) * r;
  const float st_rr = (b.r_to_r - a.r_to_r) * r;
  float ll = a.l_to_l;
  float lr = a.l_to_r;
  float rl = a.r_to_l;
  float rr = a.r_to_r;
  for (long i = 0; i < n; ++i) {
    mat_frame<MIX>(d1, d2, s1, s2, i, ll, lr, rl, rr);
    ll += st_ll;
    lr += st_lr;
    rl += st_rl;
    rr += st_rr;
  }
}

// One differing coefficient is enough to make mat_auto ramp; the other three then get a step of
// zero and stay put.
inline bool mat_equal(const StereoLevel& a, const StereoLevel& b) {
  return a.l_to_l == b.l_to_l && a.l_to_r == b.l_to_r && a.r_to_l == b.r_to_l &&
         a.r_to_r == b.r_to_r;
}

template <bool MIX>
inline void spread_const(float* d1, float* d2, const float* s, long n, float g1, float g2) {
  for (long i = 0; i < n; ++i) {
    // Read before the first write, so s may be the same buffer as d1 or d2.
    const float x = s[i];
    put<MIX>(d1[i], g1 * x);
    put<MIX>(d2[i], g2 * x);
  }
}

// The arguments are both start gains, then both end gains, not start and end per channel. All four
// are floats, so a mix-up compiles silently.
template <bool MIX>
inline void spread_ramp(float* d1, float* d2, const float* s, long n, float a1, float a2,
                        float b1, float b2) {
  if (n <= 0) {
    return;
  }
  const float r = 1.0f / float(n);
  const float st1 = (b1 - a1) * r;
  const float st2 = (b2 - a2) * r;
  float g1 = a1;
  float g2 = a2;
  for (long i = 0; i < n; ++i) {
    const float x = s[i];
    put<MIX>(d1[i], g1 * x);
    put<MIX>(d2[i], g2 * x);
    g1 += st1;
    g2 += st2;
  }
}

template <bool MIX>
inline void mat_auto(float* d1, float* d2, const float* s1, const float* s2, long n,
                     const StereoLevel& a, const StereoLevel& b) {
  if (mat_equal(a, b)) {
    mat_const<MIX>(d1, d2, s1, s2, n, a);
  } else {
    mat_ramp<MIX>(d1, d2, s1, s2, n, a, b);
  }
}

template <bool MIX>
inline void spread_auto(float* d1, float* d2, const float* s, long n, float a1, float a2,
                        float b1, float b2) {
  // The constant loop needs both gains to be steady; if only one moves, both go through the ramp.
  if (a1 == b1 && a2 == b2) {
    spread_const<MIX>(d1, d2, s, n, a1, a2);
  } else {
    spread_ramp<MIX>(d1, d2, s, n, a1, a2, b1, b2);
  }
}

// Linear blend whose position arrives in the gain slot of the drivers: 0 gives s1, 1 gives s2. For
// s1 = 2, s2 = 6 and x = 0.25 the result is 2 + 4 * 0.25 = 3. x is not clamped, so values outside
// 0 to 1 extrapolate.
struct KXfade {
  float* d;
  const float* s1;
  const float* s2;
  void operator()(long i, float x) const {
    const float a = s1[i];
    d[i] = a + ((s2[i] - a) * x);
  }
};

struct KScale1 {
  float* d;
  void operator()(long i, float g) const { d[i] = g * d[i]; }
};

struct KScale2 {
  float* d1;
  float* d2;
  void operator()(long i, float g) const {
    d1[i] = g * d1[i];
    d2[i] = g * d2[i];
  }
};

// Here the driver's gain is the sample value itself, so run_ramp with this kernel writes a
// straight line.
struct KFill {
  float* d;
  void operator()(long i, float v) const { d[i] = v; }
};

}  // namespace

// Copy and mix in all shapes: the gain forms, and the shape with the gainless form too.
#define DSP_BM_GAINS(op, mix, shape, K, params, args)                                  \
  void BasicMixing::op##_##shape##_v(params, long n, float g) {                        \
    run_const(n, g, K<mix, true>{args});                                               \
  }                                                                                    \
  void BasicMixing::op##_##shape##_vlr(params, long n, float g_beg, float g_end) {     \
    run_ramp(n, g_beg, g_end, K<mix, true>{args});                                     \
  }                                                                                    \
  void BasicMixing::op##_##shape##_vlrauto(params, long n, float g_beg, float g_end) { \
    run_auto(n, g_beg, g_end, K<mix, true>{args});                                     \
  }

// params and args are wrapped in DSP_P again on the way through: the first wrapping is already
// expanded by then, and the bare commas would split into extra arguments of DSP_BM_GAINS.
#define DSP_BM_SHAPE(op, mix, shape, K, params, args)                                      \
  void BasicMixing::op##_##shape(params, long n) { run_const(n, 0.0f, K<mix, false>{args}); } \
  DSP_BM_GAINS(op, mix, shape, K, DSP_P(params), DSP_P(args))

// Carries a comma-separated list through as one macro argument. Braces do not shield commas from
// the preprocessor, so lists such as {d1, d2} need it too.
#define DSP_P(...) __VA_ARGS__

// Plain block copies are memory copies.
void BasicMixing::copy_1_1(float* d, const float* s, long n) {
  // The test also stops a negative n, which would turn into a huge size_t. Source and destination
  // must not overlap, as memcpy requires.
  if (n > 0) {
    std::memcpy(d, s, sizeof(float) * size_t(n));
  }
}
void BasicMixing::copy_1_2(float* d1, float* d2, const float* s, long n) {
  if (n > 0) {
    std::memcpy(d1, s, sizeof(float) * size_t(n));
    std::memcpy(d2, s, sizeof(float) * size_t(n));
  }
}
void BasicMixing::copy_2_2(float* d1, float* d2, const float* s1, const float* s2, long n) {
  // The first channel is copied whole before the second is read, so d1 must not overlap s2.
  // Crossing the channels in place, which the frame-by-frame gain forms allow, does not work here.
  if (n > 0) {
    std::memcpy(d1, s1, sizeof(float) * size_t(n));
    std::memcpy(d2, s2, sizeof(float) * size_t(n));
  }
}

// Shapes whose gainless copy is written out above use DSP_BM_GAINS, since DSP_BM_SHAPE would
// define that method a second time. The args initialise the kernel as an aggregate, so they must
// follow its member order: outputs first, then inputs.
DSP_BM_GAINS(copy, false, 1_1, K11, DSP_P(float* d, const float* s), DSP_P(d, s))
DSP_BM_GAINS(copy, false, 1_2, K12, DSP_P(float* d1, float* d2, const float* s), DSP_P({d1, d2}, s))
DSP_BM_SHAPE(copy, false, 1_2i, K12i, DSP_P(float* p, const float* s), DSP_P({p}, s))
DSP_BM_SHAPE(copy, false, 2_1, K21, DSP_P(float* d, const float* s1, const float* s2),
             DSP_P(d, {s1, s2}))
DSP_BM_GAINS(copy, false, 2_2, K22,
             DSP_P(float* d1, float* d2, const float* s1, const float* s2),
             DSP_P({d1, d2}, {s1, s2}))
DSP_BM_SHAPE(copy, false, 2_2i, K22i, DSP_P(float* p, const float* s1, const float* s2),
             DSP_P({p}, {s1, s2}))
DSP_BM_SHAPE(copy, false, 2i_1, K2i1, DSP_P(float* d, const float* p), DSP_P(d, {p}))
DSP_BM_SHAPE(copy, false, 2i_2, K2i2, DSP_P(float* d1, float* d2, const float* p),
             DSP_P({d1, d2}, {p}))

DSP_BM_SHAPE(mix, true, 1_1, K11, DSP_P(float* d, const float* s), DSP_P(d, s))
DSP_BM_SHAPE(mix, true, 1_2, K12, DSP_P(float* d1, float* d2, const float* s), DSP_P({d1, d2}, s))
DSP_BM_SHAPE(mix, true, 1_2i, K12i, DSP_P(float* p, const float* s), DSP_P({p}, s))
DSP_BM_SHAPE(mix, true, 2_1, K21, DSP_P(float* d, const float* s1, const float* s2),
             DSP_P(d, {s1, s2}))
DSP_BM_SHAPE(mix, true, 2_2, K22, DSP_P(float* d1, float* d2, const float* s1, const float* s2),
             DSP_P({d1, d2}, {s1, s2}))
DSP_BM_SHAPE(mix, true, 2_2i, K22i, DSP_P(float* p, const float* s1, const float* s2),
             DSP_P({p}, {s1, s2}))
DSP_BM_SHAPE(mix, true, 2i_1, K2i1, DSP_P(float* d, const float* p), DSP_P(d, {p}))
DSP_BM_SHAPE(mix, true, 2i_2, K2i2, DSP_P(float* d1, float* d2, const float* p),
             DSP_P({d1, d2}, {p}))

#undef DSP_BM_SHAPE
#undef DSP_BM_GAINS
#undef DSP_P

// Scale in place.
void BasicMixing::scale_1_v(float* d, long n, float g) {
  // Four frames at a time, each product as KScale1's.
  const __m128 gv = _mm_set1_ps(g);
  long i = 0;
  // Unaligned loads and stores put no alignment demand on d. The bound i + 4 <= n keeps each group
  // inside the buffer: with n = 10, groups start at 0 and 4, and i stops at 8.
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(d + i, _mm_mul_ps(gv, _mm_loadu_ps(d + i)));
  // Finishes the up to three frames left over, here two for n = 10, from the shifted pointer. A
  // negative n reaches this with i still 0 and does nothing.
  run_const(n - i, g, KScale1{d + i});
}
// Ramps even when both gains are equal; the form ending in auto is the one that tests for that.
void BasicMixing::scale_1_vlr(float* d, long n, float g_beg, float g_end) {
  run_ramp(n, g_beg, g_end, KScale1{d});
}
void BasicMixing::scale_1_vlrauto(float* d, long n, float g_beg, float g_end) {
  run_auto(n, g_beg, g_end, KScale1{d});
}
void BasicMixing::scale_2_v(float* d1, float* d2, long n, float g) {
  run_const(n, g, KScale2{d1, d2});
}
void BasicMixing::scale_2_vlr(float* d1, float* d2, long n, float g_beg, float g_end) {
  run_ramp(n, g_beg, g_end, KScale2{d1, d2});
}
void BasicMixing::scale_2_vlrauto(float* d1, float* d2, long n, float g_beg, float g_end) {
  run_auto(n, g_beg, g_end, KScale2{d1, d2});
}

// Stereo matrix and spread of one input onto two outputs, copying and mixing.
#define DSP_BM_MAT_SPREAD(op, mix)                                                              \
  void BasicMixing::op##_mat_2_2_v(float* d1, float* d2, const float* s1, const float* s2,     \
                                   long n, const StereoLevel& m) {                             \
    mat_const<mix>(d1, d2, s1, s2, n, m);                                                      \
  }                                                                                            \
  void BasicMixing::op##_mat_2_2_vlr(float* d1, float* d2, const float* s1, const float* s2,   \
                                     long n, const StereoLevel& m_beg,                         \
                                     const StereoLevel& m_end) {                               \
    mat_ramp<mix>(d1, d2, s1, s2, n, m_beg, m_end);                                            \
  }                                                                                            \
  void BasicMixing::op##_mat_2_2_vlrauto(float* d1, float* d2, const float* s1,                \
                                         const float* s2, long n, const StereoLevel& m_beg,    \
                                         const StereoLevel& m_end) {                           \
    mat_auto<mix>(d1, d2, s1, s2, n, m_beg, m_end);                                            \
  }                                                                                            \
  void BasicMixing::op##_spread_1_2_v(float* d1, float* d2, const float* s, long n, float g1,  \
                                      float g2) {                                              \
    spread_const<mix>(d1, d2, s, n, g1, g2);                                                   \
  }                                                                                            \
  void BasicMixing::op##_spread_1_2_vlr(float* d1, float* d2, const float* s, long n,          \
                                        float g1_beg, float g2_beg, float g1_end,              \
                                        float g2_end) {                                        \
    spread_ramp<mix>(d1, d2, s, n, g1_beg, g2_beg, g1_end, g2_end);                            \
  }                                                                                            \
  void BasicMixing::op##_spread_1_2_vlrauto(float* d1, float* d2, const float* s, long n,      \
                                            float g1_beg, float g2_beg, float g1_end,          \
                                            float g2_end) {                                    \
    spread_auto<mix>(d1, d2, s, n, g1_beg, g2_beg, g1_end, g2_end);                            \
  }

// Each expansion defines the constant, ramped and self-choosing forms of both the matrix and the
// spread; the flag decides between overwriting and adding, and has to agree with the name prefix.
DSP_BM_MAT_SPREAD(copy, false)
DSP_BM_MAT_SPREAD(mix, true)

#undef DSP_BM_MAT_SPREAD

// Cross-fade.
void BasicMixing::copy_xfade_2_1_v(float* d, const float* s1, const float* s2, long n, float x) {
  // d may be s1 or s2, as the kernel reads both samples of a frame before writing.
  run_const(n, x, KXfade{d, s1, s2});
}
void BasicMixing::copy_xfade_2_1_vlr(float* d, const float* s1, const float* s2, long n,
                                     float x_beg, float x_end) {
  run_ramp(n, x_beg, x_end, KXfade{d, s1, s2});
}
void BasicMixing::copy_xfade_2_1_vlrauto(float* d, const float* s1, const float* s2, long n,
                                         float x_beg, float x_end) {
  run_auto(n, x_beg, x_end, KXfade{d, s1, s2});
}

// Multiply in place.
void BasicMixing::mult_ip_1_1(float* d, const float* s, long n) {
  for (long i = 0; i < n; ++i) {
    d[i] = s[i] * d[i];
  }
}
void BasicMixing::mult_ip_1_2(float* d1, float* d2, const float* s, long n) {
  for (long i = 0; i < n; ++i) {
    // Held in a local so that s may be d1: d1 is then squared, while d2 is still multiplied by the
    // old sample.
    const float x = s[i];
    d1[i] = x * d1[i];
    d2[i] = x * d2[i];
  }
}
void BasicMixing::mult_ip_2_2(float* d1, float* d2, const float* s1, const float* s2, long n) {
  for (long i = 0; i < n; ++i) {
    // This write comes before s2[i] is read, so s2 must not be the same buffer as d1; d2 would be
    // multiplied by the new product.
    d1[i] = s1[i] * d1[i];
    d2[i] = s2[i] * d2[i];
  }
}

// Fill, constants, sum and difference.
void BasicMixing::clear(float* d, long n) {
  if (n > 0) {
    // All-zero bytes are 0.0f in the IEEE float format, which makes a byte fill enough.
    std::memset(d, 0, sizeof(float) * size_t(n));
  }
}
void BasicMixing::fill(float* d, long n, float val) { run_const(n, val, KFill{d}); }
// The end value is left for the next block: from 1 to 0 over 2 frames this writes 1 and 0.5.
void BasicMixing::fill_lr(float* d, long n, float val_beg, float val_end) {
  run_ramp(n, val_beg, val_end, KFill{d});
}
void BasicMixing::fill_lrauto(float* d, long n, float val_beg, float val_end) {
  run_auto(n, val_beg, val_end, KFill{d});
}
void BasicMixing::add_cst_1_1(float* d, long n, float c) {
  for (long i = 0; i < n; ++i) {
    d[i] = c + d[i];
  }
}
void BasicMixing::add_cst_1_2(float* d1, float* d2, long n, float c) {
  for (long i = 0; i < n; ++i) {
    d1[i] = c + d1[i];
    d2[i] = c + d2[i];
  }
}
void BasicMixing::add_sub_ip_2_2(float* a, float* b, long n) {
  for (long i = 0; i < n; ++i) {
    // Both samples are saved because a[i] is overwritten before the difference is formed. The pair
    // 3 and 1 becomes 4 and 2; a second call gives 6 and 2, twice the original, so undoing it
    // needs a scale by 0.5.
    const float x = a[i];
    const float y = b[i];
    a[i] = x + y;
    b[i] = x - y;
  }
}

}  // namespace dsp
