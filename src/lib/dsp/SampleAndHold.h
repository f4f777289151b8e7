#pragma once
// Band-limited sample-and-hold. The input is sampled at instants spaced by a fractional period
// (interpolated by I between neighbouring input samples) and each value is held; every jump of
// the held value is smoothed by a band-limited step from the shared table T, rendered by one of
// 16 slots over 16 output samples, so the staircase aliases far less than a plain hold. The
// output changes at the first whole sample after an instant; the step is centred about 8 samples
// later.
//
// The owner writes the sample rate, hold frequency and period (sample rate / hold frequency, in
// samples). A period below 1 sample (or NaN) counts as 1: then every instant advances the block
// and at most 16 steps are in flight. Owners may run the per-sample procedure inline on the
// public state; to clear it they set phase and countdown to 0 and both history cells to 0 (steps
// in flight finish).
//
// Processing runs in place on the owner's audio thread and allocates nothing. The shared table is
// compiled in (dsp/BlepMinPhaseTable.h).

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "dsp/BlepBlitAdd.h"
#include "dsp/BlepMinPhaseTable.h"

namespace dsp {

template <class I, class T>
class SampleAndHold {
public:
  static constexpr int NBR_SLOTS = 16;

  SampleAndHold() {
    table = &use_shared_table();
    for (auto& s : slots) {
      s.table = table;
    }
  }
  virtual ~SampleAndHold() = default;

  // The one step table of the process, compiled in.
  static const T& use_shared_table() {
    static_assert(std::is_same_v<T, WavetablePolyphaseData<16, 8, float>>, "the compiled-in step table is this type");
    return blep_min_phase_table;
  }

  // Keeps the block's last input sample for the interpolation at the start of the next block;
  // without samples, the previous block's one.
  void fill_next_warp_buffer(const float* src, long nbr_spl) {
    history[1 - hist_index] = (nbr_spl > 0) ? src[nbr_spl - 1] : history[hist_index];
  }

  // The input at the next instant, between src[pos - 1] (the previous block's last sample for
  // pos 0) and src[pos].
  float compute_interp_spl(const float* src, long pos) const {
    const float x0 = (pos > 0) ? src[pos - 1] : history[hist_index];
    return I::interpolate(x0, src[pos], phase);
  }

  void update_internal(float value) {
    const float per = (period >= 1.0f) ? period : 1.0f;
    // Both t and the row position below are positive: truncation is their floor.
    const float t = per + phase;
    countdown = std::int64_t(t);
    const float t_int = float(countdown);
    const float old_phase = phase;
    phase = t - t_int;
    const float step = value - held_val;
    held_val = value;
    // The held value changes at the first whole sample after the instant, 1 - old phase later
    // (in 1/256 sample rows). An instant right on an input sample (old phase 0) is a whole
    // sample before that change: its step starts one tap along row 0.
    const std::int64_t r = std::int64_t((1.0f - old_phase) * float(T::NBR_PHASES));
    for (auto& s : slots) {
      if (!s.is_active()) {
        s.start(r % T::NBR_PHASES, step, r / T::NBR_PHASES);
        break;
      }
    }
  }

  // In place; a count below 1 leaves everything untouched.
  void process_block(float* data, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    fill_next_warp_buffer(data, nbr_spl);
    long i = 0;
    while (i < nbr_spl) {
      long e = nbr_spl - i;
      const std::int64_t d = countdown;
      bool instant = false;
      float v = 0.0f;
      if (d <= e) {
        e = long(d);
        if (i + d < nbr_spl) {
          v = compute_interp_spl(data, i + long(d));
          instant = true;
        }
      }
      if (e > 0) {
        for (long k = i; k < i + e; ++k) {
          data[k] = held_val;
        }
        for (auto& s : slots) {
          if (s.is_active()) {
            s.add_block(data + i, e);
          }
        }
        countdown -= e;
        i += e;
      }
      if (instant) {
        update_internal(v);
      }
    }
    hist_index = 1 - hist_index;
  }

  const T* table = nullptr;
  float sample_freq = 0.0f;
  float hold_freq = 0.0f;
  float period = 0.0f;
  float held_val = 0.0f;
  std::int64_t countdown = 0;
  float phase = 0.0f;
  BlepBlitAdd<T> slots[NBR_SLOTS];
  float history[2] = {0.0f, 0.0f};
  int hist_index = 0;
};

}  // namespace dsp
