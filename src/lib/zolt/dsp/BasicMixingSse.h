// Vector block-mixing kernels, four 32-bit floats at a time with SSE. VD is the memory access of
// the outputs, VS that of the inputs; the aligned kernel table uses
// BasicMixingSse<archi::Vect128MemOpAlign, archi::Vect128MemOpAlign>, for buffers that all start
// on a 16-byte boundary.
//
// Each kernel computes the operation of the scalar kernel of the same name (BasicMixingFpu):
// groups of four frames with vector arithmetic, then the 0 to 3 frames left with scalar
// arithmetic, the same frame for frame and bit for bit, except:
//   - ramps (_vlr, fill_lr) give frame 4j + m of the groups the gain b + s * m + j * 4s, the
//     increment added once per group, and the rest frames go on from the gain due at their first
//     frame with their own step towards the end value; with 1 to 3 frames they equal the scalar
//     ramps. The matrix kernels step by the reciprocal of the frame count, the spread kernels by
//     division in the groups and by the reciprocal in the rest.
//   - mix_2_1, mix_2_1_v and mix_2_1_vlr add (dst + src_1 * g) + src_2 * g in the groups.
//   - copy_4i_1 adds (src[4k] + src[4k+1]) + (src[4k+2] + src[4k+3]) in the groups.
//   - fill and clear store blocks of 16 values, then the rest one by one.
// The matrix kernels hand their rest frames to the scalar kernels. A frame count of 0 or less
// touches nothing. Each group is read completely before it is written, so an output may be
// the very input buffer of the same channel form.
#pragma once

#include "zolt/dsp/BasicMixingSlotList.h"

namespace zolt
{
namespace dsp
{

template <class VD, class VS>
class BasicMixingSse
{
public:
	BasicMixingSse() = delete;

#define ZOLT_DSP_MIXING_DECL(name, form, params) ZOLT_DSP_MIXING_IF_V(form, static void name params;)
	ZOLT_DSP_MIXING_OPS(ZOLT_DSP_MIXING_DECL)
#undef ZOLT_DSP_MIXING_DECL

	// scale_1_vlrauto on two distinct buffers, each with its own gains, in one loop: bit for bit
	// the two calls. It has no slot in the kernel tables: for callers that run on SSE only.
	static void scale_1_1_vlrauto(float* data_1, float* data_2, long nbr_spl, float vol_beg_1, float vol_end_1,
	                              float vol_beg_2, float vol_end_2);

	alignas(16) static const float _cst_0123 [4];  // lane index
	alignas(16) static const float _cst_4444 [4];  // frames per group
};

}  // namespace dsp
}  // namespace zolt
