/*
 * Processes the bulk of a block four frames at a time in SSE registers and passes the last one to
 * three frames to the scalar kernels in BasicMixing. Most members pair a small kernel, which
 * handles the vector with index j, with a driver loop that counts vectors, carries the gain and
 * calls a tail function for the leftover frames. Macros generate the copy, mix and matrix members
 * from these parts, while fills without a ramp have a loop of their own. The aligned loads and
 * stores can fault on an address that is not a multiple of 16 bytes.
 */
#include "dsp/BasicMixingSseGccAlign.h"

#include <emmintrin.h>

#include <type_traits>

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseVec.h"

namespace dsp {

namespace {

using BM = BasicMixing;
using namespace sse_vec;

// Ramp: lanes (step * k) + a, then step * 4 added per vector; the leftover frames ramp
// from the lane 0 that the next vector would have had.
inline __m128 ramp_start(float a, float step) {
  // _mm_setr_ps puts its first argument in lane 0, the lane stored at the lowest address, so lane
  // k belongs to frame k. With a 0 and step 0.25 the lanes are 0, 0.25, 0.5 and 0.75.
  return _mm_setr_ps((step * 0.0f) + a, (step * 1.0f) + a, (step * 2.0f) + a, (step * 3.0f) + a);
}

// k(j, gains) handles frames 4j to 4j + 3, and tail(offset, count, gain) finishes the ramp. For n
// 10 from 0 to 1, k runs for j 0 and 1, and the tail gets offset 8, count 2 and a gain of about
// 0.8. The scalar ramp from there to 1 gives 0.8 and 0.9, the same slope.
template <class K, class T>
inline void vec_ramp(long n, float a, float b, K k, T tail) {
  // Also guards the division by n below against 0.
  if (n <= 0) {
    return;
  }
  const float step = (b - a) / float(n);
  const long nv = n >> 2;
  __m128 gv = ramp_start(a, step);
  const __m128 step4 = _mm_set1_ps(step * 4.0f);
  long j = 0;
  // A vector must be used before gv moves on. With nv 5 this loop takes j 0 to 3 and leaves j 4 to
  // the single step after it.
  for (; j + 1 < nv; j += 2) {  // two vectors per step, the same additions
    k(j, gv);
    gv = _mm_add_ps(gv, step4);
    k(j + 1, gv);
    gv = _mm_add_ps(gv, step4);
  }
  // The addition after the last vector is needed too: lane 0 of gv then holds the gain of frame 4
  // * nv, where the tail starts.
  if (j < nv) {
    k(j, gv);
    gv = _mm_add_ps(gv, step4);
  }
  const long rem = n & 3;
  if (rem > 0) {
    // For n below 4 no vector ran, so a itself goes to the scalar ramp and the block is wholly
    // scalar.
    tail(nv * 4, rem, nv > 0 ? _mm_cvtss_f32(gv) : a);
  }
}

// Interleaving by lane shuffles only.
template <bool MIX>
inline void vput_2i(float* p, __m128 l, __m128 r) {
  // For l0 to l3 and r0 to r3 the low half gives l0 r0 l1 r1 and the high half l2 r2 l3 r3, so
  // eight floats from p on end up in frame order.
  vput<MIX>(p, _mm_unpacklo_ps(l, r));
  vput<MIX>(p + 4, _mm_unpackhi_ps(l, r));
}

inline void vget_2i(const float* p, __m128& l, __m128& r) {
  const __m128 v0 = _mm_load_ps(p);
  const __m128 v1 = _mm_load_ps(p + 4);
  // _MM_SHUFFLE(2, 0, 2, 0) takes lanes 0 and 2 of v0, then lanes 0 and 2 of v1. From l0 r0 l1 r1
  // and l2 r2 l3 r3 that makes l0 l1 l2 l3; the odd lanes give r in the same order.
  l = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0));
  r = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1));
}

template <bool MIX, bool G>
struct V11 {
  float* d;
  const float* s;
  void operator()(long j, __m128 g) const {
    const __m128 x = ld(s + 4 * j);
    // With G false g is ignored, which matters because the members without gain pass 0.0f for it;
    // multiplying anyway would silence the term.
    vput<MIX>(d + 4 * j, G ? _mm_mul_ps(g, x) : x);
  }
};

