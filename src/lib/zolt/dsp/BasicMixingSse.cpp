/*
 * Mixes, copies, scales, multiplies and fills float buffers with SSE, four frames at a time,
 * finishing the last one to three frames with scalar code. A member function builds one gain
 * source per independent gain (unity, constant or linear ramp) and passes it to a body template,
 * which gives vloop one lambda for groups and one for single frames. The matrix body and fill run
 * their own loops instead. Macros generate the members that differ only in their gain source. Gain
 * sources are locals that advance as they are read, so one must serve a single pass over the
 * buffers.
 */
#include "zolt/dsp/BasicMixingSse.h"

#include "zolt/archi/Vect128MemOpAlign.h"
#include "zolt/dsp/BasicMixingAuto.h"
#include "zolt/dsp/BasicMixingFamilies.h"
#include "zolt/dsp/BasicMixingFpu.h"

#include <xmmintrin.h>

namespace zolt
{
namespace dsp
{

// Multiplied by the step, this gives the offsets of the four lanes in the first group of a ramp.
// It is read with _mm_load_ps, which requires a 16-byte aligned address, so the alignas has to
// stay.
template <class VD, class VS>
alignas(16) const float BasicMixingSse<VD, VS>::_cst_0123 [4] = { 0, 1, 2, 3 };
// The factor is the group size: from one group to the next each lane moves on by four steps. It
// would have to change together with the loop stride and the lane count.
template <class VD, class VS>
alignas(16) const float BasicMixingSse<VD, VS>::_cst_4444 [4] = { 4, 4, 4, 4 };

namespace
{

typedef __m128 V4;

// Gain sources of the vector kernels: vnext() gives the four lanes of the coming group,
// begin_rest() prepares the frames left after the groups, snext() gives the gain of the coming
// rest frame.
class VUnity
{
public:
	// An empty tag that stands for a gain of one. It selects the vmul and smul overloads that
	// return their operand untouched, so the unity forms contain no multiplication at all.
	class One {};
	One vnext() const { return One(); }
	void begin_rest(long, bool) {}
	One snext() const { return One(); }
};

inline V4 vmul(VUnity::One, V4 x) { return x; }
// Bodies call vmul and smul without knowing their gain source; overload resolution on what vnext()
// or snext() returned decides whether a multiplication takes place.
inline V4 vmul(V4 g, V4 x) { return _mm_mul_ps(g, x); }
inline float smul(VUnity::One, float x) { return x; }
inline float smul(float g, float x) { return g * x; }

// The value is kept both as a vector for the groups and as a scalar for the rest. Nothing
// advances, so begin_rest() has nothing to prepare.
class VCst
{
public:
	explicit VCst(float v) : _v(_mm_set1_ps(v)), _s(v) {}
	V4 vnext() const { return _v; }
	void begin_rest(long, bool) {}
	float snext() const { return _s; }
private:
	V4 _v;
	float _s;
};

// Lanes b + s * {0, 1, 2, 3}, advanced by s * 4 after each group. The rest goes on from the
// value due at its first frame, with its own step towards the end value.
class VRamp
{
public:
	// The two formulas agree mathematically but may round differently, since 1 / 3, for instance,
	// is already rounded before it is multiplied. Changing a caller's choice can therefore change
	// the last bits of its output.
	enum RestStep
	{
		RestStep_DIV,  // (end - cur) / nbr_rest
		RestStep_MUL   // (end - cur) * (1 / nbr_rest)
	};

	// The end value is the one due just after the last frame, so it is not itself output. With beg
	// 0, end 3 and 6 frames, the step is 0.5: the group gets 0, 0.5, 1, 1.5 and the rest gets 2,
	// 2.5. A following block that begins at 3 then continues the line without a repeated value.
	VRamp(float beg, float end, float step, RestStep rest_step, V4 cst_0123, V4 cst_4444)
	: _lane(_mm_add_ps(_mm_set1_ps(beg), _mm_mul_ps(_mm_set1_ps(step), cst_0123)))
	, _step_4(_mm_mul_ps(_mm_set1_ps(step), cst_4444))
	, _beg(beg)
	, _end(end)
	, _cur(beg)
	, _step_rest(0)
	, _rest_step(rest_step)
	{
	}

	V4 vnext()
	{
		const V4 g = _lane;
		// Advancing after the copy leaves _lane one group ahead of what was returned. Once the
		// last group is done, its lane 0 is thus the gain of the first rest frame, which
		// rest_start() relies on.
		_lane = _mm_add_ps(_lane, _step_4);
		return g;
	}

	// The value due at the first frame after the groups.
	float rest_start(bool after_groups) const
	{
		// With fewer than four frames in total no group has run, and the begin value is taken as
		// it was given instead of from the computed lanes.
		return after_groups ? _mm_cvtss_f32(_lane) : _beg;
	}

	// Must run after the last vnext() and before the first snext(), with nbr_rest above zero
	// because it is a divisor. vloop keeps to this by calling it only when one to three frames are
	// left.
	void begin_rest(long nbr_rest, bool after_groups)
	{
		_cur = rest_start(after_groups);
		// The step is derived again from the current value rather than reused, because repeated
		// additions to _lane can gather rounding errors. The remaining frames thereby head for
		// _end itself. In the example of 6 frames from 0 to 3, two are left at 2, so the step is
		// (3 - 2) / 2 = 0.5.
		_step_rest = (_rest_step == RestStep_DIV)
			? (_end - _cur) / float(nbr_rest)
			: (_end - _cur) * (1.0f / float(nbr_rest));
	}

