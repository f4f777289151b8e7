#pragma once
// What the host adapters put around each process call, so that no product has to: the
// floating-point mode a DSP object runs in, and input audio made safe to read.

#include <emmintrin.h>
#include <xmmintrin.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace rezi {

// A float's exponent bits, its exponent's lowest bit and its sign bit, for the finite look.
inline constexpr std::uint32_t FINITE_EXP_MASK = 0x7f800000u;
inline constexpr std::uint32_t FINITE_EXP_STEP = 0x00800000u;
inline constexpr std::uint32_t FINITE_SIGN_BIT = 0x80000000u;

// FINITE_EXP_MASK in each of four lanes, defined out of line (see FiniteInput::take_top).
alignas(16) extern const std::uint32_t finite_exp_mask_x4[4] __attribute__((visibility("hidden")));

// Flush-to-zero and denormals-are-zero in the SSE control word for as long as the object lives
// (one host process call); the host's own mode is restored after. Subnormal numbers then never
// reach or leave a product's filters and feedback lines, where they would cost many times an
// ordinary sample and never decay to zero. Inline, as it brackets every process call.
// The host's word is stored straight into the object and loaded back from it at the end, so no
// register is held for it over the call (the object is in memory anyway, for an exception's way
// out of the call). The flushing word is made in memory too: stored a second time, the two bits
// set there and loaded, with no register between.
class FlushDenormalsScope {
public:
  FlushDenormalsScope() {
    unsigned int flushing;
    __asm__ volatile(
        "stmxcsr %0\n\t"
        "stmxcsr %1\n\t"
        "orl %2, %1\n\t"
        "ldmxcsr %1"
        : "=m"(_host_csr), "=m"(flushing)
        : "i"(CSR_FTZ | CSR_DAZ));
  }
  ~FlushDenormalsScope() { __asm__ volatile("ldmxcsr %0" : : "m"(_host_csr)); }
  FlushDenormalsScope(const FlushDenormalsScope&) = delete;
  FlushDenormalsScope& operator=(const FlushDenormalsScope&) = delete;

private:
  static constexpr unsigned int CSR_FTZ = 0x8000;  // flush-to-zero
  static constexpr unsigned int CSR_DAZ = 0x0040;  // denormals-are-zero
  unsigned int _host_csr = 0;
};

// The host's input channels with every sample that is not a finite number as 0. A block whose
// samples are all finite (the usual case) is read where the host put it; one that holds a NaN or
// an infinity is copied into storage sized beforehand, so the audio thread never allocates and
// the host's buffers are never written. Main thread: resize. Audio thread: take.
class FiniteInput {
public:
  void resize(int nbr_chn, long max_frames);
  long get_max_frames() const { return _max_frames; }

  // Whether the nbr_chn channels (null channels skipped) hold a non-finite sample in their
  // first nbr_frames. A block of up to 8 frames is looked at inline: the adapters ask it of
  // every host block and the products of every sub-block, where a call and its set-up would cost
  // more than a short block's look.
  static bool has_non_finite(const float* const* chn, int nbr_chn, long nbr_frames);
  // has_non_finite for channels none of which is null, always inline: for a product's own
  // working buffers, looked at several times a sub-block.
  [[gnu::always_inline]] static bool has_non_finite_in(const float* const* chn, int nbr_chn, long nbr_frames) {
    return look<false>(chn, nbr_chn, nbr_frames);
  }
  // Fills dst[0 .. nbr_chn - 1] with pointers to read frames pos .. pos + nbr_frames - 1 of src
  // from: the guard's copies with non-finite samples as 0 (nbr_frames <= get_max_frames(), at
  // most as many channels as resized), or null where src's channel is null.
  void take(const float* const* src, int nbr_chn, long pos, long nbr_frames, const float** dst);
  // For one channel of 4 to 8 frames: copies src to dst0 and dst1 (the same pointer for one
  // copy) and tells whether src holds a non-finite sample, in one pass over it. The copies are
  // made either way: a caller that finds one clears them.
  [[gnu::always_inline]] static bool copy_and_look_short(float* dst0, float* dst1, const float* src, long nbr_frames) {
    const __m128 head = _mm_loadu_ps(src);
    const __m128 tail = _mm_loadu_ps(src + nbr_frames - 4);
    _mm_storeu_ps(dst0, head);
    _mm_storeu_ps(dst0 + nbr_frames - 4, tail);
    _mm_storeu_ps(dst1, head);
    _mm_storeu_ps(dst1 + nbr_frames - 4, tail);
    return top_is_non_finite(take_top(take_top(_mm_setzero_si128(), head), tail));
  }

