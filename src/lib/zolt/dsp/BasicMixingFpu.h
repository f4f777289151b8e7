// Scalar block-mixing kernels: plain single-precision code for buffers of any float alignment.
// The kernel tables (BasicMixing, BasicMixingAlign) point at these; call them through a table.
//
// Per frame k, with g the frame's gain:
//   plain      gain 1, no multiplication (copies move the values unchanged, mixes only add)
//   _v         g = vol
//   _vlr       g(0) = vol_beg, g(k+1) = g(k) + (vol_end - vol_beg) / nbr_spl, accumulated in
//              single precision: the last frame is one step short of vol_end, so a next block
//              that starts at vol_end goes on without a jump. The spread and matrix kernels
//              form their steps as (end - beg) * (1 / nbr_spl), one per gain.
//   _vlrauto   the _v form with vol_beg when the ends compare equal, else the _vlr form
// copy writes g * src into the outputs, mix adds it to their old values.
//
// An output may be the very input buffer of the same channel form. A frame count of 0 or less
// touches nothing.
#pragma once

#include "zolt/dsp/BasicMixingSlotList.h"

namespace zolt
{
namespace dsp
{

class BasicMixingFpu
{
public:
	BasicMixingFpu() = delete;

#define ZOLT_DSP_MIXING_DECL(name, form, params) static void name params;
	ZOLT_DSP_MIXING_OPS(ZOLT_DSP_MIXING_DECL)
#undef ZOLT_DSP_MIXING_DECL
};

}  // namespace dsp
}  // namespace zolt
