#pragma once
// Interpolators. CubicHermite is the integer one of the sample oscillators: a position is 32.32
// fixed point, integer part in the upper 32 bits (signed), fraction in the lower 32 bits.
// Linear works on floats between two neighbouring values.

#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace dsp {
namespace Interpolator {

class CubicHermite {
public:
  // Reads table[i - 1] .. table[i + 2] around the integer part i of pos.
  template <class T>
  static inline std::int32_t interpolate(const T table[], std::int64_t pos) {
    const std::int32_t i = std::int32_t(pos >> 32);
    const std::int64_t t = std::int64_t(std::uint32_t(pos));
    const std::int32_t xm1 = table[i - 1];
    const std::int32_t x0 = table[i];
    const std::int32_t x1 = table[i + 1];
    const std::int32_t x2 = table[i + 2];
    const std::int32_t c1 = (x1 - xm1) / 2;
    const std::int32_t w = x0 - x1;
    const std::int32_t g = c1 + w;
    const std::int32_t c3 = w + g + (x2 - x0) / 2;
    const std::int32_t c2 = -g - c3;
    std::int32_t y = std::int32_t((std::int64_t(c3) * t) >> 32) + c2;
    y = std::int32_t((std::int64_t(y) * t) >> 32) + c1;
    y = std::int32_t((std::int64_t(y) * t) >> 32);
    return x0 + y;
  }

  // Adds nbr_spl interpolated values to out[], reading at pos, pos + step, ... of a table of
  // 16-bit values, and gives the position after the last one. Four values at a time in SSE2
  // lanes, each lane computed exactly as interpolate() computes it.
  static std::int64_t mix_block(std::int32_t out[], const short table[], std::int64_t pos, std::int64_t step,
                                long nbr_spl) {
    return render_block<true>(out, table, pos, step, nbr_spl);
  }

  // The same values written over out[].
  static std::int64_t copy_block(std::int32_t out[], const short table[], std::int64_t pos, std::int64_t step,
                                 long nbr_spl) {
    return render_block<false>(out, table, pos, step, nbr_spl);
  }

  // Adds nbr_spl interpolated values to out[], value i read at pos[i], four at a time as
  // mix_block: for a head whose positions jump within the block.
  static void mix_at(std::int32_t out[], const short table[], const std::int64_t pos[], long nbr_spl) {
    add_at(IntDst{out}, out, table, pos, nbr_spl);
  }

  // A destination of integers for add_at: store() writes four values from i on, or the single
  // value i; moved(n) is the destination n values on.
  struct IntDst {
    std::int32_t* out;
    void store(long i, __m128i v) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v); }
    void store(long i, std::int32_t v) const { out[i] = v; }
    IntDst moved(long n) const { return {out + n}; }
  };

  // Hands dst the sums add[i] + the value read at pos[i], i from 0 to nbr_spl - 1: four at a time
  // through dst.store(i, __m128i), the last ones alone through dst.store(i, std::int32_t), each
  // lane computed as interpolate() computes it. A group of add is read before dst stores it, so
  // the two may be the same memory.
  template <class DST>
  static void add_at(const DST& dst, const std::int32_t add[], const short table[], const std::int64_t pos[],
                     long nbr_spl) {
    add_at_with(dst, add, table, pos, nbr_spl, [table](const std::int64_t p[4]) {
      return coefs_of_rows(load_4_at(table, index_at(p, 0)), load_4_at(table, index_at(p, 1)),
                           load_4_at(table, index_at(p, 2)), load_4_at(table, index_at(p, 3)));
    });
  }

  // The same sums, the groups of four read from the table's pairs (make_pairs), which cover
  // every position whose reads stay in the table.
  template <class DST>
  static void add_at(const DST& dst, const std::int32_t add[], const short table[], const short pairs[],
                     const std::int64_t pos[], long nbr_spl) {
    add_at_with(dst, add, table, pos, nbr_spl, [pairs](const std::int64_t p[4]) {
      return coefs_of_pairs_at(pairs, index_at(p, 0), index_at(p, 1), index_at(p, 2), index_at(p, 3));
    });
  }

  // Two values of a 16-bit table, at p0 and p1, into v0 and v1, each as interpolate() gives it:
  // from the table's pairs (make_pairs) when pairs is not null, else from the table.
  static void interpolate_2(const short table[], const short pairs[], std::int64_t p0, std::int64_t p1,
                            std::int32_t& v0, std::int32_t& v1) {
    const __m128i t = _mm_set_epi32(0, 0, int(std::uint32_t(p1)), int(std::uint32_t(p0)));
    const __m128i zero = _mm_setzero_si128();
    const Coefs c = (pairs != nullptr)
                        ? coefs_of_pairs(load_pairs(pairs, p0), load_pairs(pairs, p1), zero, zero)
                        : coefs_of_rows(load_4(table, p0), load_4(table, p1), zero, zero);
    const __m128i v = horner_4(c, t);
    v0 = _mm_cvtsi128_si32(v);
    v1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
  }

  // The pairs of a 16-bit table for the second add_at, for the table's indices beg to end - 1
  // (reading table[beg - 1] .. table[end]): pairs[2 * i] is table[i] and pairs[2 * i + 1] the
  // halved difference (table[i + 1] - table[i - 1]) / 2 that the interpolation at i takes, which
  // fits in 16 bits. pairs points at index 0's pair.
  static void make_pairs(short pairs[], const short table[], long beg, long end) {
    for (long i = beg; i < end; ++i) {
      pairs[2 * i] = table[i];
      pairs[2 * i + 1] = short((std::int32_t(table[i + 1]) - std::int32_t(table[i - 1])) / 2);
    }
  }