// Stereo pairs of vectors as two buffers or one interleaved buffer: get(j, l, r) reads the
// two channels of frames 4j to 4j + 3, put<MIX>(j, l, r) writes them.

struct VIn2i {
  const float* p;
  void get(long j, __m128& l, __m128& r) const { vget_2i(p + 8 * j, l, r); }
};

struct VOut2 {
  float* d1;
  float* d2;
  template <bool MIX>
  void put(long j, __m128 l, __m128 r) const {
    vput<MIX>(d1 + 4 * j, l);
    vput<MIX>(d2 + 4 * j, r);
  }
};

struct VOut2i {
  float* p;
  template <bool MIX>
  void put(long j, __m128 l, __m128 r) const {
    vput_2i<MIX>(p + 8 * j, l, r);
  }
};

// One input onto both channels of a pair.
template <bool MIX, bool G, class O>
struct V1P {
  // DSP_SSE_SHAPE fills the kernel structs by position with braces, so the output member has to
  // stay before the input member.
  O o;
  const float* s;
  void operator()(long j, __m128 g) const {
    const __m128 x = ld(s + 4 * j);
    const __m128 t = G ? _mm_mul_ps(g, x) : x;
    o.template put<MIX>(j, t, t);
  }
};

// These aliases leave just MIX and G open, the form in which DSP_SSE_SHAPE names a kernel as
// VK<mix, true>.
template <bool MIX, bool G>
using V12 = V1P<MIX, G, VOut2>;
template <bool MIX, bool G>
using V12i = V1P<MIX, G, VOut2i>;

template <bool MIX, bool G>
using V2i1 = VP1<MIX, G, VIn2i>;

// The mixing form adds each input into the output in turn.
template <bool G>
struct V21Mix {
  float* d;
  VIn2 in;
  void operator()(long j, __m128 g) const {
    __m128 a = ld(in.s1 + 4 * j);
    __m128 b = ld(in.s2 + 4 * j);
    if constexpr (G) {
      a = _mm_mul_ps(g, a);
      b = _mm_mul_ps(g, b);
    }
    // The old output is already part of this sum, so a plain store follows. The order shows in the
    // result: s1 = 1e8, d = 1, s2 = -1e8 gives 0, since 1 is lost next to 1e8 in a float, while
    // (s1 + s2) + d would give 1.
    _mm_store_ps(d + 4 * j, _mm_add_ps(_mm_add_ps(a, ld(d + 4 * j)), b));
  }
};

// The 2_1 shape: the copy form keeps the scalar grouping, the mix form its own order.
template <bool MIX, bool G>
using V21 = std::conditional_t<MIX, V21Mix<G>, V21Copy<G>>;

// Pair to pair, channel by channel.
template <bool MIX, bool G, class O, class I>
struct VPP {
  O o;
  I in;
  void operator()(long j, __m128 g) const {
    __m128 a;
    __m128 b;
    // Both channels are in registers before put stores anything, so writing the first output
    // cannot change what is used for the second.
    in.get(j, a, b);
    o.template put<MIX>(j, G ? _mm_mul_ps(g, a) : a, G ? _mm_mul_ps(g, b) : b);
  }
};

template <bool MIX, bool G>
using V22 = VPP<MIX, G, VOut2, VIn2>;
template <bool MIX, bool G>
using V22i = VPP<MIX, G, VOut2i, VIn2>;
template <bool MIX, bool G>
using V2i2 = VPP<MIX, G, VOut2, VIn2i>;

struct VScale1 {
  float* d;
  void operator()(long j, __m128 g) const {
    _mm_store_ps(d + 4 * j, _mm_mul_ps(g, ld(d + 4 * j)));
  }
};

struct VScale2 {
  float* d1;
  float* d2;
  void operator()(long j, __m128 g) const {
    _mm_store_ps(d1 + 4 * j, _mm_mul_ps(g, ld(d1 + 4 * j)));
    _mm_store_ps(d2 + 4 * j, _mm_mul_ps(g, ld(d2 + 4 * j)));
  }
};

// The value that vec_ramp carries as gain is itself the output here, which lets fill_lr share the
// ramp code.
struct VFill {
  float* d;
  void operator()(long j, __m128 g) const { _mm_store_ps(d + 4 * j, g); }
};

