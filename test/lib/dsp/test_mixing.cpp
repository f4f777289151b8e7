// Block mixing kernels, plain and SSE: every member against the frame definitions, bit for
// bit, for many lengths and every gain form, plus the documented corner cases.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/MixingCpuSelect.h"

namespace {

using dsp::BasicMixing;
using dsp::BasicMixingSseGccAlign;
using dsp::StereoLevel;
using BM = dsp::BasicMixing;
using SSE = dsp::BasicMixingSseGccAlign;

// Largest frame count the tests may use. Buffer sizes derive from it, so raise it before adding a
// longer block.
constexpr long kMaxN = 72;
// Interleaved buffers take two floats per frame, 144 at the largest n, and the other 8 leave room
// for an offset or show a write past the end. The total of 152 is a multiple of four, which keeps
// each row of mem on a 16-byte boundary.
constexpr long kRoom = 2 * kMaxN + 8;

// Five buffers: d1, d2 (outputs), s1, s2 (inputs), p (interleaved); each 16-byte aligned
// plus an optional offset in floats.
struct Bufs {
  alignas(16) float mem[5][kRoom];
  long off = 0;
  float* d1() { return mem[0] + off; }
  float* d2() { return mem[1] + off; }
  float* s1() { return mem[2] + off; }
  float* s2() { return mem[3] + off; }
  float* p() { return mem[4] + off; }
};

// Fills whole rows, not just the n frames in use, so that a stray write anywhere in a row changes
// a known value.
void fill_random(Bufs& b, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::uniform_int_distribution<int> e(-6, 6);
  for (auto& row : b.mem) {
    for (float& x : row) {
      // Scaling by powers of two from 2^-6 to 2^6 mixes large and small magnitudes, so a different
      // order of additions or products tends to show up in the last bits.
      x = std::ldexp(u(rng), e(rng));
    }
  }
}

// Compares all five rows in full, so changed inputs and writes outside the n frames count as
// failures too. Only the first difference is described in where, which stays untouched when the
// buffers match.
bool same_bits(const Bufs& a, const Bufs& b, std::string& where) {
  for (int r = 0; r < 5; ++r) {
    for (long i = 0; i < kRoom; ++i) {
      // memcmp rather than ==, because == would accept 0 for -0 and reject a NaN against an
      // identical NaN.
      if (std::memcmp(&a.mem[r][i], &b.mem[r][i], sizeof(float)) != 0) {
        where = "buffer " + std::to_string(r) + " element " + std::to_string(i) + ": got " +
                std::to_string(a.mem[r][i]) + " expected " + std::to_string(b.mem[r][i]);
        return false;
      }
    }
  }
  return true;
}

// How a member takes its gain: None has no gain, V holds the start gain for the whole block, Vlr
// ramps from start to end, and Auto does either, depending on whether the ends are equal.
enum class Form { None, V, Vlr, Auto };

using Call = void (*)(Bufs&, long n, const float* a, const float* b);
using Ref = void (*)(Bufs&, long i, const float* g);

// One row of the test table. The tests run plain or sse on one copy of the buffers and ref, frame
// by frame, on another, then compare the two. ngains stays 1 for members without a gain, whose ref
// simply ignores the value.
struct Case {
  const char* name;
  Form form;
  int ngains;  // 1; 2 for spread, 4 for matrix (steps from a reciprocal of n)
  Call plain;
  Call sse;         // null when there is no SSE form
  Ref ref;          // frame definition
  Ref ref_sse_vec;  // frame definition of the SSE vector part when it differs, else null
};

// Gain sequences of one ramp element.
std::vector<float> plain_ramp(float a, float b, long n, bool recip) {
  std::vector<float> g(static_cast<size_t>(n));
  // An empty block has no step: the division below would be by zero. sse_ramp also relies on this
  // when no frames are left over.
  if (n <= 0) {
    return g;
  }
  // The two forms round differently: the reciprocal is rounded once before the product is rounded
  // again. Each must match the arithmetic of the members it stands for, as results are compared
  // bit for bit.
  const float step = recip ? (b - a) * (1.0f / float(n)) : (b - a) / float(n);
  float x = a;
  for (long i = 0; i < n; ++i) {
    g[size_t(i)] = x;
    // The gain is accumulated, not computed as a + i * step, since the rounding errors of the
    // repeated additions are part of the expected result. The end gain itself is not reached: 1 to
    // 0 over two frames gives 1 and 0.5.
    x += step;
  }
  return g;
}

// Models a ramp computed four frames at a time: four lanes start one step apart and each advances
// by four steps, then the remaining one to three frames follow a fresh plain ramp. Its rounding
// can therefore differ from plain_ramp for the same ends.
std::vector<float> sse_ramp(float a, float b, long n, bool recip) {
  if (n < 4) {
    return plain_ramp(a, b, n, recip);
  }
  std::vector<float> g(static_cast<size_t>(n));
  const float step = recip ? (b - a) * (1.0f / float(n)) : (b - a) / float(n);
  const float step4 = step * 4.0f;
  float lane[4];
  for (int k = 0; k < 4; ++k) {
    // Each lane starts from its own product instead of from the lane before it, so only one
    // product and one addition are rounded per lane.
    lane[k] = (step * float(k)) + a;
  }
  const long nv = n / 4;
  for (long j = 0; j < nv; ++j) {
    for (int k = 0; k < 4; ++k) {
      g[size_t(4 * j + k)] = lane[k];
      lane[k] += step4;
    }
  }
  // After the loop lane[0] holds the gain of the first leftover frame. The step is worked out
  // again from there to b: for 0 to 6 over 6 frames, lane[0] is 4 and the new step is (6 - 4) / 2
  // = 1, giving 4 and 5.
  const std::vector<float> tail = plain_ramp(lane[0], b, n - 4 * nv, recip);
  for (size_t i = 0; i < tail.size(); ++i) {
    g[size_t(4 * nv) + i] = tail[i];
  }
  return g;
}

// Looks only at the gains the case uses, so a difference in the unused entries of a pair does not
// turn a constant into a ramp.
bool ends_equal(const Case& c, const float* a, const float* b) {
  for (int e = 0; e < c.ngains; ++e) {
    // Written as a negated == so that a NaN on either side counts as unequal.
    if (!(a[e] == b[e])) {
      return false;
    }
  }
  return true;
}

// Gains per frame and element: gains[e][i].
std::vector<std::vector<float>> frame_gains(const Case& c, const float* a, const float* b, long n,
                                            bool sse) {
  std::vector<std::vector<float>> g(size_t(c.ngains));
  // Decided once for all the gains of a case: if one of four matrix gains changes, all four go
  // through the ramp code, and those with equal ends get a step of zero.
  const bool ramp = c.form == Form::Vlr || (c.form == Form::Auto && !ends_equal(c, a, b));
  for (int e = 0; e < c.ngains; ++e) {
    if (ramp) {
      g[size_t(e)] = sse ? sse_ramp(a[e], b[e], n, c.ngains > 1)
                         : plain_ramp(a[e], b[e], n, c.ngains > 1);
    } else {
      // Also covers members without a gain; their frame definitions never read the value.
      g[size_t(e)].assign(size_t(n), a[e]);
    }
  }
  return g;
}

// Runs one member on random buffers and checks the result against its frame definition applied to
// a copy of the same starting contents.
void expect_case(const Case& c, bool sse, long n, long off, const float* a, const float* b,
                 unsigned seed) {
  Bufs got;
  fill_random(got, seed);
  got.off = off;
  // Copied before the call, because mixing and in-place members read what their outputs held
  // beforehand.
  Bufs want = got;
  (sse ? c.sse : c.plain)(got, n, a, b);
  const auto g = frame_gains(c, a, b, n, sse);
  // Frames below this index belong to whole groups of four. With n = 7 it is 4, so frames 0 to 3
  // may follow the vector definition and 4 to 6 follow the plain one.
  const long vec_end = sse && n >= 4 ? (n / 4) * 4 : 0;
  for (long i = 0; i < n; ++i) {
    float gi[4] = {0, 0, 0, 0};
    for (int e = 0; e < c.ngains; ++e) {
      gi[e] = g[size_t(e)][size_t(i)];
    }
    const Ref r = (i < vec_end && c.ref_sse_vec != nullptr) ? c.ref_sse_vec : c.ref;
    r(want, i, gi);
  }
  std::string where;
  EXPECT_TRUE(same_bits(got, want, where))
      << (sse ? "SSE " : "plain ") << c.name << " n=" << n << " off=" << off << ": " << where;
}

template <bool MIX>
inline void put(float& d, float t) {
  // The destination is read only when mixing; the copy form must not depend on its old contents.
  d = MIX ? t + d : t;
}

// Frame definitions of the copy and mix shapes.
template <bool MIX, bool G>
void r11(Bufs& b, long i, const float* g) {
  put<MIX>(b.d1()[i], G ? g[0] * b.s1()[i] : b.s1()[i]);
}
template <bool MIX, bool G>
void r12(Bufs& b, long i, const float* g) {
  const float t = G ? g[0] * b.s1()[i] : b.s1()[i];
  put<MIX>(b.d1()[i], t);
  put<MIX>(b.d2()[i], t);
}
template <bool MIX, bool G>
void r12i(Bufs& b, long i, const float* g) {
  const float t = G ? g[0] * b.s1()[i] : b.s1()[i];
  put<MIX>(b.p()[2 * i], t);
  put<MIX>(b.p()[2 * i + 1], t);
}
template <bool MIX, bool G>
void r21(Bufs& b, long i, const float* g) {
  // The channels are summed before the gain is applied, which rounds differently from scaling each
  // one and then adding.
  const float s = b.s1()[i] + b.s2()[i];
  put<MIX>(b.d1()[i], G ? s * g[0] : s);
}
// Always accumulates whatever MIX says, so it describes mixing only. The gain goes on each input
// separately, and the first is added to the destination before the second.
template <bool MIX, bool G>  // the SSE vector order of mix_2_1
void r21_sse(Bufs& b, long i, const float* g) {
  const float x = G ? g[0] * b.s1()[i] : b.s1()[i];
  const float y = G ? g[0] * b.s2()[i] : b.s2()[i];
  b.d1()[i] = (x + b.d1()[i]) + y;
}
template <bool MIX, bool G>
void r22(Bufs& b, long i, const float* g) {
  put<MIX>(b.d1()[i], G ? g[0] * b.s1()[i] : b.s1()[i]);
  put<MIX>(b.d2()[i], G ? g[0] * b.s2()[i] : b.s2()[i]);
}
template <bool MIX, bool G>
void r22i(Bufs& b, long i, const float* g) {
  put<MIX>(b.p()[2 * i], G ? g[0] * b.s1()[i] : b.s1()[i]);
  put<MIX>(b.p()[2 * i + 1], G ? g[0] * b.s2()[i] : b.s2()[i]);
}
template <bool MIX, bool G>
void r2i1(Bufs& b, long i, const float* g) {
  const float s = b.p()[2 * i] + b.p()[2 * i + 1];
  put<MIX>(b.d1()[i], G ? s * g[0] : s);
}
template <bool MIX, bool G>
void r2i2(Bufs& b, long i, const float* g) {
  const float l = b.p()[2 * i];
  const float r = b.p()[2 * i + 1];
  put<MIX>(b.d1()[i], G ? g[0] * l : l);
  put<MIX>(b.d2()[i], G ? g[0] * r : r);
}

// Call adapters: which buffers each shape takes.
#define A_1_1 b.d1(), b.s1()
// The A_ macros name the lambda parameter b of CALL, so they only make sense inside it. The part
// after A_ is pasted from the shape in a member's name.
#define A_1_2 b.d1(), b.d2(), b.s1()
#define A_1_2i b.p(), b.s1()
#define A_2_1 b.d1(), b.s1(), b.s2()
#define A_2_2 b.d1(), b.d2(), b.s1(), b.s2()
#define A_2_2i b.p(), b.s1(), b.s2()
#define A_2i_1 b.d1(), b.p()
#define A_2i_2 b.d1(), b.d2(), b.p()

// Makes a captureless lambda, which converts to the plain function pointer type Call. The casts to
// void cover members that ignore one or both gain sets, and __VA_OPT__ drops the comma after n
// when there are no gain arguments.
#define CALL(cls, fn, args, ...) [](Bufs& b, long n, const float* ga, const float* gb) { \
    (void)ga; (void)gb; cls::fn(args, n __VA_OPT__(,) __VA_ARGS__); }

