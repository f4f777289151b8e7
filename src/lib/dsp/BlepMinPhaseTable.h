#pragma once
// The step table of the band-limited sample-and-hold: what TableGenBlepMinPhase_build makes at
// scale 1, written out at build time (tools/blep_table) and compiled in, so it costs nothing at
// load or at the first construction.

#include "dsp/WavetablePolyphaseData.h"

namespace dsp {

extern const WavetablePolyphaseData<16, 8, float> blep_min_phase_table;

}  // namespace dsp