// For n 11 the vector part covers frames 0 to 7, and the scalar member gets the other 3 with all
// pointers moved on by 8. MIX must pick the scalar member of the same kind, or the last frames
// would be overwritten instead of added to.
template <bool MIX>
inline void mat_const(float* d1, float* d2, const float* s1, const float* s2, long n,
                      const StereoLevel& m) {
  if (n <= 0) {
    return;
  }
  const long nv = n >> 2;
  mat_const_vectors<MIX>(d1, d2, s1, s2, nv, m);
  const long rem = n & 3;
  if (rem > 0) {
    const long o = nv * 4;
    if constexpr (MIX) {
      BM::mix_mat_2_2_v(d1 + o, d2 + o, s1 + o, s2 + o, rem, m);
    } else {
      BM::copy_mat_2_2_v(d1 + o, d2 + o, s1 + o, s2 + o, rem, m);
    }
  }
}

// The matrix counterpart of vec_ramp, with a gain vector and a step for each of the four paths.
// They advance together after each vector, so all four belong to the same frames.
template <bool MIX>
inline void mat_ramp(float* d1, float* d2, const float* s1, const float* s2, long n,
                     const StereoLevel& a, const StereoLevel& b) {
  if (n <= 0) {
    return;
  }
  const float r = 1.0f / float(n);
  const float st_ll = (b.l_to_l - a.l_to_l) * r;
  const float st_lr = (b.l_to_r - a.l_to_r) * r;
  const float st_rl = (b.r_to_l - a.r_to_l) * r;
  const float st_rr = (b.r_to_r - a.r_to_r) * r;
  __m128 ll = ramp_start(a.l_to_l, st_ll);
  __m128 lr = ramp_start(a.l_to_r, st_lr);
  __m128 rl = ramp_start(a.r_to_l, st_rl);
  __m128 rr = ramp_start(a.r_to_r, st_rr);
  const __m128 s4_ll = _mm_set1_ps(st_ll * 4.0f);
  const __m128 s4_lr = _mm_set1_ps(st_lr * 4.0f);
  const __m128 s4_rl = _mm_set1_ps(st_rl * 4.0f);
  const __m128 s4_rr = _mm_set1_ps(st_rr * 4.0f);
  const long nv = n >> 2;
  for (long j = 0; j < nv; ++j) {
    vmat<MIX>(d1, d2, s1, s2, j, ll, lr, rl, rr);
    ll = _mm_add_ps(ll, s4_ll);
    lr = _mm_add_ps(lr, s4_lr);
    rl = _mm_add_ps(rl, s4_rl);
    rr = _mm_add_ps(rr, s4_rr);
  }
  const long rem = n & 3;
  if (rem > 0) {
    const long o = nv * 4;
    // Stays a for blocks below 4 frames; otherwise lane 0 of each vector is the gain of frame o.
    // With n 6 and l_to_l going from 0 to 6 that is about 4, and the tail continues with about 4
    // and 5.
    StereoLevel start = a;
    if (nv > 0) {
      start.l_to_l = _mm_cvtss_f32(ll);
      start.l_to_r = _mm_cvtss_f32(lr);
      start.r_to_l = _mm_cvtss_f32(rl);
      start.r_to_r = _mm_cvtss_f32(rr);
    }
    if constexpr (MIX) {
      BM::mix_mat_2_2_vlr(d1 + o, d2 + o, s1 + o, s2 + o, rem, start, b);
    } else {
      BM::copy_mat_2_2_vlr(d1 + o, d2 + o, s1 + o, s2 + o, rem, start, b);
    }
  }
}

