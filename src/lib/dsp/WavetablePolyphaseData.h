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

  void set_sample(int pos, T val) { _data[pos % NBR_PHASES][pos / NBR_PHASES] = val; }
  T get_sample(int pos) const { return _data[pos % NBR_PHASES][pos / NBR_PHASES]; }
  const T* use_phase(int phase) const { return _data[phase]; }

private:
  T _data[NBR_PHASES][PL] = {};
};

}  // namespace dsp
