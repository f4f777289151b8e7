#pragma once
// The tap delay's cross-fade between two programs for the editor's preset section: "Flags"
// jumps to the target at once, the tempo stays as the editor shows it, a listed value (filter
// type, waveform) and a delay time switch once at the end, and every other value is blended in
// normalised space. GUI thread only.

#include "rezi/ProgStLd.h"

namespace rezi {
class MetaControlList;
class NormalizedParamInterface;
}

class ProgInterpolator : public rezi::ProgStLdInterface {
public:
  // mcl is the editor's meta-control list, one per parameter index; it must outlive this object.
  explicit ProgInterpolator(const rezi::MetaControlList& mcl) : _mcl(mcl) {}

  // out takes as many values as to. Index 0 comes from to, index 1 is the tempo shown by the
  // editor (the DSP's when the editor has no tempo control yet), indices from 2 on are
  // from + (to - from) × position where from holds them and to's value where it does not;
  // listed values and delay times are from's until the position reaches 1.
  // out's extra bytes become a copy of to's; its name is left alone.
  void do_interpolate(rezi::ProgramSlot& out, const rezi::ProgramSlot& from, const rezi::ProgramSlot& to,
                      double position) override;

private:
  // A listed value or a delay time: it takes the target's value at the end of the fade.
  static bool switches_once(const rezi::NormalizedParamInterface& param);
  float current_tempo() const;

  const rezi::MetaControlList& _mcl;
};
