#pragma once
// The LFO waveform icons that the effects' waveform switches show: one waveform of the
// framework's ten LFO types on a small dark plate, lit or unlit.

#include <cstdint>

namespace skingen {

class Painter;

// The waveform of LFO type w at phase t (0 to 1), -1 to 1; the noises as fixed random steps.
double lfo_wave(int w, double t);
// A w x h plate at (x, y) with the waveform of LFO type `type`, in the accent when lit.
void lfo_wave_icon(Painter& p, double x, double y, double w, double h, int type, bool lit, std::uint32_t accent);

}  // namespace skingen
