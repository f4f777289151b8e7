#include "rezi/HostBlockGuards.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rezi {

void FiniteInput::resize(int nbr_chn, long max_frames) {
  nbr_chn = nbr_chn > 0 ? nbr_chn : 0;
  max_frames = max_frames > 0 ? max_frames : 0;
  if (nbr_chn == _nbr_chn && max_frames == _max_frames) return;
  _buf.assign(std::size_t(nbr_chn) * std::size_t(max_frames), 0.0f);
  _nbr_chn = nbr_chn;
  _max_frames = max_frames;
}

alignas(16) const std::uint32_t finite_exp_mask_x4[4] = {FINITE_EXP_MASK, FINITE_EXP_MASK, FINITE_EXP_MASK,
                                                       FINITE_EXP_MASK};

// Eight samples a step; each channel ends with its last four samples, read again in part where
// the block is not a multiple of four. A block of 9 to 16 frames (a host's short block) is read as
// four spans of four a channel, the last two from its end (overlapping below 16), with no loop to
// set up.
bool FiniteInput::has_non_finite_long(const float* const* chn, int nbr_chn, long nbr_frames) {
  __m128i top = _mm_setzero_si128();
  if (nbr_frames <= 16) {
    for (int c = 0; c < nbr_chn; ++c) {
      const float* x = chn[c];
      if (x == nullptr) continue;
      top = take_top(top, x);
      top = take_top(top, x + 4);
      top = take_top(top, x + nbr_frames - 8);
      top = take_top(top, x + nbr_frames - 4);
    }
    return top_is_non_finite(top);
  }
  // Hidden from the loop below: told the block is over 16 frames, the compiler no longer counts
  // the loop's steps ahead and works out its test again at every step (two instructions more a
  // step).
  __asm__("" : "+r"(nbr_frames));
  for (int c = 0; c < nbr_chn; ++c) {
    const float* x = chn[c];
    if (x == nullptr) continue;
    // The last four samples are always read at the end.
    const long last = nbr_frames - 4;
    long i = 0;
    for (; i + 4 < last; i += 8) {
      top = take_top(top, x + i);
      top = take_top(top, x + i + 4);
    }
    if (i < last) top = take_top(top, x + i);
    top = take_top(top, x + last);
  }
  return top_is_non_finite(top);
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
