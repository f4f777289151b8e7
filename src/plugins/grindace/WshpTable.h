#pragma once
// The waveshaper tables of the distortion algorithms: a transfer function tabulated on -N..N
// (or lo..hi) as cubic segments, built once per process by the first algorithm that uses it.
// A NaN input gives the value at the top of the range; huge inputs the end values.

#include "dsp/InterpFncFiniteAsym.h"

template <int LO, int HI, class F>
using WshpTableAsym = dsp::InterpFncFiniteAsym<LO, HI, F, dsp::InterpNanPolicy::HIGH_END>;

template <int N, class F>
using WshpTable = dsp::InterpFncFinite<N, F, dsp::InterpNanPolicy::HIGH_END>;
