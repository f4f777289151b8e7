#pragma once
// Two-times decimator: polyphase half-band IIR low-pass made of first-order all-pass sections.
// Even sections form the chain of the later input sample, odd sections the chain of the
// earlier one; the output is the average of both chains. With an odd coefficient count the
// later sample's chain has one section more (three coefficients: in[1] through c0 then c2,
// in[0] through c1).

#include "dsp/Downsampler2xInterface.h"
#include "dsp/FloatBits.h"

#include <emmintrin.h>

namespace dsp {

template <int NC>
class Downsampler2x : public Downsampler2xInterface {
  static_assert(NC > 0, "the decimator needs at least one coefficient");

public:
  Downsampler2x() = default;

  void set_coefs(const float coef_arr[]) override {
    for (int i = 0; i < NC; ++i) {
      _coef[i] = coef_arr[i];
    }
  }

  // Takes the first NC values; a shorter vector only sets the coefficients it holds.
  void set_coefs(const std::vector<double>& coef_arr) override {
    const int nbr = (coef_arr.size() < size_t(NC)) ? int(coef_arr.size()) : NC;
    for (int i = 0; i < nbr; ++i) {
      _coef[i] = float(coef_arr[i]);
    }
  }

  float process_sample(const float in[2]) override { return step(in, _coef, _x, _y); }

  // The two chains side by side as two lanes of a vector, on local copies of the memories;
  // the result is that of process_sample, pair by pair. A count of 0 or less touches nothing.
  void process_block(float out[], const float in[], long nbr_spl) override {
    if (nbr_spl <= 0) {
      return;
    }
    // Below two pairs the plain chains cost less.
    if constexpr (NC >= 4) {
      process_block_lanes(out, in, nbr_spl);
      return;
    }
    float coef[NC];
    float x[NC];
    float y[NC];
    // The copies unrolled, element by element: as loops they became block copies through the
    // stack, whole words stored and read back as floats, which a short block pays at every call.
#pragma GCC unroll 4
    for (int k = 0; k < NC; ++k) {
      coef[k] = _coef[k];
      if (k < 2) x[k] = _x[k];  // the first pair's alone (see step)
      y[k] = _y[k];
    }
    long pos = 0;
    const long lead_in = nbr_spl & 3;
    for (; pos < lead_in; ++pos) {
      out[pos] = step(in + 2 * pos, coef, x, y);
    }
    for (; pos < nbr_spl; pos += 4) {
      out[pos] = step(in + 2 * pos, coef, x, y);
      out[pos + 1] = step(in + 2 * pos + 2, coef, x, y);
      out[pos + 2] = step(in + 2 * pos + 4, coef, x, y);
      out[pos + 3] = step(in + 2 * pos + 6, coef, x, y);
    }
#pragma GCC unroll 4
    for (int k = 0; k < NC; ++k) {
      if (k < 2) _x[k] = x[k];
      _y[k] = y[k];
    }
  }

  // process_block for three sections, the later sample's first section alone, then its second
  // beside the earlier sample's one as lanes 1 and 0 of a vector, written out: left to the
  // compiler, a block inline in a product's came out as these lanes or as scalar code
  // depending on what surrounded it, and either form is the cheaper one in some places. The
  // result is that of process_sample, pair by pair; a count of 0 or less touches nothing.
  void process_block_paired(float out[], const float in[], long nbr_spl)
    requires(NC == 3)
  {
    if (nbr_spl <= 0) {
      return;
    }
    // The first section in the lowest lane of vectors too, so that its result goes into the
    // pair without leaving the vector registers.
    const __m128 c0 = _mm_set_ss(_coef[0]);
    __m128 x0 = _mm_set_ss(_x[0]);
    __m128 y0 = _mm_set_ss(_y[0]);
    // Sections 1 and 2 side by side in memory too: their words in one load each.
    const auto pair = [](const float* p) { return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p)); };
    const __m128 c = pair(_coef + 1);
    // Section 2's last input is section 0's last output (see process_block_lanes).
    __m128 x = _mm_unpacklo_ps(_mm_set_ss(_x[1]), y0);
    __m128 y = pair(_y + 1);
    const __m128 half = _mm_set_ss(0.5f);
    // Reads in[0] and in[1] before out is written, so out may alias in.
    const auto step = [&](const float* two) {
      const __m128 a = _mm_load_ss(two + 1);
      const __m128 b = _mm_load_ss(two);
      const __m128 ta = _mm_add_ss(_mm_mul_ss(_mm_sub_ss(a, y0), c0), x0);
      x0 = a;
      y0 = ta;
      const __m128 v = _mm_unpacklo_ps(b, ta);
      const __m128 t = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v, y), c), x);
      x = v;
      y = t;
      // The later chain's result plus the earlier one's, halved.
      return _mm_cvtss_f32(_mm_mul_ss(_mm_add_ss(_mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)), t), half));
    };
    long pos = 0;
    const long lead_in = nbr_spl & 3;
    for (; pos < lead_in; ++pos) {
      out[pos] = step(in + 2 * pos);
    }
    for (; pos < nbr_spl; pos += 4) {
      out[pos] = step(in + 2 * pos);
      out[pos + 1] = step(in + 2 * pos + 2);
      out[pos + 2] = step(in + 2 * pos + 4);
      out[pos + 3] = step(in + 2 * pos + 6);
    }
    _mm_store_ss(_x, x0);
    _mm_store_ss(_y, y0);
    _mm_storel_pi(reinterpret_cast<__m64*>(_x + 1), x);
    _mm_storel_pi(reinterpret_cast<__m64*>(_y + 1), y);
  }

  void clear_buffers() override {
    for (int i = 0; i < NC; ++i) {
      _x[i] = 0.0f;
      _y[i] = 0.0f;
    }
  }

  bool check_denormal() const override {
    for (int i = 0; i < NC; ++i) {
      if (is_denormal_flt(_y[i])) {
        return false;
      }
    }
    return true;
  }