// The comparison is exact: 0.0 and -0.0 count as equal, and a NaN in either matrix makes the
// result false, even if both are the same object.
inline bool mat_equal(const StereoLevel& a, const StereoLevel& b) {
  return a.l_to_l == b.l_to_l && a.l_to_r == b.l_to_r && a.r_to_l == b.r_to_l &&
         a.r_to_r == b.r_to_r;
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

// One vector at a time, k(j) for frames 4j to 4j + 3; the leftover frames go to
// tail(offset, count).
template <class K, class T>
inline void vec_each(long n, K k, T tail) {
  // Needed for negative counts: with n -1, nv is -1 and n & 3 is 3, so the tail would be called
  // for three frames at offset -4.
  if (n <= 0) {
    return;
  }
  const long nv = n >> 2;
  for (long j = 0; j < nv; ++j) {
    k(j);
  }
  if ((n & 3) > 0) {
    tail(4 * nv, n & 3);
  }
}

// Fill in groups of 16 frames, then vectors of four stored unaligned (a short buffer needs no
// alignment), then the last frames one by one.
inline void fill16(float* d, long n, float val) {
  if (n <= 0) {
    return;
  }
  // For n 23 this is one group, frames 0 to 15; the unaligned store then covers 16 to 19 and the
  // last loop 20 to 22. Below 16 frames ng is 0, so no aligned store runs.
  const long ng = n >> 4;
  const __m128 v = _mm_set1_ps(val);
  for (long j = 0; j < ng; ++j) {
    float* p = d + 16 * j;
    _mm_store_ps(p, v);
    _mm_store_ps(p + 4, v);
    _mm_store_ps(p + 8, v);
    _mm_store_ps(p + 12, v);
  }
  long i = ng * 16;
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_ps(d + i, v);
  }
  for (; i < n; ++i) {
    d[i] = val;
  }
}

}  // namespace

using SSE = BasicMixingSseGccAlign;

