#include "rezi/HostBlockGuards.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace rezi {

namespace {

constexpr std::uint32_t EXP_MASK = 0x7f800000u;  // a float's exponent bits
constexpr std::uint32_t EXP_STEP = 0x00800000u;  // its exponent's lowest bit
constexpr std::uint32_t SIGN_BIT = 0x80000000u;

}  // namespace

void FiniteInput::resize(int nbr_chn, long max_frames) {
  nbr_chn = nbr_chn > 0 ? nbr_chn : 0;
  max_frames = max_frames > 0 ? max_frames : 0;
  if (nbr_chn == _nbr_chn && max_frames == _max_frames) return;
  _buf.assign(std::size_t(nbr_chn) * std::size_t(max_frames), 0.0f);
  _nbr_chn = nbr_chn;
  _max_frames = max_frames;
}

bool FiniteInput::has_non_finite(const float* const* chn, int nbr_chn, long nbr_frames) {
  if (chn == nullptr || nbr_frames <= 0) return false;
  // An infinity or a NaN has every exponent bit set: its exponent bits plus one exponent step
  // carry into the sign bit, which no finite value's do.
  if (nbr_frames < 4) {
    // A short block (a host's block of 1 to 3 frames, or a product's last sub-block) is read
    // sample by sample, with none of the vector set-up.
    std::uint32_t hit = 0;
    for (int c = 0; c < nbr_chn; ++c) {
      const float* x = chn[c];
      if (x == nullptr) continue;
      hit |= (std::bit_cast<std::uint32_t>(x[0]) & EXP_MASK) + EXP_STEP;
      if (nbr_frames > 1) hit |= (std::bit_cast<std::uint32_t>(x[1]) & EXP_MASK) + EXP_STEP;
      if (nbr_frames > 2) hit |= (std::bit_cast<std::uint32_t>(x[2]) & EXP_MASK) + EXP_STEP;
    }
    return (hit & SIGN_BIT) != 0;
  }
  // Masked to its exponent bits, a sample's upper 16 bits are a signed 16-bit value from 0 to
  // 0x7f80 (its lower 16 bits 0), 0x7f80 only for an infinity or a NaN: the largest over every
  // channel is kept in one vector, eight samples a step, and compared once at the end. Each
  // channel ends with its last four samples, read again in part where the block is not a
  // multiple of four (a largest value is the same however often a sample is taken).
  const __m128i exp_mask = _mm_set1_epi32(int(EXP_MASK));
  __m128i top = _mm_setzero_si128();
  const auto take = [&](const float* p) {
    top = _mm_max_epi16(top, _mm_and_si128(_mm_castps_si128(_mm_loadu_ps(p)), exp_mask));
  };
  for (int c = 0; c < nbr_chn; ++c) {
    const float* x = chn[c];
    if (x == nullptr) continue;
    // The last four samples are always read at the end.
    const long last = nbr_frames - 4;
    long i = 0;
    for (; i + 4 < last; i += 8) {
      take(x + i);
      take(x + i + 4);
    }
    if (i < last) take(x + i);
    take(x + last);
  }
  const __m128i all_set = _mm_set1_epi16(short(EXP_MASK >> 16));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(top, all_set)) != 0;
}

void clear_channels(float* const* chn, int nbr_chn, long nbr_frames) {
  for (int c = 0; c < nbr_chn; ++c) {
    if (chn[c] != nullptr) std::fill(chn[c], chn[c] + nbr_frames, 0.0f);
  }
}

void FiniteInput::take(const float* const* src, int nbr_chn, long pos, long nbr_frames, const float** dst) {
  for (int c = 0; c < nbr_chn; ++c) {
    const float* x = src != nullptr ? src[c] : nullptr;
    if (x == nullptr || c >= _nbr_chn || nbr_frames > _max_frames) {
      dst[c] = x != nullptr ? x + pos : nullptr;
      continue;
    }
    float* y = _buf.data() + std::size_t(c) * std::size_t(_max_frames);
    for (long i = 0; i < nbr_frames; ++i) {
      const float v = x[pos + i];
      y[i] = std::isfinite(v) ? v : 0.0f;
    }
    dst[c] = y;
  }
}

}  // namespace rezi