	float snext()
	{
		const float g = _cur;
		_cur += _step_rest;
		return g;
	}

private:
	V4 _lane;
	V4 _step_4;
	float _beg;
	float _end;
	// _cur and _step_rest serve only the rest frames and get their real values in begin_rest();
	// the values from the constructor are placeholders until then.
	float _cur;
	float _step_rest;
	RestStep _rest_step;
};

// grp(k, gains...) for each group of four frames from frame k, rst(k, gains...) for each frame
// left after them.
template <class GF, class RF, class... G>
inline void vloop(long nbr_spl, GF&& grp, RF&& rst, G&... g)
{
	// Zero and negative counts end here, before any buffer or gain source is touched. Callers rely
	// on this, as they build their ramps, dividing by the count, before the count is checked.
	if (nbr_spl <= 0)
	{
		return;
	}
	// Clearing the two low bits rounds down to a multiple of four: 10 frames give 8, hence groups
	// at 0 and 4, then single frames 8 and 9. A count of 3 gives 0 and goes straight to the rest.
	const long end_grp = nbr_spl & ~3L;
	for (long k = 0; k < end_grp; k += 4)
	{
		// Each source is read exactly once per group. The order in which the arguments are
		// evaluated is unspecified, so the sources must be separate objects; one ramp passed twice
		// would advance twice per group. A body that applies one gain to several buffers takes it
		// once and reuses the value.
		grp(k, g.vnext()...);
	}
	if (end_grp < nbr_spl)
	{
		(g.begin_rest(nbr_spl - end_grp, end_grp > 0), ...);
		for (long k = end_grp; k < nbr_spl; ++k)
		{
			rst(k, g.snext()...);
		}
	}
}

inline V4 add(V4 a, V4 b) { return _mm_add_ps(a, b); }
inline V4 sub(V4 a, V4 b) { return _mm_sub_ps(a, b); }
inline V4 mul(V4 a, V4 b) { return _mm_mul_ps(a, b); }

// Even and odd values of eight interleaved ones.
inline V4 evens(V4 v0, V4 v1) { return _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0)); }
// Together with evens this splits interleaved pairs. From v0 = a0 b0 a1 b1 and v1 = a2 b2 a3 b3,
// evens takes lanes 0 and 2 of each, a0 a1 a2 a3, while odds takes lanes 1 and 3, b0 b1 b2 b3.
inline V4 odds(V4 v0, V4 v1) { return _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1)); }

// Operation bodies over gain sources.

template <class VD, class VS, class G>
void scale_1_b(float* data, long n, G& g)
{
	// Here and in the other bodies, VD does the vector access to buffers that are written,
	// including reading them back, and VS to buffers that are only read. The rest frames use plain
	// element access.
	vloop(n,
		[&](long k, auto gv) { VD::store_f32(data + k, vmul(gv, VD::load_f32(data + k))); },
		[&](long k, auto gs) { data [k] = smul(gs, data [k]); },
		g);
}

// The two gains have separate types so that a constant on one buffer can be combined with a ramp
// on the other in a single pass.
template <class VD, class VS, class G1, class G2>
void scale_1_1_b(float* data_1, float* data_2, long n, G1& g1, G2& g2)
{
	vloop(n,
		[&](long k, auto gv1, auto gv2) {
			VD::store_f32(data_1 + k, vmul(gv1, VD::load_f32(data_1 + k)));
			VD::store_f32(data_2 + k, vmul(gv2, VD::load_f32(data_2 + k)));
		},
		[&](long k, auto gs1, auto gs2) {
			data_1 [k] = smul(gs1, data_1 [k]);
			data_2 [k] = smul(gs2, data_2 [k]);
		},
		g1, g2);
}

template <class VD, class VS, class G>
void scale_2_b(float* data_1, float* data_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			VD::store_f32(data_1 + k, vmul(gv, VD::load_f32(data_1 + k)));
			VD::store_f32(data_2 + k, vmul(gv, VD::load_f32(data_2 + k)));
		},
		[&](long k, auto gs) {
			data_1 [k] = smul(gs, data_1 [k]);
			data_2 [k] = smul(gs, data_2 [k]);
		},
		g);
}

template <class VD, class VS, class G>
void copy_1_1_b(float* dst, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) { VD::store_f32(dst + k, vmul(gv, VS::load_f32(src + k))); },
		[&](long k, auto gs) { dst [k] = smul(gs, src [k]); },
		g);
}

template <class VD, class VS, class G>
void copy_1_2_b(float* dst_1, float* dst_2, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			// The product is computed once and stored twice, so both outputs are bit-identical.
			const V4 x = vmul(gv, VS::load_f32(src + k));
			VD::store_f32(dst_1 + k, x);
			VD::store_f32(dst_2 + k, x);
		},
		[&](long k, auto gs) {
			const float x = smul(gs, src [k]);
			dst_1 [k] = x;
			dst_2 [k] = x;
		},
		g);
}

template <class VD, class VS, class G>
void copy_2_1_b(float* dst, const float* src_1, const float* src_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			// The sources are summed before the gain is applied, which takes one multiplication
			// instead of two. The rest frames use the same order.
			VD::store_f32(dst + k, vmul(gv, add(VS::load_f32(src_1 + k), VS::load_f32(src_2 + k))));
		},
		[&](long k, auto gs) { dst [k] = smul(gs, src_1 [k] + src_2 [k]); },
		g);
}

template <class VD, class VS, class G>
void copy_2_2_b(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			// Both sources are read before either output is written, here and in the rest. This
			// lets the buffers coincide, even crosswise: with dst_1 equal to src_2 and dst_2 equal
			// to src_1 the channels are swapped. Buffers shifted against each other by less than a
			// group would not work, since a store would change input of a later group.
			const V4 x_1 = vmul(gv, VS::load_f32(src_1 + k));
			const V4 x_2 = vmul(gv, VS::load_f32(src_2 + k));
			VD::store_f32(dst_1 + k, x_1);
			VD::store_f32(dst_2 + k, x_2);
		},
		[&](long k, auto gs) {
			const float x_1 = smul(gs, src_1 [k]);
			const float x_2 = smul(gs, src_2 [k]);
			dst_1 [k] = x_1;
			dst_2 [k] = x_2;
		},
		g);
}

