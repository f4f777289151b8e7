#pragma once

// The values of the "Comb Mode" parameter.
enum CombMode { CombMode_CLASSIC = 0, CombMode_MIDI_MONO = 1, CombMode_MIDI_POLY = 2 };
