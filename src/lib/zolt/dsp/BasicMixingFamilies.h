// The operations that come in the regular volume forms, as one list that both kernel classes
// expand into their _v, _vlr and _vlrauto kernels (gain vol, or a ramp from vol_beg to vol_end):
//
//   ZOLT_DSP_MIXING_FAMILIES(X) calls X(name, kind, buffer parameters, buffer arguments)
//
// kind G: the gain forms only. P: a plain form (gain 1, no multiplication) too. C: a plain form
// too, which copies whole buffers.
#pragma once

#define ZOLT_DSP_MIXING_FAMILIES(X) \
	X(scale_1,   G, (float* data), (data)) \
	X(scale_2,   G, (float* data_1, float* data_2), (data_1, data_2)) \
	X(copy_1_1,  C, (float* dst, const float* src), (dst, src)) \
	X(copy_1_2,  C, (float* dst_1, float* dst_2, const float* src), (dst_1, dst_2, src)) \
	X(copy_2_1,  P, (float* dst, const float* src_1, const float* src_2), (dst, src_1, src_2)) \
	X(copy_2_2,  C, (float* dst_1, float* dst_2, const float* src_1, const float* src_2), (dst_1, dst_2, src_1, src_2)) \
	X(copy_1_2i, P, (float* dst, const float* src), (dst, src)) \
	X(copy_2_2i, P, (float* dst, const float* src_1, const float* src_2), (dst, src_1, src_2)) \
	X(copy_2i_1, P, (float* dst, const float* src), (dst, src)) \
	X(copy_2i_2, P, (float* dst_1, float* dst_2, const float* src), (dst_1, dst_2, src)) \
	X(mix_1_1,   P, (float* dst, const float* src), (dst, src)) \
	X(mix_1_2,   P, (float* dst_1, float* dst_2, const float* src), (dst_1, dst_2, src)) \
	X(mix_2_1,   P, (float* dst, const float* src_1, const float* src_2), (dst, src_1, src_2)) \
	X(mix_2_2,   P, (float* dst_1, float* dst_2, const float* src_1, const float* src_2), (dst_1, dst_2, src_1, src_2)) \
	X(mix_1_2i,  P, (float* dst, const float* src), (dst, src)) \
	X(mix_2_2i,  P, (float* dst, const float* src_1, const float* src_2), (dst, src_1, src_2)) \
	X(mix_2i_1,  P, (float* dst, const float* src), (dst, src)) \
	X(mix_2i_2,  P, (float* dst_1, float* dst_2, const float* src), (dst_1, dst_2, src))

#define ZOLT_DSP_MIXING_UNPAREN(...) __VA_ARGS__