template <class VD, class VS, class G>
void copy_spread_1_2_b(float* dst_1, float* dst_2, const float* src, long n, G& g_1, G& g_2)
{
	vloop(n,
		[&](long k, auto gv_1, auto gv_2) {
			// The source is held in x before the first store, so it may be the same buffer as one
			// of the outputs; reading it again for dst_2 would pick up the scaled value.
			const V4 x = VS::load_f32(src + k);
			VD::store_f32(dst_1 + k, vmul(gv_1, x));
			VD::store_f32(dst_2 + k, vmul(gv_2, x));
		},
		[&](long k, auto gs_1, auto gs_2) {
			const float x = src [k];
			dst_1 [k] = smul(gs_1, x);
			dst_2 [k] = smul(gs_2, x);
		},
		g_1, g_2);
}

template <class VD, class VS, class G>
void copy_xfade_2_1_b(float* dst, const float* src_1, const float* src_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 x_1 = VS::load_f32(src_1 + k);
			const V4 x_2 = VS::load_f32(src_2 + k);
			// Gain 0 gives src_1 and gain 1 gives src_2, within rounding. With x_1 = 2, x_2 = 6
			// and a gain of 0.25 the result is 2 + 0.25 * 4 = 3. The form needs only one
			// multiplication and one gain source for both inputs.
			VD::store_f32(dst + k, add(x_1, vmul(gv, sub(x_2, x_1))));
		},
		[&](long k, auto gs) {
			const float x_1 = src_1 [k];
			dst [k] = x_1 + smul(gs, src_2 [k] - x_1);
		},
		g);
}

// Groups only: the caller hands the rest to the scalar kernel.
template <bool MIX, class VD, class VS, class G>
long mat_2_2_b(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long n, G& l2l, G& l2r, G& r2l, G& r2r)
{
	if (n <= 0)
	{
		return 0;
	}
	const long end_grp = n & ~3L;
	for (long k = 0; k < end_grp; k += 4)
	{
		const V4 x_1 = VS::load_f32(src_1 + k);
		const V4 x_2 = VS::load_f32(src_2 + k);
		// The gain names read from source to output: l2r takes src_1 to dst_2 and r2l takes src_2
		// to dst_1. All four sources advance once per group, so they stay in step with each other.
		V4 y_1 = add(mul(x_1, l2l.vnext()), mul(x_2, r2l.vnext()));
		V4 y_2 = add(mul(x_1, l2r.vnext()), mul(x_2, r2r.vnext()));
		// MIX is a template constant, so the condition is settled at compile time: true
		// accumulates onto the outputs, false overwrites them.
		if (MIX)
		{
			y_1 = add(y_1, VD::load_f32(dst_1 + k));
			y_2 = add(y_2, VD::load_f32(dst_2 + k));
		}
		VD::store_f32(dst_1 + k, y_1);
		VD::store_f32(dst_2 + k, y_2);
	}
	// The returned count is where the caller must resume. The sources were taken by reference, so
	// ramps are now positioned at that frame.
	return end_grp;
}

template <class VD, class VS, class G>
void copy_1_2i_b(float* dst, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 x = vmul(gv, VS::load_f32(src + k));
			// Each value is doubled into both channels: x = a b c d becomes a a b b and c c d d.
			// The output therefore needs room for 2 * n values.
			VD::store_f32(dst + k * 2,     _mm_unpacklo_ps(x, x));
			VD::store_f32(dst + k * 2 + 4, _mm_unpackhi_ps(x, x));
		},
		[&](long k, auto gs) {
			const float x = smul(gs, src [k]);
			dst [k * 2    ] = x;
			dst [k * 2 + 1] = x;
		},
		g);
}

template <class VD, class VS, class G>
void copy_2_2i_b(float* dst, const float* src_1, const float* src_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 x_1 = vmul(gv, VS::load_f32(src_1 + k));
			const V4 x_2 = vmul(gv, VS::load_f32(src_2 + k));
			// Interleaving pairs the lanes of both vectors: the low halves give x_1[0] x_2[0]
			// x_1[1] x_2[1], and the high halves give the same for lanes 2 and 3.
			VD::store_f32(dst + k * 2,     _mm_unpacklo_ps(x_1, x_2));
			VD::store_f32(dst + k * 2 + 4, _mm_unpackhi_ps(x_1, x_2));
		},
		[&](long k, auto gs) {
			dst [k * 2    ] = smul(gs, src_1 [k]);
			dst [k * 2 + 1] = smul(gs, src_2 [k]);
		},
		g);
}

template <class VD, class VS, class G>
void copy_2i_1_b(float* dst, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 v_0 = VS::load_f32(src + k * 2);
			const V4 v_1 = VS::load_f32(src + k * 2 + 4);
			// The lanes of evens and odds belong to the same frames, so their sum adds the two
			// channels of each frame. Four frames take eight source values.
			VD::store_f32(dst + k, vmul(gv, add(evens(v_0, v_1), odds(v_0, v_1))));
		},
		[&](long k, auto gs) { dst [k] = smul(gs, src [k * 2] + src [k * 2 + 1]); },
		g);
}

template <class VD, class VS, class G>
void copy_2i_2_b(float* dst_1, float* dst_2, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 v_0 = VS::load_f32(src + k * 2);
			const V4 v_1 = VS::load_f32(src + k * 2 + 4);
			const V4 x_1 = vmul(gv, evens(v_0, v_1));
			const V4 x_2 = vmul(gv, odds(v_0, v_1));
			VD::store_f32(dst_1 + k, x_1);
			VD::store_f32(dst_2 + k, x_2);
		},
		[&](long k, auto gs) {
			const float x_1 = smul(gs, src [k * 2    ]);
			const float x_2 = smul(gs, src [k * 2 + 1]);
			dst_1 [k] = x_1;
			dst_2 [k] = x_2;
		},
		g);
}

template <class VD, class VS, class G>
void mix_1_1_b(float* dst, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			// The output is an input too: it must hold valid samples before the call, and the
			// scaled source is added to them.
			VD::store_f32(dst + k, add(vmul(gv, VS::load_f32(src + k)), VD::load_f32(dst + k)));
		},
		[&](long k, auto gs) { dst [k] = smul(gs, src [k]) + dst [k]; },
		g);
}

