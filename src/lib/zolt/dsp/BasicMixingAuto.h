// The automatic forms of the spread and matrix kernels, for both kernel classes: the constant
// kernel with the start gains when every end equals its start (float comparison: +0 equals -0,
// a NaN on either side counts as different), the ramp kernel with all arguments otherwise.
#pragma once

#include "zolt/dsp/StereoLevel.h"

namespace zolt
{
namespace dsp
{

inline bool same_lvl(const StereoLevel& a, const StereoLevel& b)
{
	return a._l2l == b._l2l && a._l2r == b._l2r && a._r2l == b._r2l && a._r2r == b._r2r;
}

template <class FV, class FR>
inline void spread_auto(FV fnc_v, FR fnc_vlr, float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	if (vol_beg_1 == vol_end_1 && vol_beg_2 == vol_end_2)
	{
		fnc_v(dst_1, dst_2, src, nbr_spl, vol_beg_1, vol_beg_2);
	}
	else
	{
		fnc_vlr(dst_1, dst_2, src, nbr_spl, vol_beg_1, vol_beg_2, vol_end_1, vol_end_2);
	}
}

template <class FV, class FR>
inline void mat_auto(FV fnc_v, FR fnc_vlr, float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	if (same_lvl(lvl_beg, lvl_end))
	{
		fnc_v(dst_1, dst_2, src_1, src_2, nbr_spl, lvl_beg);
	}
	else
	{
		fnc_vlr(dst_1, dst_2, src_1, src_2, nbr_spl, lvl_beg, lvl_end);
	}
}

}  // namespace dsp
}  // namespace zolt
