#pragma once
// The effects' LFO waveform icons: waveform w (0 to 9, the LFO parameter's own order) drawn in a
// small framed cell, lit or unlit.

#include <cstdint>

#include "Painter.h"

namespace skingen {

// The waveform of LFO type w at phase t (0 to 1), -1 to 1; the noises as fixed random steps.
double lfo_wave(int w, double t);
// The trace of LFO waveform `type` from x0 to x1 about the middle ym, amplitude a, as the
// painter's current path.
void lfo_wave_path(Painter& p, int type, double x0, double x1, double ym, double a);
void lfo_wave_icon(Painter& p, double x, double y, double w, double h, int type, bool lit, std::uint32_t accent);

}  // namespace skingen