template <class VD, class VS, class G>
void mix_1_2_b(float* dst_1, float* dst_2, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 x = vmul(gv, VS::load_f32(src + k));
			VD::store_f32(dst_1 + k, add(x, VD::load_f32(dst_1 + k)));
			VD::store_f32(dst_2 + k, add(x, VD::load_f32(dst_2 + k)));
		},
		[&](long k, auto gs) {
			const float x = smul(gs, src [k]);
			dst_1 [k] = x + dst_1 [k];
			dst_2 [k] = x + dst_2 [k];
		},
		g);
}

// In the groups: (dst + src_1 * g) + src_2 * g.
template <class VD, class VS, class G>
void mix_2_1_b(float* dst, const float* src_1, const float* src_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 y = add(VD::load_f32(dst + k), vmul(gv, VS::load_f32(src_1 + k)));
			VD::store_f32(dst + k, add(y, vmul(gv, VS::load_f32(src_2 + k))));
		},
		[&](long k, auto gs) { dst [k] = smul(gs, src_1 [k] + src_2 [k]) + dst [k]; },
		g);
}

template <class VD, class VS, class G>
void mix_2_2_b(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 x_1 = vmul(gv, VS::load_f32(src_1 + k));
			const V4 x_2 = vmul(gv, VS::load_f32(src_2 + k));
			VD::store_f32(dst_1 + k, add(x_1, VD::load_f32(dst_1 + k)));
			VD::store_f32(dst_2 + k, add(x_2, VD::load_f32(dst_2 + k)));
		},
		[&](long k, auto gs) {
			const float x_1 = smul(gs, src_1 [k]);
			const float x_2 = smul(gs, src_2 [k]);
			dst_1 [k] = x_1 + dst_1 [k];
			dst_2 [k] = x_2 + dst_2 [k];
		},
		g);
}

template <class VD, class VS, class G>
void mix_spread_1_2_b(float* dst_1, float* dst_2, const float* src, long n, G& g_1, G& g_2)
{
	vloop(n,
		[&](long k, auto gv_1, auto gv_2) {
			const V4 x = VS::load_f32(src + k);
			VD::store_f32(dst_1 + k, add(vmul(gv_1, x), VD::load_f32(dst_1 + k)));
			VD::store_f32(dst_2 + k, add(vmul(gv_2, x), VD::load_f32(dst_2 + k)));
		},
		[&](long k, auto gs_1, auto gs_2) {
			const float x = src [k];
			dst_1 [k] = smul(gs_1, x) + dst_1 [k];
			dst_2 [k] = smul(gs_2, x) + dst_2 [k];
		},
		g_1, g_2);
}

template <class VD, class VS, class G>
void mix_1_2i_b(float* dst, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 x = vmul(gv, VS::load_f32(src + k));
			// Each half of the interleaved output is read, added to and stored on its own; the
			// first covers frames k and k + 1, the second k + 2 and k + 3.
			VD::store_f32(dst + k * 2,     add(_mm_unpacklo_ps(x, x), VD::load_f32(dst + k * 2    )));
			VD::store_f32(dst + k * 2 + 4, add(_mm_unpackhi_ps(x, x), VD::load_f32(dst + k * 2 + 4)));
		},
		[&](long k, auto gs) {
			const float x = smul(gs, src [k]);
			dst [k * 2    ] = x + dst [k * 2    ];
			dst [k * 2 + 1] = x + dst [k * 2 + 1];
		},
		g);
}

template <class VD, class VS, class G>
void mix_2_2i_b(float* dst, const float* src_1, const float* src_2, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 x_1 = vmul(gv, VS::load_f32(src_1 + k));
			const V4 x_2 = vmul(gv, VS::load_f32(src_2 + k));
			VD::store_f32(dst + k * 2,     add(_mm_unpacklo_ps(x_1, x_2), VD::load_f32(dst + k * 2    )));
			VD::store_f32(dst + k * 2 + 4, add(_mm_unpackhi_ps(x_1, x_2), VD::load_f32(dst + k * 2 + 4)));
		},
		[&](long k, auto gs) {
			dst [k * 2    ] = smul(gs, src_1 [k]) + dst [k * 2    ];
			dst [k * 2 + 1] = smul(gs, src_2 [k]) + dst [k * 2 + 1];
		},
		g);
}

template <class VD, class VS, class G>
void mix_2i_1_b(float* dst, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 v_0 = VS::load_f32(src + k * 2);
			const V4 v_1 = VS::load_f32(src + k * 2 + 4);
			const V4 x = vmul(gv, add(evens(v_0, v_1), odds(v_0, v_1)));
			VD::store_f32(dst + k, add(x, VD::load_f32(dst + k)));
		},
		[&](long k, auto gs) { dst [k] = smul(gs, src [k * 2] + src [k * 2 + 1]) + dst [k]; },
		g);
}

template <class VD, class VS, class G>
void mix_2i_2_b(float* dst_1, float* dst_2, const float* src, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) {
			const V4 v_0 = VS::load_f32(src + k * 2);
			const V4 v_1 = VS::load_f32(src + k * 2 + 4);
			const V4 x_1 = vmul(gv, evens(v_0, v_1));
			const V4 x_2 = vmul(gv, odds(v_0, v_1));
			VD::store_f32(dst_1 + k, add(x_1, VD::load_f32(dst_1 + k)));
			VD::store_f32(dst_2 + k, add(x_2, VD::load_f32(dst_2 + k)));
		},
		[&](long k, auto gs) {
			const float x_1 = smul(gs, src [k * 2    ]);
			const float x_2 = smul(gs, src [k * 2 + 1]);
			dst_1 [k] = x_1 + dst_1 [k];
			dst_2 [k] = x_2 + dst_2 [k];
		},
		g);
}

// The gain itself is the output here, so the source has to yield numbers. VUnity cannot be used,
// as its One tag is not convertible to a float.
template <class VD, class VS, class G>
void fill_b(float* data, long n, G& g)
{
	vloop(n,
		[&](long k, auto gv) { VD::store_f32(data + k, gv); },
		[&](long k, auto gs) { data [k] = gs; },
		g);
}

}  // namespace