// Builds the four gain forms of one operation and shape, pasting both the member names and the
// printed names from the same tokens. R is a template name and RS a macro name; RS expands only
// here, once it is followed by its arguments.
#define OP_CASES(op, MIX, shape, R, RS)                                                    \
  Case{#op "_" #shape, Form::None, 1, CALL(BM, op##_##shape, A_##shape),                   \
       CALL(SSE, op##_##shape, A_##shape), R<MIX, false>, RS(MIX, false)},                 \
  Case{#op "_" #shape "_v", Form::V, 1, CALL(BM, op##_##shape##_v, A_##shape, ga[0]),      \
       CALL(SSE, op##_##shape##_v, A_##shape, ga[0]), R<MIX, true>, RS(MIX, true)},        \
  Case{#op "_" #shape "_vlr", Form::Vlr, 1,                                                \
       CALL(BM, op##_##shape##_vlr, A_##shape, ga[0], gb[0]),                              \
       CALL(SSE, op##_##shape##_vlr, A_##shape, ga[0], gb[0]), R<MIX, true>, RS(MIX, true)}, \
  Case{#op "_" #shape "_vlrauto", Form::Auto, 1,                                           \
       CALL(BM, op##_##shape##_vlrauto, A_##shape, ga[0], gb[0]),                          \
       CALL(SSE, op##_##shape##_vlrauto, A_##shape, ga[0], gb[0]), R<MIX, true>, RS(MIX, true)}

// Takes the same arguments as MIX21_RS so that either can be passed as RS.
#define NO_RS(MIX, G) nullptr
#define MIX21_RS(MIX, G) (MIX ? r21_sse<MIX, G> : nullptr)

// Gives eight cases per shape. Copy forms always use the plain definition, even in the vector
// part, so RS reaches only the mix forms.
#define SHAPE_CASES(shape, R, RS) OP_CASES(copy, false, shape, R, NO_RS), OP_CASES(mix, true, shape, R, RS)

void r_scale1(Bufs& b, long i, const float* g) { b.d1()[i] = g[0] * b.d1()[i]; }
void r_scale2(Bufs& b, long i, const float* g) {
  b.d1()[i] = g[0] * b.d1()[i];
  b.d2()[i] = g[0] * b.d2()[i];
}
// Gains 0 and 1 carry the first input to the two outputs, gains 2 and 3 the second. With 0.25,
// -0.7, 1.3, 0.1 the outputs are 0.25x + 1.3y and -0.7x + 0.1y.
template <bool MIX>
void r_mat(Bufs& b, long i, const float* g) {
  const float x = b.s1()[i];
  const float y = b.s2()[i];
  put<MIX>(b.d1()[i], (x * g[0]) + (y * g[2]));
  put<MIX>(b.d2()[i], (x * g[1]) + (y * g[3]));
}
template <bool MIX>
void r_spread(Bufs& b, long i, const float* g) {
  put<MIX>(b.d1()[i], g[0] * b.s1()[i]);
  put<MIX>(b.d2()[i], g[1] * b.s1()[i]);
}
void r_xfade(Bufs& b, long i, const float* g) {
  b.d1()[i] = b.s1()[i] + ((b.s2()[i] - b.s1()[i]) * g[0]);
}
void r_mult11(Bufs& b, long i, const float*) { b.d1()[i] = b.s1()[i] * b.d1()[i]; }
void r_mult12(Bufs& b, long i, const float*) {
  b.d1()[i] = b.s1()[i] * b.d1()[i];
  b.d2()[i] = b.s1()[i] * b.d2()[i];
}
void r_mult22(Bufs& b, long i, const float*) {
  b.d1()[i] = b.s1()[i] * b.d1()[i];
  b.d2()[i] = b.s2()[i] * b.d2()[i];
}
// The comparison is by bits, so a member that wrote -0 would fail.
void r_clear(Bufs& b, long i, const float*) { b.d1()[i] = 0.0f; }
void r_fill(Bufs& b, long i, const float* g) { b.d1()[i] = g[0]; }
void r_addc1(Bufs& b, long i, const float* g) { b.d1()[i] = g[0] + b.d1()[i]; }
void r_addc2(Bufs& b, long i, const float* g) {
  b.d1()[i] = g[0] + b.d1()[i];
  b.d2()[i] = g[0] + b.d2()[i];
}
void r_addsub(Bufs& b, long i, const float*) {
  // Both values are read before either is written. Otherwise 3 and 1 would give 4 and then 4 - 1 =
  // 3 instead of 2.
  const float x = b.d1()[i];
  const float y = b.d2()[i];
  b.d1()[i] = x + y;
  b.d2()[i] = x - y;
}

// Keeps the gain order that r_mat relies on, so the member and its definition see the same matrix.
StereoLevel lvl(const float* g) { return StereoLevel{g[0], g[1], g[2], g[3]}; }

#define MAT_CASES(op, MIX)                                                                     \
  Case{#op "_mat_2_2_v", Form::V, 4, CALL(BM, op##_mat_2_2_v, A_2_2, lvl(ga)),                 \
       CALL(SSE, op##_mat_2_2_v, A_2_2, lvl(ga)), r_mat<MIX>, nullptr},                        \
  Case{#op "_mat_2_2_vlr", Form::Vlr, 4, CALL(BM, op##_mat_2_2_vlr, A_2_2, lvl(ga), lvl(gb)),  \
       CALL(SSE, op##_mat_2_2_vlr, A_2_2, lvl(ga), lvl(gb)), r_mat<MIX>, nullptr},             \
  Case{#op "_mat_2_2_vlrauto", Form::Auto, 4,                                                  \
       CALL(BM, op##_mat_2_2_vlrauto, A_2_2, lvl(ga), lvl(gb)),                                \
       CALL(SSE, op##_mat_2_2_vlrauto, A_2_2, lvl(ga), lvl(gb)), r_mat<MIX>, nullptr}

// These have no SSE form; the null pointer makes the SSE tests pass over them.
#define SPREAD_CASES(op, MIX)                                                                  \
  Case{#op "_spread_1_2_v", Form::V, 2, CALL(BM, op##_spread_1_2_v, A_1_2, ga[0], ga[1]),      \
       nullptr, r_spread<MIX>, nullptr},                                                       \
  Case{#op "_spread_1_2_vlr", Form::Vlr, 2,                                                    \
       CALL(BM, op##_spread_1_2_vlr, A_1_2, ga[0], ga[1], gb[0], gb[1]), nullptr,              \
       r_spread<MIX>, nullptr},                                                                \
  Case{#op "_spread_1_2_vlrauto", Form::Auto, 2,                                               \
       CALL(BM, op##_spread_1_2_vlrauto, A_1_2, ga[0], ga[1], gb[0], gb[1]), nullptr,          \
       r_spread<MIX>, nullptr}

// For members that work in place on one or two channels with a single gain. args is the suffix of
// an A_ macro, so A_D1 and A_D12 must be defined before the table expands this.
#define GAIN3(name, args, R)                                                                  \
  Case{#name "_v", Form::V, 1, CALL(BM, name##_v, A_##args, ga[0]),                           \
       CALL(SSE, name##_v, A_##args, ga[0]), R, nullptr},                                     \
  Case{#name "_vlr", Form::Vlr, 1, CALL(BM, name##_vlr, A_##args, ga[0], gb[0]),              \
       CALL(SSE, name##_vlr, A_##args, ga[0], gb[0]), R, nullptr},                            \
  Case{#name "_vlrauto", Form::Auto, 1, CALL(BM, name##_vlrauto, A_##args, ga[0], gb[0]),     \
       CALL(SSE, name##_vlrauto, A_##args, ga[0], gb[0]), R, nullptr}

#define A_D1 b.d1()
#define A_D12 b.d1(), b.d2()

// The table is built on the first call and shared by the tests, which only read it.
const std::vector<Case>& all_cases() {
  static const std::vector<Case> cases = {
      SHAPE_CASES(1_1, r11, NO_RS),
      SHAPE_CASES(1_2, r12, NO_RS),
      SHAPE_CASES(1_2i, r12i, NO_RS),
      SHAPE_CASES(2_1, r21, MIX21_RS),
      SHAPE_CASES(2_2, r22, NO_RS),
      SHAPE_CASES(2_2i, r22i, NO_RS),
      SHAPE_CASES(2i_1, r2i1, NO_RS),
      SHAPE_CASES(2i_2, r2i2, NO_RS),
      MAT_CASES(copy, false),
      MAT_CASES(mix, true),
      SPREAD_CASES(copy, false),
      SPREAD_CASES(mix, true),
      Case{"copy_xfade_2_1_v", Form::V, 1, CALL(BM, copy_xfade_2_1_v, A_2_1, ga[0]), nullptr,
           r_xfade, nullptr},
      Case{"copy_xfade_2_1_vlr", Form::Vlr, 1,
           CALL(BM, copy_xfade_2_1_vlr, A_2_1, ga[0], gb[0]), nullptr, r_xfade, nullptr},
      Case{"copy_xfade_2_1_vlrauto", Form::Auto, 1,
           CALL(BM, copy_xfade_2_1_vlrauto, A_2_1, ga[0], gb[0]), nullptr, r_xfade, nullptr},
      GAIN3(scale_1, D1, r_scale1),
      GAIN3(scale_2, D12, r_scale2),
      Case{"mult_ip_1_1", Form::None, 1, CALL(BM, mult_ip_1_1, A_1_1),
           CALL(SSE, mult_ip_1_1, A_1_1), r_mult11, nullptr},
      Case{"mult_ip_1_2", Form::None, 1, CALL(BM, mult_ip_1_2, A_1_2),
           CALL(SSE, mult_ip_1_2, A_1_2), r_mult12, nullptr},
      Case{"mult_ip_2_2", Form::None, 1, CALL(BM, mult_ip_2_2, A_2_2),
           CALL(SSE, mult_ip_2_2, A_2_2), r_mult22, nullptr},
      Case{"clear", Form::None, 1, CALL(BM, clear, A_D1), CALL(SSE, clear, A_D1), r_clear,
           nullptr},
      Case{"fill", Form::V, 1, CALL(BM, fill, A_D1, ga[0]), CALL(SSE, fill, A_D1, ga[0]), r_fill,
           nullptr},
      Case{"fill_lr", Form::Vlr, 1, CALL(BM, fill_lr, A_D1, ga[0], gb[0]),
           CALL(SSE, fill_lr, A_D1, ga[0], gb[0]), r_fill, nullptr},
      Case{"fill_lrauto", Form::Auto, 1, CALL(BM, fill_lrauto, A_D1, ga[0], gb[0]),
           CALL(SSE, fill_lrauto, A_D1, ga[0], gb[0]), r_fill, nullptr},
      Case{"add_cst_1_1", Form::V, 1, CALL(BM, add_cst_1_1, A_D1, ga[0]),
           CALL(SSE, add_cst_1_1, A_D1, ga[0]), r_addc1, nullptr},
      Case{"add_cst_1_2", Form::V, 1, CALL(BM, add_cst_1_2, A_D12, ga[0]),
           CALL(SSE, add_cst_1_2, A_D12, ga[0]), r_addc2, nullptr},
      Case{"add_sub_ip_2_2", Form::None, 1, CALL(BM, add_sub_ip_2_2, A_D12),
           CALL(SSE, add_sub_ip_2_2, A_D12), r_addsub, nullptr},
  };
  return cases;
}

// Gain end pairs: an ordinary ramp, a falling one, equal ends (the constant branch of the
// auto forms), and a NaN end (the auto forms must take the ramp).
struct Ends {
  // Start gains, then end gains. A case uses the first ngains entries of each and ignores the
  // others.
  float a[4];
  float b[4];
};
const Ends kEnds[] = {
    {{0.25f, -0.7f, 1.3f, 0.1f}, {1.75f, 0.3f, -0.2f, 0.9f}},
    {{1.0f, 0.5f, 0.0f, -1.0f}, {0.0f, 0.5f, 1.0f, 0.33f}},
    {{0.6f, -0.6f, 0.15f, 2.0f}, {0.6f, -0.6f, 0.15f, 2.0f}},
    {{0.5f, 0.5f, 0.5f, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f, 0.5f}},
};

TEST(BasicMixing, EveryMemberFollowsItsFrameDefinition) {
  const auto& cases = all_cases();
  // Guards against cases dropped from the table: 64 from the eight shapes, 6 matrix, 6 spread, 3
  // cross-fade, 6 scale and 10 single ones.
  ASSERT_EQ(cases.size(), 95u);
  unsigned seed = 1;
  for (const Case& c : cases) {
    for (long n = 0; n <= 19; ++n) {
      for (const Ends& e : kEnds) {
        expect_case(c, false, n, 0, e.a, e.b, seed++);
      }
    }
    for (long n : {31L, 64L, 67L}) {
      // An offset of one float puts every buffer off the 16-byte boundary, which the plain members
      // must accept.
      expect_case(c, false, n, 1, kEnds[0].a, kEnds[0].b, seed++);
    }
  }
}

TEST(BasicMixingSseGccAlign, EveryMemberFollowsItsDefinitionOnAlignedBuffers) {
  int with_sse = 0;
  unsigned seed = 1000;
  for (const Case& c : all_cases()) {
    if (c.sse == nullptr) {
      continue;
    }
    ++with_sse;
    // Runs through every remainder of four, and past two groups of 16 frames with a rest of up to
    // eight.
    for (long n = 0; n <= 40; ++n) {
      for (const Ends& e : kEnds) {
        expect_case(c, true, n, 0, e.a, e.b, seed++);
      }
    }
    // At 72 frames the interleaved buffer uses 144 of its 152 floats, so the last 8 still reveal
    // an overrun.
    for (long n : {64L, 67L, 72L}) {
      expect_case(c, true, n, 0, kEnds[1].a, kEnds[1].b, seed++);
    }
  }
  // The 95 cases less the six spread and three cross-fade ones. A lost SSE pointer would otherwise
  // just skip its case unnoticed.
  EXPECT_EQ(with_sse, 86);
}

TEST(BasicMixingSseGccAlign, ShortBlocksEqualPlainAtAnyAlignment) {
  unsigned seed = 5000;
  for (const Case& c : all_cases()) {
    if (c.sse == nullptr) {
      continue;
    }
    // fill and clear work in groups of 16 frames.
    const bool by16 = std::string(c.name) == "fill" || std::string(c.name) == "clear" ||
                      std::string(c.name) == "fill_lrauto";
    // The longest block that never fills a vector group. Without a full group the aligned vector
    // code is not entered, so unaligned buffers are allowed.
    const long max_n = by16 ? 15 : 3;
    for (long n = 1; n <= max_n; ++n) {
      for (long off = 1; off <= 3; ++off) {
        // Equal ends keep fill_lrauto on its constant branch. A ramp works in groups of four, so
        // its limit would be 3 frames, not 15.
        const Ends& e = by16 && std::string(c.name) == "fill_lrauto" ? kEnds[2] : kEnds[0];
        Bufs a;
        fill_random(a, seed);
        a.off = off;
        Bufs b = a;
        c.plain(a, n, e.a, e.b);
        c.sse(b, n, e.a, e.b);
        std::string where;
        EXPECT_TRUE(same_bits(b, a, where)) << c.name << " n=" << n << " off=" << off << ": " << where;
        ++seed;
      }
    }
  }
}

TEST(BasicMixing, NegativeCountsTouchNothing) {
  // Outside the contract, but no member may write before its buffers' start.
  unsigned seed = 7000;
  for (const Case& c : all_cases()) {
    for (bool sse : {false, true}) {
      const Call call = sse ? c.sse : c.plain;
      if (call == nullptr) {
        continue;
      }
      for (long n : {-1L, -3L, -4L, -17L}) {
        Bufs a;
        fill_random(a, seed++);
        // Leaves 32 floats before each buffer where a backward write would show, and keeps the
        // alignment the SSE forms need. Interleaved access at -17 could go back 34 floats, into
        // the row before, which is compared as well.
        a.off = 32;
        const Bufs before = a;
        call(a, n, kEnds[0].a, kEnds[0].b);
        std::string where;
        EXPECT_TRUE(same_bits(a, before, where))
            << c.name << (sse ? " (SSE)" : "") << " n=" << n << ": " << where;
      }
    }
  }
}

// Aligned for the SSE members and shared between tests, so each test must set the inputs it reads.
alignas(16) float g_a[64];
alignas(16) float g_b[64];
alignas(16) float g_c[64];
alignas(16) float g_d[64];

TEST(BasicMixing, DocumentedValues) {
  // fill_lr over 4 frames writes 0, 0.25, 0.5, 0.75; the next call from 1 continues.
  for (auto fill_lr : {&BM::fill_lr, &SSE::fill_lr}) {
    fill_lr(g_a, 4, 0.0f, 1.0f);
    // Four floats are 16 bytes, so the second half is still aligned for the SSE form.
    fill_lr(g_a + 4, 4, 1.0f, 2.0f);
    const float want[8] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(g_a[i], want[i]) << i;
    }
  }
  // A ramp of one frame applies the start gain only.
  g_b[0] = 3.0f;
  // The step would be 99.5, but it is added only after the single frame: 3 * 0.5 = 1.5.
  BM::copy_1_1_vlr(g_a, g_b, 1, 0.5f, 100.0f);
  EXPECT_EQ(g_a[0], 1.5f);

  // Channels are summed, not averaged.
  g_b[0] = 1.0f;
  g_b[1] = 1.0f;
  BM::copy_2i_1(g_a, g_b, 1);
  EXPECT_EQ(g_a[0], 2.0f);

  // Sum and difference.
  g_a[0] = 3.0f;
  g_b[0] = 1.0f;
  BM::add_sub_ip_2_2(g_a, g_b, 1);
  EXPECT_EQ(g_a[0], 4.0f);
  EXPECT_EQ(g_b[0], 2.0f);

  // Cross-fade at x = 1 is S1 + (S2 - S1), not S2.
  g_b[0] = 100000000.0f;
  g_c[0] = 1.0f;
  // Floats near 1e8 are 8 apart, so 1 - 1e8 rounds to -1e8 and the sum is 0 instead of 1.
  BM::copy_xfade_2_1_v(g_a, g_b, g_c, 1, 1.0f);
  EXPECT_EQ(g_a[0], 0.0f);
  BM::copy_xfade_2_1_v(g_a, g_b, g_c, 1, 0.0f);
  EXPECT_EQ(g_a[0], 100000000.0f);

  // Spread ramp over 2 frames.
  g_c[0] = 2.0f;
  g_c[1] = 4.0f;
  // Both start gains come before both end gains. The first output's gains are 1 and 0.5, the
  // second's 0 and 0.5, so inputs 2 and 4 give 2, 2 and 0, 2.
  BM::copy_spread_1_2_vlr(g_a, g_b, g_c, 2, 1.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(g_a[0], 2.0f);
  EXPECT_EQ(g_a[1], 2.0f);
  EXPECT_EQ(g_b[0], 0.0f);
  EXPECT_EQ(g_b[1], 2.0f);
}

TEST(BasicMixingSseGccAlign, RampHandsLeftoverFramesToThePlainRamp) {
  for (int i = 0; i < 6; ++i) {
    g_b[i] = 1.0f;
  }
  // The step is 1. Frames 0 to 3 come from the vector lanes, and 4 and 5 from the plain ramp
  // restarted at 4.
  SSE::copy_1_1_vlr(g_a, g_b, 6, 0.0f, 6.0f);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g_a[i], float(i));
  }
  // n = 4: all gains from the first vector, the last being step * 3 + start.
  SSE::fill_lr(g_a, 4, 1.0f, 2.0f);
  EXPECT_EQ(g_a[3], 1.75f);
}

TEST(BasicMixingSseGccAlign, Mix21AddsEachInputInTurn) {
  // (s1 + s2) + d loses the 1 against 1e8; (s1 + d) + s2 keeps it.
  for (int i = 0; i < 8; ++i) {
    g_b[i] = 100000000.0f;
    g_c[i] = 1.0f;
  }
  for (int i = 0; i < 8; ++i) {
    g_a[i] = -100000000.0f;
    g_d[i] = -100000000.0f;
  }
  SSE::mix_2_1_v(g_a, g_b, g_c, 8, 1.0f);
  // The same inputs through the plain form, with its own destination so that both results can be
  // compared: 1e8 + 1 rounds to 1e8, and adding -1e8 leaves 0.
  BM::mix_2_1_v(g_d, g_b, g_c, 8, 1.0f);
  EXPECT_EQ(g_a[0], 1.0f);
  EXPECT_EQ(g_d[0], 0.0f);
  // Three frames are all leftover: the plain order.
  for (int i = 0; i < 3; ++i) {
    g_a[i] = -100000000.0f;
  }
  SSE::mix_2_1(g_a, g_b, g_c, 3);
  EXPECT_EQ(g_a[0], 0.0f);
  // Interleaved mixing keeps the plain order: channels summed first.
  for (int i = 0; i < 16; i += 2) {
    g_b[i] = 100000000.0f;
    g_b[i + 1] = 1.0f;
  }
  for (int i = 0; i < 8; ++i) {
    g_a[i] = -100000000.0f;
  }
  // Eight frames are two whole vectors, so this checks the vector part itself and not the leftover
  // code.
  SSE::mix_2i_1(g_a, g_b, 8);
  EXPECT_EQ(g_a[0], 0.0f);
}

TEST(BasicMixing, MatrixInPlaceEqualsSeparateOutputs) {
  using MatFn = void (*)(float*, float*, const float*, const float*, long, const StereoLevel&,
                         const StereoLevel&);
  const StereoLevel beg{0.9f, 0.1f, -0.3f, 0.7f};
  const StereoLevel end{0.2f, 0.8f, 0.4f, -0.5f};
  for (MatFn f : {&BM::copy_mat_2_2_vlrauto, &SSE::copy_mat_2_2_vlrauto, &BM::mix_mat_2_2_vlr,
                  &SSE::mix_mat_2_2_vlr}) {
    // 3 is leftover frames only, 8 whole vectors only, 13 both, and 64 fills the arrays.
    for (long n : {3L, 8L, 13L, 64L}) {
      alignas(16) float l[64];
      alignas(16) float r[64];
      alignas(16) float ol[64];
      // The trailing underscore is needed because or is an operator keyword in C++.
      alignas(16) float or_[64];
      for (long i = 0; i < n; ++i) {
        l[i] = std::sin(0.3f * float(i));
        r[i] = std::cos(0.17f * float(i));
      }
      // The separate outputs start with the contents of l and r, since in place the mix forms add
      // to those same values.
      std::memcpy(ol, l, sizeof l);
      std::memcpy(or_, r, sizeof r);
      alignas(16) float sl[64];
      alignas(16) float sr[64];
      std::memcpy(sl, l, sizeof l);
      std::memcpy(sr, r, sizeof r);
      f(ol, or_, sl, sr, n, beg, end);
      // Here outputs and inputs are the same arrays, which works only if a kernel reads both
      // inputs of a frame or vector before storing either output.
      f(l, r, l, r, n, beg, end);
      EXPECT_EQ(0, std::memcmp(ol, l, sizeof(float) * size_t(n))) << n;
      EXPECT_EQ(0, std::memcmp(or_, r, sizeof(float) * size_t(n))) << n;
    }
  }
}

TEST(MixingCpuSelect, FollowsTheSse2Flag) {
  // The one shared instance, changed directly by this test, so the flag has to be put back before
  // it ends.
  archi::CpuId& id = archi::CpuId::_instance;
  const bool saved = id._sse2_flag;
  EXPECT_TRUE(saved);  // every x86-64 processor has SSE2
  EXPECT_TRUE(dsp::mixing_use_sse());
  // Cleared after a first query, so the test also shows that the answer is not kept from an
  // earlier call.
  id._sse2_flag = false;
  EXPECT_FALSE(dsp::mixing_use_sse());
  // Reached even when a check above fails, because EXPECT macros do not leave the test as ASSERT
  // macros do.
  id._sse2_flag = saved;
}

}  // namespace