// Copy and mix in all shapes. kargs are the kernel's members, vargs the same pointers as the
// members' arguments. The tail lambdas hand the leftover frames, from frame o on, to the scalar
// members (interleaved buffers advance by 2 * o floats).
#define DSP_SSE_SHAPE(op, shape, VK, mix, params, kargs, vargs, targs)                         \
  void SSE::op##_##shape(params, long n) {                                                     \
    vec_const(n, 0.0f, VK<mix, false>{kargs},                                                  \
              [=](long o, long r, float) { BM::op##_##shape(targs, r); });                      \
  }                                                                                            \
  void SSE::op##_##shape##_v(params, long n, float g) {                                        \
    vec_const(n, g, VK<mix, true>{kargs},                                                      \
              [=](long o, long r, float gg) { BM::op##_##shape##_v(targs, r, gg); });          \
  }                                                                                            \
  void SSE::op##_##shape##_vlr(params, long n, float g_beg, float g_end) {                     \
    vec_ramp(n, g_beg, g_end, VK<mix, true>{kargs},                                            \
             [=](long o, long r, float gg) { BM::op##_##shape##_vlr(targs, r, gg, g_end); });  \
  }                                                                                            \
  void SSE::op##_##shape##_vlrauto(params, long n, float g_beg, float g_end) {                 \
    if (g_beg == g_end) {                                                                      \
      op##_##shape##_v(vargs, n, g_beg);                                                       \
    } else {                                                                                   \
      op##_##shape##_vlr(vargs, n, g_beg, g_end);                                              \
    }                                                                                          \
  }

// Carries a comma-separated list through a macro call as one argument. Braces do not protect
// commas from the preprocessor, so without it {d1, d2} would split into two arguments.
#define DSP_P(...) __VA_ARGS__

#define DSP_SSE_COPY_MIX(shape, VK, params, kargs, vargs, targs)                           \
  DSP_SSE_SHAPE(copy, shape, VK, false, DSP_P(params), DSP_P(kargs), DSP_P(vargs),       \
                DSP_P(targs))                                                            \
  DSP_SSE_SHAPE(mix, shape, VK, true, DSP_P(params), DSP_P(kargs), DSP_P(vargs), DSP_P(targs))

// Each use defines eight members, copy and mix in four gain forms. The o in the last list is the
// first parameter of the tail lambda in DSP_SSE_SHAPE, so the two names must stay the same.
DSP_SSE_COPY_MIX(1_1, V11, DSP_P(float* d, const float* s), DSP_P(d, s), DSP_P(d, s),
                 DSP_P(d + o, s + o))
DSP_SSE_COPY_MIX(1_2, V12, DSP_P(float* d1, float* d2, const float* s), DSP_P({d1, d2}, s),
                 DSP_P(d1, d2, s), DSP_P(d1 + o, d2 + o, s + o))
DSP_SSE_COPY_MIX(1_2i, V12i, DSP_P(float* p, const float* s), DSP_P({p}, s), DSP_P(p, s),
                 DSP_P(p + 2 * o, s + o))
DSP_SSE_COPY_MIX(2_1, V21, DSP_P(float* d, const float* s1, const float* s2),
                 DSP_P(d, {s1, s2}), DSP_P(d, s1, s2), DSP_P(d + o, s1 + o, s2 + o))
DSP_SSE_COPY_MIX(2_2, V22, DSP_P(float* d1, float* d2, const float* s1, const float* s2),
                 DSP_P({d1, d2}, {s1, s2}), DSP_P(d1, d2, s1, s2),
                 DSP_P(d1 + o, d2 + o, s1 + o, s2 + o))
DSP_SSE_COPY_MIX(2_2i, V22i, DSP_P(float* p, const float* s1, const float* s2),
                 DSP_P({p}, {s1, s2}), DSP_P(p, s1, s2), DSP_P(p + 2 * o, s1 + o, s2 + o))
DSP_SSE_COPY_MIX(2i_1, V2i1, DSP_P(float* d, const float* p), DSP_P(d, {p}), DSP_P(d, p),
                 DSP_P(d + o, p + 2 * o))
DSP_SSE_COPY_MIX(2i_2, V2i2, DSP_P(float* d1, float* d2, const float* p), DSP_P({d1, d2}, {p}),
                 DSP_P(d1, d2, p), DSP_P(d1 + o, d2 + o, p + 2 * o))

#undef DSP_SSE_COPY_MIX
#undef DSP_SSE_SHAPE
#undef DSP_P

// Scale in place.
void SSE::scale_1_v(float* d, long n, float g) {
  vec_const(n, g, VScale1{d}, [=](long o, long r, float gg) { BM::scale_1_v(d + o, r, gg); });
}
void SSE::scale_1_vlr(float* d, long n, float g_beg, float g_end) {
  // The tail ramps from gg, the gain reached at frame o, to the original g_end; starting again
  // from g_beg would make the gain jump back.
  vec_ramp(n, g_beg, g_end, VScale1{d},
           [=](long o, long r, float gg) { BM::scale_1_vlr(d + o, r, gg, g_end); });
}
void SSE::scale_1_vlrauto(float* d, long n, float g_beg, float g_end) {
  // With equal finite ends a ramp would have step 0, so the constant form saves the gain
  // additions. A NaN compares unequal to itself and goes to the ramp.
  if (g_beg == g_end) {
    scale_1_v(d, n, g_beg);
  } else {
    scale_1_vlr(d, n, g_beg, g_end);
  }
}
void SSE::scale_2_v(float* d1, float* d2, long n, float g) {
  vec_const(n, g, VScale2{d1, d2},
            [=](long o, long r, float gg) { BM::scale_2_v(d1 + o, d2 + o, r, gg); });
}
void SSE::scale_2_vlr(float* d1, float* d2, long n, float g_beg, float g_end) {
  vec_ramp(n, g_beg, g_end, VScale2{d1, d2},
           [=](long o, long r, float gg) { BM::scale_2_vlr(d1 + o, d2 + o, r, gg, g_end); });
}
void SSE::scale_2_vlrauto(float* d1, float* d2, long n, float g_beg, float g_end) {
  if (g_beg == g_end) {
    scale_2_v(d1, d2, n, g_beg);
  } else {
    scale_2_vlr(d1, d2, n, g_beg, g_end);
  }
}

// Stereo matrix.
#define DSP_SSE_MAT(op, mix)                                                                  \
  void SSE::op##_mat_2_2_v(float* d1, float* d2, const float* s1, const float* s2, long n,   \
                           const StereoLevel& m) {                                           \
    mat_const<mix>(d1, d2, s1, s2, n, m);                                                    \
  }                                                                                          \
  void SSE::op##_mat_2_2_vlr(float* d1, float* d2, const float* s1, const float* s2, long n, \
                             const StereoLevel& m_beg, const StereoLevel& m_end) {           \
    mat_ramp<mix>(d1, d2, s1, s2, n, m_beg, m_end);                                          \
  }                                                                                          \
  void SSE::op##_mat_2_2_vlrauto(float* d1, float* d2, const float* s1, const float* s2,     \
                                 long n, const StereoLevel& m_beg, const StereoLevel& m_end) { \
    mat_auto<mix>(d1, d2, s1, s2, n, m_beg, m_end);                                          \
  }