// Put before a parenthesised buffer list to drop its parentheses. The lists travel through the
// macros in parentheses so that their commas do not split them into several macro arguments.
#define ZOLT_DSP_P ZOLT_DSP_MIXING_UNPAREN

// Declares a ramp named g, and expects nbr_spl and the two constant tables to be visible where it
// is used. A count of zero makes the step an infinity or a NaN, which is not read because vloop
// returns first.
#define ZOLT_DSP_SSE_RAMP(g, beg, end) \
	VRamp g((beg), (end), ((end) - (beg)) / float(nbr_spl), VRamp::RestStep_DIV, \
	        _mm_load_ps(_cst_0123), _mm_load_ps(_cst_4444))

// The volume forms of the operations of the family list, over their bodies name##_b.
#define ZOLT_DSP_SSE_GAIN_FORMS(name, bufs_p, bufs_a) \
	template <class VD, class VS> \
	void BasicMixingSse<VD, VS>::name##_v(ZOLT_DSP_P bufs_p, long nbr_spl, float vol) \
	{ \
		VCst g(vol); \
		name##_b<VD, VS>(ZOLT_DSP_P bufs_a, nbr_spl, g); \
	} \
	template <class VD, class VS> \
	void BasicMixingSse<VD, VS>::name##_vlr(ZOLT_DSP_P bufs_p, long nbr_spl, float vol_beg, float vol_end) \
	{ \
		ZOLT_DSP_SSE_RAMP(g, vol_beg, vol_end); \
		name##_b<VD, VS>(ZOLT_DSP_P bufs_a, nbr_spl, g); \
	} \
	template <class VD, class VS> \
	void BasicMixingSse<VD, VS>::name##_vlrauto(ZOLT_DSP_P bufs_p, long nbr_spl, float vol_beg, float vol_end) \
	{ \
		if (vol_beg == vol_end) { name##_v(ZOLT_DSP_P bufs_a, nbr_spl, vol_beg); } \
		else { name##_vlr(ZOLT_DSP_P bufs_a, nbr_spl, vol_beg, vol_end); } \
	}

// The kind letter of a family decides whether it has a form without a gain. G expands to nothing,
// leaving only the volume forms; P and C both generate a plain member that runs the body with
// VUnity.
#define ZOLT_DSP_SSE_PLAIN_G(name, bufs_p, bufs_a)
#define ZOLT_DSP_SSE_PLAIN_P(name, bufs_p, bufs_a) \
	template <class VD, class VS> \
	void BasicMixingSse<VD, VS>::name(ZOLT_DSP_P bufs_p, long nbr_spl) \
	{ \
		VUnity g; \
		name##_b<VD, VS>(ZOLT_DSP_P bufs_a, nbr_spl, g); \
	}
#define ZOLT_DSP_SSE_PLAIN_C ZOLT_DSP_SSE_PLAIN_P

// Adds to the plain form, if there is one, the members ending in _v, _vlr and _vlrauto. The last
// takes the constant path when both volumes compare equal; a NaN compares unequal and goes to the
// ramp.
#define ZOLT_DSP_SSE_FAMILY(name, kind, bufs_p, bufs_a) \
	ZOLT_DSP_SSE_PLAIN_##kind(name, bufs_p, bufs_a) \
	ZOLT_DSP_SSE_GAIN_FORMS(name, bufs_p, bufs_a)

// Each entry of the list becomes a set of member definitions. A new entry needs a body template
// called by its name plus _b, with the buffers in the listed order, followed by the count and the
// gain source.
ZOLT_DSP_MIXING_FAMILIES(ZOLT_DSP_SSE_FAMILY)

// Each buffer's gains as scale_1_vlrauto takes them: a constant where the ends compare equal.
template <class VD, class VS>
void BasicMixingSse<VD, VS>::scale_1_1_vlrauto(float* data_1, float* data_2, long nbr_spl, float vol_beg_1, float vol_end_1,
                                              float vol_beg_2, float vol_end_2)
{
	// Gain sources are chosen by type, so the choice for the second buffer is made inside a
	// generic lambda that accepts either type for the first. This covers all four combinations.
	// For example, volumes 0.5 to 0.5 and 0 to 1 run as a VCst beside a VRamp.
	auto second = [&](auto& g1) {
		if (vol_beg_2 == vol_end_2) {
			VCst g2(vol_beg_2);
			scale_1_1_b<VD, VS>(data_1, data_2, nbr_spl, g1, g2);
		} else {
			ZOLT_DSP_SSE_RAMP(g2, vol_beg_2, vol_end_2);
			scale_1_1_b<VD, VS>(data_1, data_2, nbr_spl, g1, g2);
		}
	};
	if (vol_beg_1 == vol_end_1) {
		VCst g1(vol_beg_1);
		second(g1);
	} else {
		ZOLT_DSP_SSE_RAMP(g1, vol_beg_1, vol_end_1);
		second(g1);
	}
}

// spread, cross-fade, matrix

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_spread_1_2_v(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_1, float vol_2)
{
	VCst g_1(vol_1);
	VCst g_2(vol_2);
	copy_spread_1_2_b<VD, VS>(dst_1, dst_2, src, nbr_spl, g_1, g_2);
}

// Expects the gain parameters under these exact names. The spread functions take both begin values
// and then both end values, whereas scale_1_1_vlrauto takes begin and end per buffer; as all are
// floats, the compiler would not notice a mix-up.
#define ZOLT_DSP_SSE_SPREAD_RAMPS \
	const V4 c_0123 = _mm_load_ps(_cst_0123); \
	const V4 c_4444 = _mm_load_ps(_cst_4444); \
	VRamp g_1(vol_beg_1, vol_end_1, (vol_end_1 - vol_beg_1) / float(nbr_spl), VRamp::RestStep_MUL, c_0123, c_4444); \
	VRamp g_2(vol_beg_2, vol_end_2, (vol_end_2 - vol_beg_2) / float(nbr_spl), VRamp::RestStep_MUL, c_0123, c_4444)

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_spread_1_2_vlr(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	// The body has one gain type for both outputs, so if only one gain moves, the other runs as a
	// ramp with step 0.
	ZOLT_DSP_SSE_SPREAD_RAMPS;
	copy_spread_1_2_b<VD, VS>(dst_1, dst_2, src, nbr_spl, g_1, g_2);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_spread_1_2_vlrauto(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	spread_auto(&copy_spread_1_2_v, &copy_spread_1_2_vlr, dst_1, dst_2, src, nbr_spl, vol_beg_1, vol_beg_2, vol_end_1, vol_end_2);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_xfade_2_1_v(float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf)
{
	VCst g(xf);
	copy_xfade_2_1_b<VD, VS>(dst, src_1, src_2, nbr_spl, g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_xfade_2_1_vlr(float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf_beg, float xf_end)
{
	ZOLT_DSP_SSE_RAMP(g, xf_beg, xf_end);
	copy_xfade_2_1_b<VD, VS>(dst, src_1, src_2, nbr_spl, g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_xfade_2_1_vlrauto(float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf_beg, float xf_end)
{
	// The comparison is exact: ends that differ by the smallest amount already take the ramp.
	if (xf_beg == xf_end)
	{
		copy_xfade_2_1_v(dst, src_1, src_2, nbr_spl, xf_beg);
	}
	else
	{
		copy_xfade_2_1_vlr(dst, src_1, src_2, nbr_spl, xf_beg, xf_end);
	}
}

// The matrix kernels: groups here, the rest frames by the scalar kernel of the same name (the
// ramps from the gains due at the first rest frame).

#define ZOLT_DSP_SSE_MAT(mix, fpu_v, fpu_vlr) \
	template <class VD, class VS> \
	void BasicMixingSse<VD, VS>::fpu_v(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl) \
	{ \
		VCst l2l(lvl._l2l); \
		VCst l2r(lvl._l2r); \
		VCst r2l(lvl._r2l); \
		VCst r2r(lvl._r2r); \
		const long k = mat_2_2_b<mix, VD, VS>(dst_1, dst_2, src_1, src_2, nbr_spl, l2l, l2r, r2l, r2r); \
		if (k < nbr_spl) \
		{ \
			BasicMixingFpu::fpu_v(dst_1 + k, dst_2 + k, src_1 + k, src_2 + k, nbr_spl - k, lvl); \
		} \
	} \
	template <class VD, class VS> \
	void BasicMixingSse<VD, VS>::fpu_vlr(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end) \
	{ \
		const V4 c_0123 = _mm_load_ps(_cst_0123); \
		const V4 c_4444 = _mm_load_ps(_cst_4444); \
		const float q = 1.0f / float(nbr_spl); \
		VRamp l2l(lvl_beg._l2l, lvl_end._l2l, (lvl_end._l2l - lvl_beg._l2l) * q, VRamp::RestStep_MUL, c_0123, c_4444); \
		VRamp l2r(lvl_beg._l2r, lvl_end._l2r, (lvl_end._l2r - lvl_beg._l2r) * q, VRamp::RestStep_MUL, c_0123, c_4444); \
		VRamp r2l(lvl_beg._r2l, lvl_end._r2l, (lvl_end._r2l - lvl_beg._r2l) * q, VRamp::RestStep_MUL, c_0123, c_4444); \
		VRamp r2r(lvl_beg._r2r, lvl_end._r2r, (lvl_end._r2r - lvl_beg._r2r) * q, VRamp::RestStep_MUL, c_0123, c_4444); \
		const long k = mat_2_2_b<mix, VD, VS>(dst_1, dst_2, src_1, src_2, nbr_spl, l2l, l2r, r2l, r2r); \
		if (k < nbr_spl) \
		{ \
			const bool after_groups = (k > 0); \
			const StereoLevel lvl_cur { \
				l2l.rest_start(after_groups), l2r.rest_start(after_groups), \
				r2l.rest_start(after_groups), r2r.rest_start(after_groups) \
			}; \
			BasicMixingFpu::fpu_vlr(dst_1 + k, dst_2 + k, src_1 + k, src_2 + k, nbr_spl - k, lvl_cur, lvl_end); \
		} \
	} \
	template <class VD, class VS> \
	void BasicMixingSse<VD, VS>::fpu_v##lrauto(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end) \
	{ \
		mat_auto(&fpu_v, &fpu_vlr, dst_1, dst_2, src_1, src_2, nbr_spl, lvl_beg, lvl_end); \
	}

// Generates the _v, _vlr and _vlrauto members, the last name being made by pasting lrauto onto the
// _v name. The ramp form reads rest_start() only after the groups have advanced the ramps. For a
// gain from 0 to 1 over 10 frames, the groups cover 8 and the scalar kernel gets 2 frames going
// from about 0.8 to 1. lvl_cur is filled by position, so its order must match the fields of
// StereoLevel.
ZOLT_DSP_SSE_MAT(false, copy_mat_2_2_v, copy_mat_2_2_vlr)

// copy, four channels

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_4_4i(float* dst, const float* src_1, const float* src_2, const float* src_3, const float* src_4, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			V4 r_0 = VS::load_f32(src_1 + k);
			V4 r_1 = VS::load_f32(src_2 + k);
			V4 r_2 = VS::load_f32(src_3 + k);
			V4 r_3 = VS::load_f32(src_4 + k);
			// Turns four channel vectors into four frames: r_0 becomes src_1[k], src_2[k],
			// src_3[k], src_4[k]. The macro overwrites its arguments, which is why they are not
			// const.
			_MM_TRANSPOSE4_PS(r_0, r_1, r_2, r_3);
			VD::store_f32(dst + k * 4,      r_0);
			VD::store_f32(dst + k * 4 + 4,  r_1);
			VD::store_f32(dst + k * 4 + 8,  r_2);
			VD::store_f32(dst + k * 4 + 12, r_3);
		},
		[&](long k, VUnity::One) {
			dst [k * 4    ] = src_1 [k];
			dst [k * 4 + 1] = src_2 [k];
			dst [k * 4 + 2] = src_3 [k];
			dst [k * 4 + 3] = src_4 [k];
		},
		g);
}

// The third and fourth value of each output frame are loaded and stored back unchanged.
template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_2_4i2(float* dst, const float* src_1, const float* src_2, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			const V4 x_1 = VS::load_f32(src_1 + k);
			const V4 x_2 = VS::load_f32(src_2 + k);
			const V4 lo = _mm_unpacklo_ps(x_1, x_2);
			const V4 hi = _mm_unpackhi_ps(x_1, x_2);
			float* d = dst + k * 4;
			// The two low lanes come from the new samples and the two high lanes from the old
			// output. For frame k + 1 the selector takes lanes 2 and 3 of lo instead. Since whole
			// frames are written back, a change made to the kept values by another thread during
			// the call could be lost; the rest frames do not touch them.
			VD::store_f32(d,      _mm_shuffle_ps(lo, VD::load_f32(d     ), _MM_SHUFFLE(3, 2, 1, 0)));
			VD::store_f32(d + 4,  _mm_shuffle_ps(lo, VD::load_f32(d + 4 ), _MM_SHUFFLE(3, 2, 3, 2)));
			VD::store_f32(d + 8,  _mm_shuffle_ps(hi, VD::load_f32(d + 8 ), _MM_SHUFFLE(3, 2, 1, 0)));
			VD::store_f32(d + 12, _mm_shuffle_ps(hi, VD::load_f32(d + 12), _MM_SHUFFLE(3, 2, 3, 2)));
		},
		[&](long k, VUnity::One) {
			dst [k * 4    ] = src_1 [k];
			dst [k * 4 + 1] = src_2 [k];
		},
		g);
}

// In the groups: (src[4k] + src[4k+1]) + (src[4k+2] + src[4k+3]).
template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_4i_1(float* dst, const float* src, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			V4 c_0 = VS::load_f32(src + k * 4);
			V4 c_1 = VS::load_f32(src + k * 4 + 4);
			V4 c_2 = VS::load_f32(src + k * 4 + 8);
			V4 c_3 = VS::load_f32(src + k * 4 + 12);
			_MM_TRANSPOSE4_PS(c_0, c_1, c_2, c_3);
			VD::store_f32(dst + k, add(add(c_0, c_1), add(c_2, c_3)));
		},
		[&](long k, VUnity::One) {
			// Here the channels are added from left to right, while the groups add two pair sums,
			// so rounding may differ between the two paths.
			dst [k] = ((src [k * 4] + src [k * 4 + 1]) + src [k * 4 + 2]) + src [k * 4 + 3];
		},
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_4i_4(float* dst_1, float* dst_2, float* dst_3, float* dst_4, const float* src, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			V4 c_0 = VS::load_f32(src + k * 4);
			V4 c_1 = VS::load_f32(src + k * 4 + 4);
			V4 c_2 = VS::load_f32(src + k * 4 + 8);
			V4 c_3 = VS::load_f32(src + k * 4 + 12);
			// After the transposition each vector holds one channel over four frames, ready to be
			// stored to its own output.
			_MM_TRANSPOSE4_PS(c_0, c_1, c_2, c_3);
			VD::store_f32(dst_1 + k, c_0);
			VD::store_f32(dst_2 + k, c_1);
			VD::store_f32(dst_3 + k, c_2);
			VD::store_f32(dst_4 + k, c_3);
		},
		[&](long k, VUnity::One) {
			dst_1 [k] = src [k * 4    ];
			dst_2 [k] = src [k * 4 + 1];
			dst_3 [k] = src [k * 4 + 2];
			dst_4 [k] = src [k * 4 + 3];
		},
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::copy_4i2_2(float* dst_1, float* dst_2, const float* src, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			// Interleaving two frames gives channel 0 of both in the low half and channel 1 of
			// both in the high half; the third and fourth channels are read but dropped.
			const V4 t_0 = _mm_unpacklo_ps(VS::load_f32(src + k * 4    ), VS::load_f32(src + k * 4 + 4 ));
			const V4 t_1 = _mm_unpacklo_ps(VS::load_f32(src + k * 4 + 8), VS::load_f32(src + k * 4 + 12));
			VD::store_f32(dst_1 + k, _mm_movelh_ps(t_0, t_1));
			// _mm_movehl_ps puts the high half of its second operand first, hence the swapped
			// arguments: t_0 holds frames k and k + 1, which must precede those of t_1.
			VD::store_f32(dst_2 + k, _mm_movehl_ps(t_1, t_0));
		},
		[&](long k, VUnity::One) {
			dst_1 [k] = src [k * 4    ];
			dst_2 [k] = src [k * 4 + 1];
		},
		g);
}

// mix

template <class VD, class VS>
void BasicMixingSse<VD, VS>::mix_spread_1_2_v(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_1, float vol_2)
{
	VCst g_1(vol_1);
	VCst g_2(vol_2);
	mix_spread_1_2_b<VD, VS>(dst_1, dst_2, src, nbr_spl, g_1, g_2);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::mix_spread_1_2_vlr(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	ZOLT_DSP_SSE_SPREAD_RAMPS;
	mix_spread_1_2_b<VD, VS>(dst_1, dst_2, src, nbr_spl, g_1, g_2);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::mix_spread_1_2_vlrauto(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	spread_auto(&mix_spread_1_2_v, &mix_spread_1_2_vlr, dst_1, dst_2, src, nbr_spl, vol_beg_1, vol_beg_2, vol_end_1, vol_end_2);
}

// Same generation as for the copying matrix, but with accumulation onto the outputs, in the groups
// and through the scalar kernel of the same name.
ZOLT_DSP_SSE_MAT(true, mix_mat_2_2_v, mix_mat_2_2_vlr)

// multiplication

template <class VD, class VS>
void BasicMixingSse<VD, VS>::mult_1_1(float* dst, const float* src_1, const float* src_2, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			VD::store_f32(dst + k, mul(VS::load_f32(src_1 + k), VS::load_f32(src_2 + k)));
		},
		[&](long k, VUnity::One) { dst [k] = src_1 [k] * src_2 [k]; },
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::mult_ip_1_1(float* data, const float* src, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			VD::store_f32(data + k, mul(VS::load_f32(src + k), VD::load_f32(data + k)));
		},
		[&](long k, VUnity::One) { data [k] = src [k] * data [k]; },
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::mult_ip_1_2(float* data_1, float* data_2, const float* src, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			// Loaded once, ahead of both stores, so src may coincide with data_1 without changing
			// the factor applied to data_2.
			const V4 x = VS::load_f32(src + k);
			VD::store_f32(data_1 + k, mul(x, VD::load_f32(data_1 + k)));
			VD::store_f32(data_2 + k, mul(x, VD::load_f32(data_2 + k)));
		},
		[&](long k, VUnity::One) {
			const float x = src [k];
			data_1 [k] = x * data_1 [k];
			data_2 [k] = x * data_2 [k];
		},
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::mult_ip_2_2(float* data_1, float* data_2, const float* src_1, const float* src_2, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			// The first product is stored before src_2 is read, so src_2 must not be the same
			// buffer as data_1; otherwise the second product would use the new value.
			VD::store_f32(data_1 + k, mul(VS::load_f32(src_1 + k), VD::load_f32(data_1 + k)));
			VD::store_f32(data_2 + k, mul(VS::load_f32(src_2 + k), VD::load_f32(data_2 + k)));
		},
		[&](long k, VUnity::One) {
			data_1 [k] = src_1 [k] * data_1 [k];
			data_2 [k] = src_2 [k] * data_2 [k];
		},
		g);
}

// clearing and filling

template <class VD, class VS>
void BasicMixingSse<VD, VS>::clear(float* data, long nbr_spl)
{
	fill(data, nbr_spl, 0.0f);
}

// Blocks of 16 values, then the rest one by one.
template <class VD, class VS>
void BasicMixingSse<VD, VS>::fill(float* data, long nbr_spl, float val)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	const V4 v = _mm_set1_ps(val);
	// Rounds down to a multiple of 16: for 21 values one block is written, then 5 single values.
	// Up to 15 values may be left, as there is no intermediate step of four.
	const long end_blk = nbr_spl & ~15L;
	long k = 0;
	for ( ; k < end_blk; k += 16)
	{
		VD::store_f32(data + k,      v);
		VD::store_f32(data + k + 4,  v);
		VD::store_f32(data + k + 8,  v);
		VD::store_f32(data + k + 12, v);
	}
	for ( ; k < nbr_spl; ++k)
	{
		data [k] = val;
	}
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::fill_lr(float* data, long nbr_spl, float val_beg, float val_end)
{
	// The last value written is one step short of val_end: 4 values from 0 to 1 give 0, 0.25, 0.5,
	// 0.75.
	ZOLT_DSP_SSE_RAMP(g, val_beg, val_end);
	fill_b<VD, VS>(data, nbr_spl, g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::fill_lrauto(float* data, long nbr_spl, float val_beg, float val_end)
{
	if (val_beg == val_end)
	{
		fill(data, nbr_spl, val_beg);
	}
	else
	{
		fill_lr(data, nbr_spl, val_beg, val_end);
	}
}

// constant arithmetic

template <class VD, class VS>
void BasicMixingSse<VD, VS>::add_cst_1_1(float* data, long nbr_spl, float val)
{
	const V4 v = _mm_set1_ps(val);
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) { VD::store_f32(data + k, add(v, VD::load_f32(data + k))); },
		[&](long k, VUnity::One) { data [k] = val + data [k]; },
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::add_cst_1_2(float* data_1, float* data_2, long nbr_spl, float val)
{
	const V4 v = _mm_set1_ps(val);
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			VD::store_f32(data_1 + k, add(v, VD::load_f32(data_1 + k)));
			VD::store_f32(data_2 + k, add(v, VD::load_f32(data_2 + k)));
		},
		[&](long k, VUnity::One) {
			data_1 [k] = val + data_1 [k];
			data_2 [k] = val + data_2 [k];
		},
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::linop_cst_1_1(float* dst, const float* src, long nbr_spl, float mul_val, float add_val)
{
	const V4 m = _mm_set1_ps(mul_val);
	const V4 a = _mm_set1_ps(add_val);
	VUnity g;
	// The product is formed first and the offset added after, so add_val is not scaled: 2 with
	// mul_val 3 and add_val 1 gives 7.
	vloop(nbr_spl,
		[&](long k, VUnity::One) { VD::store_f32(dst + k, add(mul(VS::load_f32(src + k), m), a)); },
		[&](long k, VUnity::One) { dst [k] = src [k] * mul_val + add_val; },
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::linop_cst_ip_1(float* data, long nbr_spl, float mul_val, float add_val)
{
	const V4 m = _mm_set1_ps(mul_val);
	const V4 a = _mm_set1_ps(add_val);
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) { VD::store_f32(data + k, add(mul(VD::load_f32(data + k), m), a)); },
		[&](long k, VUnity::One) { data [k] = data [k] * mul_val + add_val; },
		g);
}

template <class VD, class VS>
void BasicMixingSse<VD, VS>::add_sub_ip_2_2(float* data_1, float* data_2, long nbr_spl)
{
	VUnity g;
	vloop(nbr_spl,
		[&](long k, VUnity::One) {
			// Both outputs depend on both old values, so a and b are taken before the first store.
			// With a = 3 and b = 1, data_1 becomes 4 and data_2 becomes 2; there is no halving, so
			// a second pass gives 6 and 2, twice the input.
			const V4 a = VD::load_f32(data_1 + k);
			const V4 b = VD::load_f32(data_2 + k);
			VD::store_f32(data_1 + k, add(a, b));
			VD::store_f32(data_2 + k, sub(a, b));
		},
		[&](long k, VUnity::One) {
			const float a = data_1 [k];
			const float b = data_2 [k];
			data_1 [k] = a + b;
			data_2 [k] = a - b;
		},
		g);
}

// The member templates are defined in this source file, so other translation units can link only
// against what is instantiated here. Using another pair of access classes requires a further
// instantiation.
template class BasicMixingSse<archi::Vect128MemOpAlign, archi::Vect128MemOpAlign>;

}  // namespace dsp
}  // namespace zolt
