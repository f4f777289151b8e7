#pragma once
// The instrument's 13 mono buffers of 128 samples: 0 and 1 the output, 3 to 6 the synth buses
// "Bus1", "Bus2", "Sub" and "RM", 7 to 10 the band inputs, 11 and 12 the band work buffers.
// The owner places the array on a 16-byte boundary, so every buffer starts on one.

#include "basic/Array.h"

typedef basic::Array<basic::Array<float, 128l>, 13l> BusArr;
