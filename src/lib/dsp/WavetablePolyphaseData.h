#pragma once
// Polyphase table: 2^NPL2 phase rows of PL taps. Value i of the flat impulse goes to row
// i mod 2^NPL2, tap i div 2^NPL2.

namespace dsp {

template <int PL, int NPL2, class T>
class WavetablePolyphaseData {
public:
  static constexpr int PHASE_LEN = PL;
  static constexpr int NBR_PHASES = 1 << NPL2;
  static constexpr int TABLE_LEN = PL * NBR_PHASES;

  WavetablePolyphaseData() = default;
  // A table given row by row, as a table written out at build time is.
  constexpr explicit WavetablePolyphaseData(const T (&rows)[NBR_PHASES][PL]) {
    for (int r = 0; r < NBR_PHASES; ++r) {
      for (int t = 0; t < PL; ++t) {
        _data[r][t] = rows[r][t];
      }
    }
  }

  void set_sample(int pos, T val) { _data[pos % NBR_PHASES][pos / NBR_PHASES] = val; }
  T get_sample(int pos) const { return _data[pos % NBR_PHASES][pos / NBR_PHASES]; }
  const T* use_phase(int phase) const { return _data[phase]; }

private:
  T _data[NBR_PHASES][PL] = {};
};

}  // namespace dsp