// The flag has to match the name: it selects both the vector store and the scalar member for the
// tail.
DSP_SSE_MAT(copy, false)
DSP_SSE_MAT(mix, true)

#undef DSP_SSE_MAT

// Multiply in place.
void SSE::mult_ip_1_1(float* d, const float* s, long n) {
  vec_each(
      n, [=](long j) { _mm_store_ps(d + 4 * j, _mm_mul_ps(ld(s + 4 * j), ld(d + 4 * j))); },
      [=](long o, long r) { BM::mult_ip_1_1(d + o, s + o, r); });
}
void SSE::mult_ip_1_2(float* d1, float* d2, const float* s, long n) {
  vec_each(
      n,
      [=](long j) {
        const __m128 x = ld(s + 4 * j);
        _mm_store_ps(d1 + 4 * j, _mm_mul_ps(x, ld(d1 + 4 * j)));
        _mm_store_ps(d2 + 4 * j, _mm_mul_ps(x, ld(d2 + 4 * j)));
      },
      [=](long o, long r) { BM::mult_ip_1_2(d1 + o, d2 + o, s + o, r); });
}
void SSE::mult_ip_2_2(float* d1, float* d2, const float* s1, const float* s2, long n) {
  vec_each(
      n,
      [=](long j) {
        _mm_store_ps(d1 + 4 * j, _mm_mul_ps(ld(s1 + 4 * j), ld(d1 + 4 * j)));
        _mm_store_ps(d2 + 4 * j, _mm_mul_ps(ld(s2 + 4 * j), ld(d2 + 4 * j)));
      },
      [=](long o, long r) { BM::mult_ip_2_2(d1 + o, d2 + o, s1 + o, s2 + o, r); });
}

// Fill, constants, sum and difference.
void SSE::clear(float* d, long n) { fill16(d, n, 0.0f); }
void SSE::fill(float* d, long n, float val) { fill16(d, n, val); }
void SSE::fill_lr(float* d, long n, float val_beg, float val_end) {
  vec_ramp(n, val_beg, val_end, VFill{d},
           [=](long o, long r, float gg) { BM::fill_lr(d + o, r, gg, val_end); });
}
void SSE::fill_lrauto(float* d, long n, float val_beg, float val_end) {
  // The two branches differ in their alignment needs: fill uses aligned stores from 16 frames on,
  // fill_lr from 4.
  if (val_beg == val_end) {
    fill(d, n, val_beg);
  } else {
    fill_lr(d, n, val_beg, val_end);
  }
}
void SSE::add_cst_1_1(float* d, long n, float c) {
  const __m128 cv = _mm_set1_ps(c);
  vec_each(
      n, [=](long j) { _mm_store_ps(d + 4 * j, _mm_add_ps(cv, ld(d + 4 * j))); },
      [=](long o, long r) { BM::add_cst_1_1(d + o, r, c); });
}
void SSE::add_cst_1_2(float* d1, float* d2, long n, float c) {
  const __m128 cv = _mm_set1_ps(c);
  vec_each(
      n,
      [=](long j) {
        _mm_store_ps(d1 + 4 * j, _mm_add_ps(cv, ld(d1 + 4 * j)));
        _mm_store_ps(d2 + 4 * j, _mm_add_ps(cv, ld(d2 + 4 * j)));
      },
      [=](long o, long r) { BM::add_cst_1_2(d1 + o, d2 + o, r, c); });
}
void SSE::add_sub_ip_2_2(float* a, float* b, long n) {
  vec_each(
      n,
      [=](long j) {
        // Both vectors are read before either store, since the difference needs the old a: 3 and 1
        // give 4 and 2, whereas a difference taken from the new a would give 3.
        const __m128 x = ld(a + 4 * j);
        const __m128 y = ld(b + 4 * j);
        _mm_store_ps(a + 4 * j, _mm_add_ps(x, y));
        _mm_store_ps(b + 4 * j, _mm_sub_ps(x, y));
      },
      [=](long o, long r) { BM::add_sub_ip_2_2(a + o, b + o, r); });
}

}  // namespace dsp