  // The short blocks' look and copy for 8 to SHORT_RUN_MAX frames, inline with no call: each
  // channel read eight samples a step from its start, then as its last eight (which may overlap
  // the steps), the exponent bits' largest value compared once. A block of 9 to 16 frames takes
  // one step before its last eight (a block of 8, none); the long look's call and its set-up cost
  // such a block more than its samples.
  static constexpr long SHORT_RUN_MAX = 64;
  template <int NBR_CHN>
  [[gnu::always_inline]] static bool has_non_finite_in_run(const float* const (&chn)[NBR_CHN], long nbr_frames) {
    __m128i top = _mm_setzero_si128();
#pragma GCC unroll 4
    for (int c = 0; c < NBR_CHN; ++c) {
      const float* x = chn[c];
      for (long i = 0; i < nbr_frames - 8; i += 8) top = take_top(take_top(top, x + i), x + i + 4);
      top = take_top(take_top(top, x + nbr_frames - 8), x + nbr_frames - 4);
    }
    return top_is_non_finite(top);
  }
  // For one channel of 8 to SHORT_RUN_MAX frames: copy_and_look_short's copies and look, in the
  // same steps as has_non_finite_in_run.
  [[gnu::always_inline]] static bool copy_and_look_run(float* dst0, float* dst1, const float* src, long nbr_frames) {
    __m128i top = _mm_setzero_si128();
    const auto step = [&](long i) {
      const __m128 a = _mm_loadu_ps(src + i);
      const __m128 b = _mm_loadu_ps(src + i + 4);
      _mm_storeu_ps(dst0 + i, a);
      _mm_storeu_ps(dst0 + i + 4, b);
      _mm_storeu_ps(dst1 + i, a);
      _mm_storeu_ps(dst1 + i + 4, b);
      top = take_top(take_top(top, a), b);
    };
    for (long i = 0; i < nbr_frames - 8; i += 8) step(i);
    step(nbr_frames - 8);
    return top_is_non_finite(top);
  }

private:
  // has_non_finite for a block of more than 8 frames.
  static bool has_non_finite_long(const float* const* chn, int nbr_chn, long nbr_frames);
  // has_non_finite's look, null channels skipped with NULL_CHN (none may be null without).
  template <bool NULL_CHN>
  static bool look(const float* const* chn, int nbr_chn, long nbr_frames);
  // Masked to its exponent bits, a sample's upper 16 bits are a signed 16-bit value from 0 to
  // 0x7f80 (its lower 16 bits 0), 0x7f80 only for an infinity or a NaN: the look keeps the
  // largest of them in one vector and compares it once at the end. A largest value is the same
  // however often a sample is taken, so spans of four may overlap.
  // The mask is read where the masking takes it as its operand: a mask the compiler sees the
  // value of is built in a register at each look, two instructions more.
  static __m128i take_top(__m128i top, const float* p) { return take_top(top, _mm_loadu_ps(p)); }
  static __m128i take_top(__m128i top, __m128 x) { return _mm_max_epi16(top, exp_bits(x)); }
  // Four samples masked to their exponent bits.
  static __m128i exp_bits(const float* p) { return exp_bits(_mm_loadu_ps(p)); }
  static __m128i exp_bits(__m128 x) {
    const __m128i exp_mask = _mm_load_si128(reinterpret_cast<const __m128i*>(finite_exp_mask_x4));
    return _mm_and_si128(_mm_castps_si128(x), exp_mask);
  }
  static bool top_is_non_finite(__m128i top) {
    const __m128i all_set = _mm_set1_epi16(short(FINITE_EXP_MASK >> 16));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(top, all_set)) != 0;
  }

  std::vector<float> _buf;
  int _nbr_chn = 0;
  long _max_frames = 0;
};

inline bool FiniteInput::has_non_finite(const float* const* chn, int nbr_chn, long nbr_frames) {
  if (chn == nullptr) return false;
  return look<true>(chn, nbr_chn, nbr_frames);
}

template <bool NULL_CHN>
[[gnu::always_inline]] inline bool FiniteInput::look(const float* const* chn, int nbr_chn, long nbr_frames) {
  // A block of 4 to 8 frames (the usual sub-block, and a host's short block) is told from the
  // others by one comparison, and read as its first four samples and its last four, with no
  // loop to set up.
  if (static_cast<unsigned long>(nbr_frames) - 4u <= 4u) {
    // The first channel's spans start the largest value: masked, no sample is below 0.
    __m128i top = _mm_setzero_si128();
    if (nbr_chn > 0 && (!NULL_CHN || chn[0] != nullptr)) {
      top = _mm_max_epi16(exp_bits(chn[0]), exp_bits(chn[0] + nbr_frames - 4));
    }
    for (int c = 1; c < nbr_chn; ++c) {
      const float* x = chn[c];
      if (NULL_CHN && x == nullptr) continue;
      top = take_top(top, x);
      top = take_top(top, x + nbr_frames - 4);
    }
    return top_is_non_finite(top);
  }
  if (nbr_frames > 8) return has_non_finite_long(chn, nbr_chn, nbr_frames);
  if (nbr_frames <= 0) return false;
  // A block of 1 to 3 frames (a host's shortest, or a product's last sub-block) is read sample
  // by sample, with none of the vector set-up. An infinity or a NaN has every exponent bit set:
  // its exponent bits plus one exponent step carry into the sign bit, which no finite value's do.
  std::uint32_t hit = 0;
  for (int c = 0; c < nbr_chn; ++c) {
    const float* x = chn[c];
    if (NULL_CHN && x == nullptr) continue;
    hit |= (std::bit_cast<std::uint32_t>(x[0]) & FINITE_EXP_MASK) + FINITE_EXP_STEP;
    if (nbr_frames > 1) hit |= (std::bit_cast<std::uint32_t>(x[1]) & FINITE_EXP_MASK) + FINITE_EXP_STEP;
    if (nbr_frames > 2) hit |= (std::bit_cast<std::uint32_t>(x[2]) & FINITE_EXP_MASK) + FINITE_EXP_STEP;
  }
  return (hit & FINITE_SIGN_BIT) != 0;
}

