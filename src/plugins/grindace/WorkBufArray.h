#pragma once
// The DSP object's work buffers, lent to the signal stages in their init. By index: 0, 1 the
// trimmed input; 2 + 2b, 3 + 2b band b; 10, 11 gain and meter scratch; 12, 13 the 4x-rate
// signal, then the recombined output; 14, 15 the wet path of the band being processed, 16, 17
// that of the second band when two run side by side.

#include "basic/Array.h"

inline constexpr long work_buf_len = 512;
inline constexpr long nbr_work_buf = 18;

using WorkBufArray = basic::Array<basic::Array<float, work_buf_len>, nbr_work_buf>;