private:
  template <bool ADD>
  static std::int64_t render_block(std::int32_t out[], const short table[], std::int64_t pos, std::int64_t step,
                                   long nbr_spl) {
    long i = 0;
    // The fractions of the four positions: the low halves of pos + k * step, which their own
    // 32-bit sums give (the carries out of them only reach the integer parts).
    const std::uint32_t s_lo = std::uint32_t(step);
    __m128i t = _mm_add_epi32(_mm_set1_epi32(int(std::uint32_t(pos))),
                              _mm_set_epi32(int(3 * s_lo), int(2 * s_lo), int(s_lo), 0));
    const __m128i t_inc = _mm_set1_epi32(int(4 * s_lo));
    const long nbr_4 = nbr_spl - (nbr_spl & 3);
    for (; i < nbr_4; i += 4) {
      const std::int64_t p1 = pos + step;
      const std::int64_t p2 = p1 + step;
      const std::int64_t p3 = p2 + step;
      const __m128i v = interpolate_4(load_4(table, pos), load_4(table, p1), load_4(table, p2), load_4(table, p3), t);
      pos = p3 + step;
      __m128i* dst = reinterpret_cast<__m128i*>(out + i);
      _mm_storeu_si128(dst, ADD ? _mm_add_epi32(_mm_loadu_si128(dst), v) : v);
      t = _mm_add_epi32(t, t_inc);
    }
    for (; i < nbr_spl; ++i) {
      const std::int32_t v = interpolate(table, pos);
      out[i] = ADD ? out[i] + v : v;
      pos += step;
    }
    return pos;
  }

  // The cubic's coefficients of four positions, one lane each: the value x0 at the integer
  // part and c1 .. c3 of the powers of the fraction.
  struct Coefs {
    __m128i x0, c1, c2, c3;
  };

  // The loop of both add_at forms: coefs_of(p) gives the cubics of the positions p[0 .. 3],
  // lane k the one of p[k].
  template <class DST, class COEFS>
  static void add_at_with(const DST& dst, const std::int32_t add[], const short table[], const std::int64_t pos[],
                          long nbr_spl, COEFS coefs_of) {
    long i = 0;
    const long nbr_4 = nbr_spl - (nbr_spl & 3);
    for (; i < nbr_4; i += 4) {
      // The fractions: the low halves of the four positions.
      const __m128 p01 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pos + i)));
      const __m128 p23 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pos + i + 2)));
      const __m128i t = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0)));
      const __m128i v = horner_4(coefs_of(pos + i), t);
      dst.store(i, _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(add + i)), v));
    }
    for (; i < nbr_spl; ++i) {
      dst.store(i, std::int32_t(add[i] + interpolate(table, pos[i])));
    }
  }

  // Four values, one lane per position: rows r0 .. r3 hold the four neighbours xm1, x0, x1, x2
  // of one position each (load_4), t the four fractions.
  static __m128i interpolate_4(__m128i r0, __m128i r1, __m128i r2, __m128i r3, __m128i t) {
    return horner_4(coefs_of_rows(r0, r1, r2, r3), t);
  }

  static Coefs coefs_of_rows(__m128i r0, __m128i r1, __m128i r2, __m128i r3) {
    // The 16-bit values regrouped so that lane k of lo holds the pair (xm1, x1) of position k
    // and lane k of hi the pair (x0, x2); a multiply-add of each pair by (-1, 1), (0, 1) or
    // (1, 0) then gives a difference or a value widened to 32 bits, exactly, in one step.
    const __m128i p = _mm_unpacklo_epi16(r0, r1);  // xm1, x0, x1, x2 of positions 0 and 1, interleaved
    const __m128i q = _mm_unpacklo_epi16(r2, r3);
    const __m128i pq_lo = _mm_unpacklo_epi32(p, q);  // xm1 of the four positions, then x0
    const __m128i pq_hi = _mm_unpackhi_epi32(p, q);  // x1, then x2
    const __m128i lo = _mm_unpacklo_epi16(pq_lo, pq_hi);
    const __m128i hi = _mm_unpackhi_epi16(pq_lo, pq_hi);
    const __m128i minus_plus = _mm_set1_epi32(0x0001FFFF);  // (-1, 1) in each lane's two halves
    const __m128i x0 = _mm_madd_epi16(hi, _mm_set1_epi32(0x00000001));
    const __m128i x1 = _mm_madd_epi16(lo, _mm_set1_epi32(0x00010000));
    const __m128i c1 = half(_mm_madd_epi16(lo, minus_plus));  // (x1 - xm1) / 2
    const __m128i w = _mm_sub_epi32(x0, x1);
    const __m128i g = _mm_add_epi32(c1, w);
    const __m128i h2 = half(_mm_madd_epi16(hi, minus_plus));  // (x2 - x0) / 2
    const __m128i c3 = _mm_add_epi32(_mm_add_epi32(w, g), h2);
    const __m128i c2 = _mm_sub_epi32(_mm_sub_epi32(_mm_setzero_si128(), g), c3);
    return {x0, c1, c2, c3};
  }

  // The coefficients from rows of pairs (load_pairs): the low half of r_k holds the words
  // (x0, c1) and (x1, h2) of position k, with h2 = (x2 - x0) / 2, c1 at x0's pair and h2 at
  // x1's. With w = x0 - x1, c3 = 2 w + c1 + h2 and c2 = -3 w - 2 c1 - h2, the sums that
  // interpolate() forms, each a multiply-add of each word by a pair of factors, exactly.
  static Coefs coefs_of_pairs(__m128i r0, __m128i r1, __m128i r2, __m128i r3) {
    const __m128i u = _mm_unpacklo_epi32(r0, r1);  // (x0, c1) of positions 0 and 1, then (x1, h2)
    const __m128i v = _mm_unpacklo_epi32(r2, r3);
    return coefs_of_pair_words(_mm_unpacklo_epi64(u, v), _mm_unpackhi_epi64(u, v));
  }

  // The same from the pairs of four integer parts, read straight into two vectors, two
  // positions each, and regrouped in two shuffles.
  static Coefs coefs_of_pairs_at(const short pairs[], std::int32_t i0, std::int32_t i1, std::int32_t i2,
                                 std::int32_t i3) {
    auto at = [pairs](std::int32_t i) { return reinterpret_cast<const __m64*>(pairs + 2 * std::int64_t(i)); };
    const __m128 r01 = _mm_loadh_pi(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(i0)))), at(i1));
    const __m128 r23 = _mm_loadh_pi(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(i2)))), at(i3));
    return coefs_of_pair_words(_mm_castps_si128(_mm_shuffle_ps(r01, r23, _MM_SHUFFLE(2, 0, 2, 0))),
                               _mm_castps_si128(_mm_shuffle_ps(r01, r23, _MM_SHUFFLE(3, 1, 3, 1))));
  }

  // a: the words (x0, c1) of the four positions, b: their (x1, h2).
  static Coefs coefs_of_pair_words(__m128i a, __m128i b) {
    // Each factor pair (f, g), f for the word's low half, as the 32-bit g * 65536 + f.
    auto by = [](int f, int g) { return _mm_set1_epi32(int(std::uint32_t(g) << 16 | std::uint16_t(f))); };
    const __m128i x0 = _mm_madd_epi16(a, by(1, 0));
    const __m128i c1 = _mm_madd_epi16(a, by(0, 1));
    const __m128i c3 = _mm_add_epi32(_mm_madd_epi16(a, by(2, 1)), _mm_madd_epi16(b, by(-2, 1)));
    const __m128i c2 = _mm_add_epi32(_mm_madd_epi16(a, by(-3, -2)), _mm_madd_epi16(b, by(3, -1)));
    return {x0, c1, c2, c3};
  }

  static __m128i horner_4(const Coefs& c, __m128i t) {
    __m128i y = _mm_add_epi32(mul_hi(c.c3, t), c.c2);
    y = _mm_add_epi32(mul_hi(y, t), c.c1);
    y = mul_hi(y, t);
    return _mm_add_epi32(c.x0, y);
  }

  // table[i - 1] .. table[i + 2] in the low half.
  static __m128i load_4(const short table[], std::int64_t pos) { return load_4_at(table, std::int32_t(pos >> 32)); }
  static __m128i load_4_at(const short table[], std::int32_t i) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + (i - 1)));
  }
  // The pairs of indices i and i + 1 in the low half.
  static __m128i load_pairs(const short pairs[], std::int64_t pos) {
    return load_pairs_at(pairs, std::int32_t(pos >> 32));
  }
  static __m128i load_pairs_at(const short pairs[], std::int32_t i) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pairs + 2 * std::int64_t(i)));
  }
  // The integer part of pos[k], read as the upper half of the stored value alone (one load
  // where the compiler would otherwise load the whole value and shift it).
  static std::int32_t index_at(const std::int64_t pos[], int k) {
    static_assert(sizeof(std::int64_t) == 8 && sizeof(std::int32_t) == 4);
    std::int32_t i;
    std::memcpy(&i, reinterpret_cast<const char*>(pos + k) + 4, sizeof(i));  // little endian
    return i;
  }
  // v / 2, rounded toward zero as the integer division rounds.
  static __m128i half(__m128i v) { return _mm_srai_epi32(_mm_add_epi32(v, _mm_srli_epi32(v, 31)), 1); }
  // The upper 32 bits of the 64-bit product of a signed a and an unsigned t. The unsigned
  // product of a's bits is t * 2^32 too large where a is negative.
  static __m128i mul_hi(__m128i a, __m128i t) {
    const __m128i even = _mm_mul_epu32(a, t);
    // Lanes 1 and 3 moved down to 0 and 2, which the multiplication reads.
    const __m128i odd =
        _mm_mul_epu32(_mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 1, 1)), _mm_shuffle_epi32(t, _MM_SHUFFLE(3, 3, 1, 1)));
    // The high halves of the four products, gathered as lanes 0, 2, 1, 3 and put in order.
    const __m128i hi_0213 =
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(even), _mm_castsi128_ps(odd), _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i hi = _mm_shuffle_epi32(hi_0213, _MM_SHUFFLE(3, 1, 2, 0));
    return _mm_sub_epi32(hi, _mm_and_si128(_mm_srai_epi32(a, 31), t));
  }
};

class Linear {
public:
  // x0 at frac 0, x1 at frac 1.
  static inline float interpolate(float x0, float x1, float frac) { return x0 + (x1 - x0) * frac; }
};

}  // namespace Interpolator
}  // namespace dsp
