#pragma once
// One band-limited step in flight: over 16 output samples it adds the difference between the
// table's step and the hard step, scale * table(row, position) - scale, to the signal.

#include <cstdint>

namespace dsp {

template <class T>
class BlepBlitAdd {
public:
  static constexpr int LEN = T::PHASE_LEN;

  virtual ~BlepBlitAdd() = default;

  bool is_active() const { return pos < LEN; }

  // From tap first_tap (0, or 1 for a step that is a whole sample along already).
  void start(std::int64_t phase_row, float step, std::int64_t first_tap = 0) {
    pos = first_tap;
    row = phase_row;
    scale = step;
    offset = -step;
  }

  // Adds the correction to data[0] .. while the step lasts, at most nbr_spl samples.
  void add_block(float* data, long nbr_spl) {
    const float* tap = table->use_phase(int(row));
    for (long i = 0; i < nbr_spl && pos < LEN; ++i, ++pos) {
      data[i] += float(double(offset) + double(tap[pos]) * double(scale));
    }
  }

  const T* table = nullptr;
  std::int64_t pos = LEN;  // idle from LEN on
  std::int64_t row = 0;
  float scale = 1.0f;
  float offset = -1.0f;
};

}  // namespace dsp
