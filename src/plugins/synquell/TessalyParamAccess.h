#pragma once
// How the instrument's own Tess algorithms change program parameters at once: read through the
// DSP's parameter objects, written through the host bridge with the priority of program
// morphing, so the editor and the host see the new values. Audio thread; allocates nothing.

namespace rezi {
class TessToolkit;
}

class TessalyParamAccess {
public:
  static constexpr int PRIORITY = 180;
  static constexpr double PERIOD_MIN = 0.015625;  // 1/64 beat
  static constexpr double PERIOD_MAX = 256;

  // The period's real value times factor, limited to 1/64 .. 256 beats.
  static void scale_period(const rezi::TessToolkit& toolkit, int per_index, double factor);
  // The normalised value plus delta, limited to 0 .. 1.
  static void shift_norm(const rezi::TessToolkit& toolkit, int index, float delta);
};

// One LFO of a modulated parameter whose value sits at index b: depth b + 2, period b + 1.
struct TessalyLfoEntry {
  int _amp_index;
  int _per_index;
};