private:
  static constexpr int NP = NC / 2;  // section pairs: later chain's section 2j beside 2j + 1

  // Pair j of sections in lanes 0 (the later sample's chain, section 2j) and 1 (the earlier
  // one's, 2j + 1); an odd count's last section in lane 0 alone, through the scalar forms of
  // the operations, which leave the other lanes as they were.
  void process_block_lanes(float out[], const float in[], long nbr_spl) {
    __m128 c[NP + 1];
    __m128 x[NP + 1];
    __m128 y[NP + 1];
    // Each pair's two floats in the lower lanes, zeros above.
    const auto pair = [](const float* p) { return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p)); };
    // A section's last input is the last output of the section before it in its chain (both
    // start at 0 and every path moves them on together): past the first pair, x is the pair
    // before's y, taken from the same register, which the loop then keeps as one.
    for (int j = 0; j < NP; ++j) {
      c[j] = pair(_coef + 2 * j);
      y[j] = pair(_y + 2 * j);
      x[j] = j == 0 ? pair(_x) : y[j - 1];
    }
    if constexpr (NC % 2 != 0) {
      c[NP] = _mm_set_ss(_coef[NC - 1]);
      y[NP] = _mm_set_ss(_y[NC - 1]);
      x[NP] = NP == 0 ? _mm_set_ss(_x[NC - 1]) : y[NP - 1];
    }
    const __m128 half = _mm_set_ss(0.5f);
    for (long pos = 0; pos < nbr_spl; ++pos) {
      // in[1] in lane 0, in[0] in lane 1; read before out (which may alias in) is written.
      const __m128 two = pair(in + 2 * pos);
      __m128 v = _mm_shuffle_ps(two, two, _MM_SHUFFLE(3, 2, 0, 1));
      for (int j = 0; j < NP; ++j) {
        const __m128 t = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v, y[j]), c[j]), x[j]);
        x[j] = v;
        y[j] = t;
        v = t;
      }
      if constexpr (NC % 2 != 0) {
        const __m128 t = _mm_add_ss(_mm_mul_ss(_mm_sub_ss(v, y[NP]), c[NP]), x[NP]);
        x[NP] = v;
        y[NP] = t;
        v = t;
      }
      const __m128 sum = _mm_add_ss(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
      _mm_store_ss(out + pos, _mm_mul_ss(half, sum));
    }
    // Past the first pair the inputs are the outputs before them, which stay in _y.
    if constexpr (NP > 0) _mm_storel_pi(reinterpret_cast<__m64*>(_x), x[0]);
    for (int j = 0; j < NP; ++j) _mm_storel_pi(reinterpret_cast<__m64*>(_y + 2 * j), y[j]);
    if constexpr (NC % 2 != 0) {
      if constexpr (NP == 0) _x[NC - 1] = _mm_cvtss_f32(x[NP]);
      _y[NC - 1] = _mm_cvtss_f32(y[NP]);
    }
  }

  // Reads in[0] and in[1] before anything is written, so out may alias in. Past the first
  // pair, a section's last input is the last output of the section before it in its chain,
  // taken from y before the step: x holds the first pair's alone.
  static inline float step(const float in[2], const float coef[NC], float x[NC], float y[NC]) {
    float a = in[1];
    float b = in[0];
    float xa = x[0];
    float xb = 0.0f;
    x[0] = a;
    if constexpr (NC > 1) {
      xb = x[1];
      x[1] = b;
    }
    for (int k = 0; k < NC; k += 2) {
      const float ya = y[k];
      const float ta = (a - ya) * coef[k] + xa;
      y[k] = ta;
      xa = ya;
      a = ta;
      if (k + 1 < NC) {
        const float yb = y[k + 1];
        const float tb = (b - yb) * coef[k + 1] + xb;
        y[k + 1] = tb;
        xb = yb;
        b = tb;
      }
    }
    return 0.5f * (a + b);
  }

  float _coef[NC] = {};
  float _x[NC] = {};  // the first pair's last inputs (see step); the others are the _y before them
  float _y[NC] = {};
};

}  // namespace dsp