// A product's own net for state that goes non-finite although its input is finite (a feedback
// line or a filter at an extreme setting): whether one of the nbr_chn channels (null ones
// skipped) holds a NaN or an infinity in its first nbr_frames. If one does, every channel's
// nbr_frames are set to 0, and the product clears its state before its next control period.
// Called per sub-block: the look is inline, only the clearing of a block that failed it is a call.
void clear_channels(float* const* chn, int nbr_chn, long nbr_frames);
inline bool silence_non_finite(float* const* chn, int nbr_chn, long nbr_frames) {
  if (!FiniteInput::has_non_finite(chn, nbr_chn, nbr_frames)) return false;
  clear_channels(chn, nbr_chn, nbr_frames);
  return true;
}
// silence_non_finite for channels none of which is null (a product's own working buffers).
[[gnu::always_inline]] inline bool silence_non_finite_in(float* const* chn, int nbr_chn, long nbr_frames) {
  if (!FiniteInput::has_non_finite_in(chn, nbr_chn, nbr_frames)) return false;
  clear_channels(chn, nbr_chn, nbr_frames);
  return true;
}

// FiniteInput's look at two channels of 4 to 8 frames, neither null, from the two pointers: each
// channel read as its first four samples and its last four, and the exponent bits' largest value
// compared once. The list form makes the compiler build the list in memory at each look.
// Each masking reads the mask as its operand: left to itself, the compiler loads it into a
// register first, one instruction more a look.
[[gnu::always_inline]] inline bool pair_is_non_finite_short(const float* l, const float* r, long nbr_frames) {
  const auto bits = [](const float* p) {
    __m128i x = _mm_castps_si128(_mm_loadu_ps(p));
    __asm__("pand %1, %0" : "+x"(x) : "m"(*reinterpret_cast<const __m128i*>(finite_exp_mask_x4)));
    return x;
  };
  __m128i top = _mm_max_epi16(bits(l), bits(l + nbr_frames - 4));
  top = _mm_max_epi16(top, bits(r));
  top = _mm_max_epi16(top, bits(r + nbr_frames - 4));
  const __m128i all_set = _mm_set1_epi16(short(FINITE_EXP_MASK >> 16));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(top, all_set)) != 0;
}

// A render entry's first look at two channels of 4 to 8 frames, neither null: each channel's
// first four samples and its last four, summed lane by lane, the sum less itself. A NaN or an
// infinity among them leaves a NaN there; finite samples leave 0, unless their sum overflows
// (samples near the largest float), so a yes is only a maybe, which pair_is_non_finite_exact then
// answers. Three instructions fewer than pair_is_non_finite_short a block.
[[gnu::always_inline]] inline bool pair_may_be_non_finite(const float* l, const float* r, long nbr_frames) {
  __m128 s = _mm_add_ps(_mm_loadu_ps(l), _mm_loadu_ps(l + nbr_frames - 4));
  const __m128 t = _mm_add_ps(_mm_loadu_ps(r), _mm_loadu_ps(r + nbr_frames - 4));
  // The last sum and its difference in place: left to itself, the compiler copies the sum first,
  // one instruction more a look.
  __asm__("addps %1, %0\n\tsubps %0, %0" : "+x"(s) : "x"(t));
  return _mm_movemask_ps(_mm_cmpunord_ps(s, s)) != 0;
}
// A maybe's answer, out of the render's way: inline, the compiler would keep the first look's
// loads for it, and copy them at every block.
[[gnu::noinline, gnu::cold]] inline bool pair_is_non_finite_exact(const float* l, const float* r, long nbr_frames) {
  return pair_is_non_finite_short(l, r, nbr_frames);
}

// silence_non_finite_in on two channels l and r, neither null. A sub-block of 4 to 8 frames
// (the usual one) is looked at inline from the two pointers; the other lengths, and a block that
// fails the look, take the list's form in a call of its own (of the caller's file alone, so
// that the compiler knows what the call leaves untouched).
[[gnu::noinline]] static inline bool silence_non_finite_pair_rest(float* l, float* r, long nbr_frames) {
  float* const chn[2] = {l, r};
  return silence_non_finite_in(chn, 2, nbr_frames);
}
[[gnu::always_inline]] inline bool silence_non_finite_pair(float* l, float* r, long nbr_frames) {
  if (static_cast<unsigned long>(nbr_frames) - 4u > 4u) return silence_non_finite_pair_rest(l, r, nbr_frames);
  if (!pair_is_non_finite_short(l, r, nbr_frames)) return false;
  return silence_non_finite_pair_rest(l, r, nbr_frames);
}

}  // namespace rezi
