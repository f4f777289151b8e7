#pragma once
// Output gain of the biquad and state-variable breeds: a dsp::ParamInertia left at its
// constructed rate of 44100 Hz, so a change always glides over 0.005 * 44100 samples.

#include <bit>
#include <cstdint>

#include <xmmintrin.h>

#include "dsp/BasicMixing.h"
#include "dsp/ParamInertia.h"

namespace fb_lib {

class GainSmoother {
public:
  GainSmoother() {
    _inertia.set_inertia_time(0.005f);
    jump_to(1.0f);
  }
  void set_target(float g) { _inertia.set_val(g); }
  float get_target() const { return _inertia._target; }
  float get_cur() const { return float(_inertia._cur); }
  void jump_to_target() { jump_to(_inertia._target); }
  // The gain at the start and at the end of a block.
  struct Span {
    float g0, g1;
    bool is_steady() const { return g0 == g1; }
  };
  // Multiplies the block by the gain gliding across it; nothing while it stays exactly 1.
  void process_block(float* buf, long nbr_spl) { apply(buf, nbr_spl, tick(nbr_spl)); }
  // process_block in two parts: the glide moved on over the block, then the block multiplied.
  // A caller may instead multiply by a steady span's gain itself (a gain of 1 changes nothing).
  Span tick(long nbr_spl) {
    const float g0 = float(_inertia._cur);
    _inertia.tick(nbr_spl);
    return {g0, float(_inertia._cur)};
  }
  // Nonzero while a glide runs (the step's bits but the sign's), so that a caller can OR many
  // smoothers' and tell in one test that none glides: each one's tick would then change
  // nothing, and its gain over the block is get_cur().
  std::uint64_t glide_bits() const { return std::bit_cast<std::uint64_t>(_inertia._step) << 1; }
  static void apply(float* buf, long nbr_spl, Span s) {
    if (s.g0 != s.g1) {
      dsp::BasicMixing::copy_1_1_vlrauto(buf, buf, nbr_spl, s.g0, s.g1);
    } else if (s.g0 != 1.0f) {
      scale(buf, nbr_spl, s.g0);
    }
  }
  // A steady gain. A span of up to 16 frames in whole vectors (a host's short block) is scaled
  // here, each product as scale_1_v's, where the call would cost more than the products.
  static void scale(float* buf, long nbr_spl, float g) {
    if (!is_short(nbr_spl)) {
      dsp::BasicMixing::scale_1_v(buf, nbr_spl, g);
      return;
    }
    const __m128 gv = _mm_set1_ps(g);
    for (long i = 0; i < nbr_spl; i += 4) _mm_storeu_ps(buf + i, _mm_mul_ps(gv, _mm_loadu_ps(buf + i)));
  }
  // The spans scale multiplies here, in whole vectors (a caller scaling several buffers of one
  // span may do so alike).
  static bool is_short(long nbr_spl) { return nbr_spl <= 16 && (nbr_spl & 3) == 0; }

private:
  void jump_to(float g) {
    _inertia._start = g;
    _inertia._target = g;
    _inertia._cur = g;
    _inertia._step = 0;
  }
  dsp::ParamInertia _inertia;
};

}  // namespace fb_lib
