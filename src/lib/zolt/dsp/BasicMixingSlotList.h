// The block-mixing operations, in slot order, as one list that the kernel classes and the two
// kernel tables expand:
//
//   ZOLT_DSP_MIXING_OPS(X) calls X(name, form, parameters) once per operation.
//
// form is V for an operation that has a vector kernel for aligned buffers, S for one that has
// the scalar kernel only (the strided operations). parameters is the parenthesised parameter
// list: outputs, inputs, nbr_spl, then the scalars. Every operation returns nothing.
#pragma once

#include "zolt/dsp/StereoLevel.h"

// Single source for names, order and signatures. An entry added here is declared in BasicMixingFpu
// at once and needs a definition with the same parameters there. Moving an entry shifts the slots
// after it, so code that relies on positions must be rebuilt together. The parentheses keep the
// commas of a parameter list inside one macro argument, and StereoLevel is fully qualified so the
// list can expand in any namespace. The empty continued lines only group entries; a line comment
// among them would swallow everything after it, because lines are joined before comments are
// removed.
#define ZOLT_DSP_MIXING_OPS(X) \
	X(scale_1_v,               V, (float* data, long nbr_spl, float vol)) \
	X(scale_1_vlr,             V, (float* data, long nbr_spl, float vol_beg, float vol_end)) \
	X(scale_1_vlrauto,         V, (float* data, long nbr_spl, float vol_beg, float vol_end)) \
	X(scale_2_v,               V, (float* data_1, float* data_2, long nbr_spl, float vol)) \
	X(scale_2_vlr,             V, (float* data_1, float* data_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(scale_2_vlrauto,         V, (float* data_1, float* data_2, long nbr_spl, float vol_beg, float vol_end)) \
	\
	X(copy_1_1,                V, (float* dst, const float* src, long nbr_spl)) \
	X(copy_1_1_v,              V, (float* dst, const float* src, long nbr_spl, float vol)) \
	X(copy_1_1_vlr,            V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_1_1_vlrauto,        V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_1_2,                V, (float* dst_1, float* dst_2, const float* src, long nbr_spl)) \
	X(copy_1_2_v,              V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol)) \
	X(copy_1_2_vlr,            V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_1_2_vlrauto,        V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2_1,                V, (float* dst, const float* src_1, const float* src_2, long nbr_spl)) \
	X(copy_2_1_v,              V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol)) \
	X(copy_2_1_vlr,            V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2_1_vlrauto,        V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2_2,                V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl)) \
	X(copy_2_2_v,              V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, float vol)) \
	X(copy_2_2_vlr,            V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2_2_vlrauto,        V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	\
	X(copy_spread_1_2_v,       V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_1, float vol_2)) \
	X(copy_spread_1_2_vlr,     V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)) \
	X(copy_spread_1_2_vlrauto, V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)) \
	X(copy_xfade_2_1_v,        V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf)) \
	X(copy_xfade_2_1_vlr,      V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf_beg, float xf_end)) \
	X(copy_xfade_2_1_vlrauto,  V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf_beg, float xf_end)) \
	X(copy_mat_2_2_v,          V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const ::zolt::dsp::StereoLevel& lvl)) \
	X(copy_mat_2_2_vlr,        V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const ::zolt::dsp::StereoLevel& lvl_beg, const ::zolt::dsp::StereoLevel& lvl_end)) \
	X(copy_mat_2_2_vlrauto,    V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const ::zolt::dsp::StereoLevel& lvl_beg, const ::zolt::dsp::StereoLevel& lvl_end)) \
	\
	X(copy_1_2i,               V, (float* dst, const float* src, long nbr_spl)) \
	X(copy_1_2i_v,             V, (float* dst, const float* src, long nbr_spl, float vol)) \
	X(copy_1_2i_vlr,           V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_1_2i_vlrauto,       V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2_2i,               V, (float* dst, const float* src_1, const float* src_2, long nbr_spl)) \
	X(copy_2_2i_v,             V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol)) \
	X(copy_2_2i_vlr,           V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2_2i_vlrauto,       V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_4_4i,               V, (float* dst, const float* src_1, const float* src_2, const float* src_3, const float* src_4, long nbr_spl)) \
	X(copy_2_4i2,              V, (float* dst, const float* src_1, const float* src_2, long nbr_spl)) \
	X(copy_1_ni1,              S, (float* dst, const float* src, long nbr_spl, int nbr_chn)) \
	\
	X(copy_2i_1,               V, (float* dst, const float* src, long nbr_spl)) \
	X(copy_2i_1_v,             V, (float* dst, const float* src, long nbr_spl, float vol)) \
	X(copy_2i_1_vlr,           V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2i_1_vlrauto,       V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2i_2,               V, (float* dst_1, float* dst_2, const float* src, long nbr_spl)) \
	X(copy_2i_2_v,             V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol)) \
	X(copy_2i_2_vlr,           V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(copy_2i_2_vlrauto,       V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	\
	X(copy_4i_1,               V, (float* dst, const float* src, long nbr_spl)) \
	X(copy_4i_4,               V, (float* dst_1, float* dst_2, float* dst_3, float* dst_4, const float* src, long nbr_spl)) \
	X(copy_4i2_2,              V, (float* dst_1, float* dst_2, const float* src, long nbr_spl)) \
	X(copy_ni1_1,              S, (float* dst, const float* src, long nbr_spl, int nbr_chn)) \
	X(copy_nip_mip,            S, (float* dst, const float* src, long nbr_spl, int nbr_chn_dst, int nbr_chn_src, int nbr_chn_cpy)) \
	\
	X(mix_1_1,                 V, (float* dst, const float* src, long nbr_spl)) \
	X(mix_1_1_v,               V, (float* dst, const float* src, long nbr_spl, float vol)) \
	X(mix_1_1_vlr,             V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_1_1_vlrauto,         V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_1_2,                 V, (float* dst_1, float* dst_2, const float* src, long nbr_spl)) \
	X(mix_1_2_v,               V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol)) \
	X(mix_1_2_vlr,             V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_1_2_vlrauto,         V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2_1,                 V, (float* dst, const float* src_1, const float* src_2, long nbr_spl)) \
	X(mix_2_1_v,               V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol)) \
	X(mix_2_1_vlr,             V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2_1_vlrauto,         V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2_2,                 V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl)) \
	X(mix_2_2_v,               V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, float vol)) \
	X(mix_2_2_vlr,             V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2_2_vlrauto,         V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	\
	X(mix_spread_1_2_v,        V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_1, float vol_2)) \
	X(mix_spread_1_2_vlr,      V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)) \
	X(mix_spread_1_2_vlrauto,  V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)) \
	X(mix_mat_2_2_v,           V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const ::zolt::dsp::StereoLevel& lvl)) \
	X(mix_mat_2_2_vlr,         V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const ::zolt::dsp::StereoLevel& lvl_beg, const ::zolt::dsp::StereoLevel& lvl_end)) \
	X(mix_mat_2_2_vlrauto,     V, (float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const ::zolt::dsp::StereoLevel& lvl_beg, const ::zolt::dsp::StereoLevel& lvl_end)) \
	\
	X(mix_1_2i,                V, (float* dst, const float* src, long nbr_spl)) \
	X(mix_1_2i_v,              V, (float* dst, const float* src, long nbr_spl, float vol)) \
	X(mix_1_2i_vlr,            V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_1_2i_vlrauto,        V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2_2i,                V, (float* dst, const float* src_1, const float* src_2, long nbr_spl)) \
	X(mix_2_2i_v,              V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol)) \
	X(mix_2_2i_vlr,            V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2_2i_vlrauto,        V, (float* dst, const float* src_1, const float* src_2, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2i_1,                V, (float* dst, const float* src, long nbr_spl)) \
	X(mix_2i_1_v,              V, (float* dst, const float* src, long nbr_spl, float vol)) \
	X(mix_2i_1_vlr,            V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2i_1_vlrauto,        V, (float* dst, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2i_2,                V, (float* dst_1, float* dst_2, const float* src, long nbr_spl)) \
	X(mix_2i_2_v,              V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol)) \
	X(mix_2i_2_vlr,            V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	X(mix_2i_2_vlrauto,        V, (float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg, float vol_end)) \
	\
	X(mix_ni1_1,               S, (float* dst, const float* src, long nbr_spl, int nbr_chn)) \
	X(mult_1_1,                V, (float* dst, const float* src_1, const float* src_2, long nbr_spl)) \
	X(mult_ip_1_1,             V, (float* data, const float* src, long nbr_spl)) \
	X(mult_ip_1_2,             V, (float* data_1, float* data_2, const float* src, long nbr_spl)) \
	X(mult_ip_2_2,             V, (float* data_1, float* data_2, const float* src_1, const float* src_2, long nbr_spl)) \
	X(clear,                   V, (float* data, long nbr_spl)) \
	X(clear_nim,               S, (float* data, long nbr_spl, int nbr_chn, int gap)) \
	\
	X(fill,                    V, (float* data, long nbr_spl, float val)) \
	X(fill_lr,                 V, (float* data, long nbr_spl, float val_beg, float val_end)) \
	X(fill_lrauto,             V, (float* data, long nbr_spl, float val_beg, float val_end)) \
	\
	X(add_cst_1_1,             V, (float* data, long nbr_spl, float val)) \
	X(add_cst_1_2,             V, (float* data_1, float* data_2, long nbr_spl, float val)) \
	X(linop_cst_1_1,           V, (float* dst, const float* src, long nbr_spl, float mul, float add)) \
	X(linop_cst_ip_1,          V, (float* data, long nbr_spl, float mul, float add)) \
	X(add_sub_ip_2_2,          V, (float* data_1, float* data_2, long nbr_spl))

// Expands its arguments for operations of form V only, or of form S only.
#define ZOLT_DSP_MIXING_IF_V_V(...) __VA_ARGS__
// The counterpart for form S swallows whatever it receives, so an operation without a vector
// kernel leaves no text behind. Both variants must accept the same arguments, as the caller does
// not know which one is selected.
#define ZOLT_DSP_MIXING_IF_V_S(...)
// Builds the name of the helper by pasting form, so ZOLT_DSP_MIXING_IF_V(V, a, b) gives a, b and
// ZOLT_DSP_MIXING_IF_V(S, a, b) gives nothing. An operand of ## is not macro-expanded first, so
// form must arrive as the bare letter V or S, which is what the list passes to X. Another letter
// would paste to a name with no definition here and stay in the output as ordinary text. The
// variadic part lets the guarded text contain commas, such as those of a parameter list.
#define ZOLT_DSP_MIXING_IF_V(form, ...) ZOLT_DSP_MIXING_IF_V_##form(__VA_ARGS__)
