/*
 * Implements the scalar block-mixing kernels as three layers. A public function picks a gain
 * sequence (Unity, Cst or Ramp) and passes it by value to a body template whose name ends in _g;
 * the body hands a per-frame lambda to for_frames, which drives the loop. One body therefore
 * serves the plain, constant and ramped forms of an operation. Definitions for the regular
 * families come from a macro expanded over a list, while the others are written out by hand. No
 * state outlives a call, but a sequence may advance on each next(), so bodies must draw one gain
 * per frame, in ascending frame order.
 */
#include "zolt/dsp/BasicMixingFpu.h"

#include "zolt/dsp/BasicMixingAuto.h"
#include "zolt/dsp/BasicMixingFamilies.h"

#include <cstring>

namespace zolt
{
namespace dsp
{

namespace
{

// Runs f(k) for every frame: the frames left over from groups of four first, then the groups.
template <class F>
inline void for_frames(long nbr_spl, F&& f)
{
	// The early exit has to come before the mask: in two's complement -1 & 3 is 3, so a negative
	// count would otherwise run three frames.
	if (nbr_spl <= 0)
	{
		return;
	}
	// With nbr_spl = 10, rest is 2: frames 0 and 1 run singly, then the groups 2-5 and 6-9.
	const long rest = nbr_spl & 3;
	long k = 0;
	for ( ; k < rest; ++k)
	{
		f(k);
	}
	// The frames still to run are a multiple of four here, so k + 3 stays below nbr_spl. Calls
	// stay in ascending order, which a Ramp depends on because it accumulates its gain.
	for ( ; k < nbr_spl; k += 4)
	{
		f(k);
		f(k + 1);
		f(k + 2);
		f(k + 3);
	}
}

// Gain sequences: next() gives the gain of the coming frame. Unity multiplies by nothing.
class Unity
{
public:
	// An empty type in place of a gain, so that overload resolution on mul() drops the
	// multiplication at compile time.
	class One {};
	One next() { return One(); }
};

// Returns x itself, so the plain forms pass sample values on without rounding.
inline float mul(Unity::One, float x) { return x; }
inline float mul(float g, float x) { return g * x; }

// The same gain for every frame; next() changes nothing, so it can be const, unlike that of Ramp.
class Cst
{
public:
	explicit Cst(float v) : _v(v) {}
	float next() const { return _v; }
private:
	float _v;
};

// A linear gain that carries its position in _g. Copies advance independently, so each use needs
// its own Ramp, started at the first frame.
class Ramp
{
public:
	Ramp(float beg, float step) : _g(beg), _step(step) {}

	// step = (end - beg) / nbr_spl
	static Ramp by_div(float beg, float end, long nbr_spl)
	{
		// For 0 to 1 over 4 frames the step is 0.25 and the gains are 0, 0.25, 0.5 and 0.75. With
		// a count of 0 the quotient is not usable, but for_frames then returns before any gain is
		// drawn.
		return Ramp(beg, (end - beg) / float(nbr_spl));
	}

	// step = (end - beg) * (1 / nbr_spl)
	static Ramp by_mul(float beg, float end, long nbr_spl)
	{
		// Rounds twice, once for the reciprocal and once for the product, so the step may differ
		// in its last bits from that of by_div. Exchanging the two factories can change the output
		// samples slightly.
		return Ramp(beg, (end - beg) * (1.0f / float(nbr_spl)));
	}

	float next()
	{
		// The old value is returned and the step applied afterwards, so the first frame gets
		// exactly the starting gain.
		const float g = _g;
		_g += _step;
		return g;
	}

private:
	float _g;
	float _step;
};

// Operation bodies over a gain sequence.

template <class G> void scale_1_g(float* data, long n, G g)
{
	// g is the body's own copy, captured by reference so that its progress carries over from one
	// frame to the next.
	for_frames(n, [&](long k) { data [k] = mul(g.next(), data [k]); });
}

template <class G> void scale_2_g(float* data_1, float* data_2, long n, G g)
{
	for_frames(n, [&](long k) {
		// Drawn once and used for both channels. A second next() in the same frame would give the
		// channels different gains and make a ramp run at twice its slope.
		const auto gk = g.next();
		data_1 [k] = mul(gk, data_1 [k]);
		data_2 [k] = mul(gk, data_2 [k]);
	});
}

template <class G> void copy_1_1_g(float* dst, const float* src, long n, G g)
{
	for_frames(n, [&](long k) { dst [k] = mul(g.next(), src [k]); });
}

template <class G> void copy_1_2_g(float* dst_1, float* dst_2, const float* src, long n, G g)
{
	for_frames(n, [&](long k) {
		// The product is kept in a local, so the second output is still right when dst_1 is the
		// same buffer as src.
		const float x = mul(g.next(), src [k]);
		dst_1 [k] = x;
		dst_2 [k] = x;
	});
}

template <class G> void copy_2_1_g(float* dst, const float* src_1, const float* src_2, long n, G g)
{
	// The inputs are summed without averaging, then scaled: 0.75 and 0.5 at gain 1 give 1.25.
	// Nothing clips the result.
	for_frames(n, [&](long k) { dst [k] = mul(g.next(), src_1 [k] + src_2 [k]); });
}

template <class G> void copy_2_2_g(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long n, G g)
{
	for_frames(n, [&](long k) {
		const auto gk = g.next();
		// Both inputs are read before either output is written, so an output may share its buffer
		// with the other channel's input without spoiling this frame.
		const float x_1 = mul(gk, src_1 [k]);
		const float x_2 = mul(gk, src_2 [k]);
		dst_1 [k] = x_1;
		dst_2 [k] = x_2;
	});
}

// Takes one sequence per output. Each is advanced once per frame, so the two gains can move at
// different slopes.
template <class G> void copy_spread_1_2_g(float* dst_1, float* dst_2, const float* src, long n, G g_1, G g_2)
{
	for_frames(n, [&](long k) {
		const float x = src [k];
		dst_1 [k] = mul(g_1.next(), x);
		dst_2 [k] = mul(g_2.next(), x);
	});
}

template <class G> void copy_xfade_2_1_g(float* dst, const float* src_1, const float* src_2, long n, G g)
{
	for_frames(n, [&](long k) {
		// The blend is x_1 + g * (x_2 - x_1): gain 0 yields src_1 and gain 1 yields src_2, up to
		// rounding. With 2 and 6 at gain 0.25 the result is 3. The factor is not limited to 0..1,
		// so values outside it extrapolate.
		const float x_1 = src_1 [k];
		dst [k] = x_1 + mul(g.next(), src_2 [k] - x_1);
	});
}

// MIX is a compile-time choice between overwriting the outputs and adding to them. The products
// use the * operator directly instead of mul(), so G must deliver float gains; Unity does not fit
// here.
template <bool MIX, class G>
void mat_2_2_g(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long n, G l2l, G l2r, G r2l, G r2r)
{
	for_frames(n, [&](long k) {
		const float x_1 = src_1 [k];
		const float x_2 = src_2 [k];
		// The first half of each gain name is the source and the second half the destination, so
		// y_1 takes l2l and r2l. With inputs 2 and 4, l2l = 1 and r2l = 0.5, y_1 is 4. Both sums
		// are finished before a store, which keeps in-place use correct.
		float y_1 = x_1 * l2l.next() + x_2 * r2l.next();
		float y_2 = x_1 * l2r.next() + x_2 * r2r.next();
		// Only the mixing variant reads the outputs, so the copying one accepts buffers with no
		// initial content.
		if (MIX)
		{
			y_1 += dst_1 [k];
			y_2 += dst_2 [k];
		}
		dst_1 [k] = y_1;
		dst_2 [k] = y_2;
	});
}

template <class G> void copy_1_2i_g(float* dst, const float* src, long n, G g)
{
	// dst must hold 2 * n floats and must not be src: frame 1 writes indices 2 and 3, and frame 2
	// would then read its input from index 2.
	for_frames(n, [&](long k) {
		const float x = mul(g.next(), src [k]);
		dst [k * 2    ] = x;
		dst [k * 2 + 1] = x;
	});
}

template <class G> void copy_2_2i_g(float* dst, const float* src_1, const float* src_2, long n, G g)
{
	for_frames(n, [&](long k) {
		const auto gk = g.next();
		// Channel 1 goes to the even indices and channel 2 to the odd ones, both with the same
		// gain.
		dst [k * 2    ] = mul(gk, src_1 [k]);
		dst [k * 2 + 1] = mul(gk, src_2 [k]);
	});
}

template <class G> void copy_2i_1_g(float* dst, const float* src, long n, G g)
{
	// Adds the two values of each frame before scaling, so the interleaved values 1, 2, 3, 4 at
	// gain 1 become 3 and 7.
	for_frames(n, [&](long k) { dst [k] = mul(g.next(), src [k * 2] + src [k * 2 + 1]); });
}

template <class G> void copy_2i_2_g(float* dst_1, float* dst_2, const float* src, long n, G g)
{
	for_frames(n, [&](long k) {
		const auto gk = g.next();
		// src is read at 2k and 2k + 1, so it must hold 2 * n floats, while each output holds n.
		const float x_1 = mul(gk, src [k * 2    ]);
		const float x_2 = mul(gk, src [k * 2 + 1]);
		dst_1 [k] = x_1;
		dst_2 [k] = x_2;
	});
}

template <class G> void mix_1_1_g(float* dst, const float* src, long n, G g)
{
	// With Unity this is a bare addition; the gain applies to the new signal only, never to what
	// dst already holds.
	for_frames(n, [&](long k) { dst [k] = mul(g.next(), src [k]) + dst [k]; });
}

template <class G> void mix_1_2_g(float* dst_1, float* dst_2, const float* src, long n, G g)
{
	for_frames(n, [&](long k) {
		const float x = mul(g.next(), src [k]);
		dst_1 [k] = x + dst_1 [k];
		dst_2 [k] = x + dst_2 [k];
	});
}

template <class G> void mix_2_1_g(float* dst, const float* src_1, const float* src_2, long n, G g)
{
	// The gain scales the sum of both inputs, and the old output is added after that.
	for_frames(n, [&](long k) { dst [k] = mul(g.next(), src_1 [k] + src_2 [k]) + dst [k]; });
}

template <class G> void mix_2_2_g(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long n, G g)
{
	for_frames(n, [&](long k) {
		const auto gk = g.next();
		const float x_1 = mul(gk, src_1 [k]);
		const float x_2 = mul(gk, src_2 [k]);
		dst_1 [k] = x_1 + dst_1 [k];
		dst_2 [k] = x_2 + dst_2 [k];
	});
}

template <class G> void mix_spread_1_2_g(float* dst_1, float* dst_2, const float* src, long n, G g_1, G g_2)
{
	for_frames(n, [&](long k) {
		const float x = src [k];
		// Each output has its own gain sequence, while the input sample is read once, before the
		// first store.
		dst_1 [k] = mul(g_1.next(), x) + dst_1 [k];
		dst_2 [k] = mul(g_2.next(), x) + dst_2 [k];
	});
}

template <class G> void mix_1_2i_g(float* dst, const float* src, long n, G g)
{
	for_frames(n, [&](long k) {
		const float x = mul(g.next(), src [k]);
		// The same scaled sample is added to both values of the output frame, whose two old values
		// stay independent of each other.
		dst [k * 2    ] = x + dst [k * 2    ];
		dst [k * 2 + 1] = x + dst [k * 2 + 1];
	});
}

template <class G> void mix_2_2i_g(float* dst, const float* src_1, const float* src_2, long n, G g)
{
	for_frames(n, [&](long k) {
		const auto gk = g.next();
		dst [k * 2    ] = mul(gk, src_1 [k]) + dst [k * 2    ];
		dst [k * 2 + 1] = mul(gk, src_2 [k]) + dst [k * 2 + 1];
	});
}

template <class G> void mix_2i_1_g(float* dst, const float* src, long n, G g)
{
	for_frames(n, [&](long k) { dst [k] = mul(g.next(), src [k * 2] + src [k * 2 + 1]) + dst [k]; });
}

template <class G> void mix_2i_2_g(float* dst_1, float* dst_2, const float* src, long n, G g)
{
	for_frames(n, [&](long k) {
		const auto gk = g.next();
		// Both scaled inputs are taken before the outputs are updated, following the order used by
		// the copying counterpart.
		const float x_1 = mul(gk, src [k * 2    ]);
		const float x_2 = mul(gk, src [k * 2 + 1]);
		dst_1 [k] = x_1 + dst_1 [k];
		dst_2 [k] = x_2 + dst_2 [k];
	});
}

// Stores the gains themselves as samples, so G has to yield float: Cst gives a flat block and Ramp
// a line.
template <class G> void fill_g(float* data, long n, G g)
{
	for_frames(n, [&](long k) { data [k] = g.next(); });
}

inline void copy_block(float* dst, const float* src, long n)
{
	// A negative n must not reach the size_t conversion, where it would become a huge length.
	// Equal pointers need no work and are skipped, since memcpy requires separate regions; partly
	// overlapping blocks are not handled.
	if (n > 0 && dst != src)
	{
		memcpy(dst, src, sizeof(*dst) * size_t(n));
	}
}

}  // namespace

// The volume forms of the operations of the family list, over their bodies name##_g.
#define ZOLT_DSP_P ZOLT_DSP_MIXING_UNPAREN

// Defines the three volume forms of one family. bufs_p is the parenthesised buffer parameter list
// and bufs_a the matching arguments; the parentheses let each travel as a single macro argument
// and ZOLT_DSP_P strips them. The automatic form tests for exact equality, so ends that differ by
// one bit, or a NaN, take the ramp.
#define ZOLT_DSP_FPU_GAIN_FORMS(name, bufs_p, bufs_a) \
	void BasicMixingFpu::name##_v(ZOLT_DSP_P bufs_p, long nbr_spl, float vol) \
	{ \
		name##_g(ZOLT_DSP_P bufs_a, nbr_spl, Cst(vol)); \
	} \
	void BasicMixingFpu::name##_vlr(ZOLT_DSP_P bufs_p, long nbr_spl, float vol_beg, float vol_end) \
	{ \
		name##_g(ZOLT_DSP_P bufs_a, nbr_spl, Ramp::by_div(vol_beg, vol_end, nbr_spl)); \
	} \
	void BasicMixingFpu::name##_vlrauto(ZOLT_DSP_P bufs_p, long nbr_spl, float vol_beg, float vol_end) \
	{ \
		if (vol_beg == vol_end) { name##_v(ZOLT_DSP_P bufs_a, nbr_spl, vol_beg); } \
		else { name##_vlr(ZOLT_DSP_P bufs_a, nbr_spl, vol_beg, vol_end); } \
	}

// Expands to nothing: a family of this kind gets its volume forms only.
#define ZOLT_DSP_FPU_PLAIN_G(name, bufs_p, bufs_a)
#define ZOLT_DSP_FPU_PLAIN_C(name, bufs_p, bufs_a)  // block copies, below
// Passes Unity to the same body as the volume forms, so a change to a body affects all of them.
#define ZOLT_DSP_FPU_PLAIN_P(name, bufs_p, bufs_a) \
	void BasicMixingFpu::name(ZOLT_DSP_P bufs_p, long nbr_spl) \
	{ \
		name##_g(ZOLT_DSP_P bufs_a, nbr_spl, Unity()); \
	}

// kind is pasted onto the macro name, so it must be one of the letters G, C or P with a matching
// definition above.
#define ZOLT_DSP_FPU_FAMILY(name, kind, bufs_p, bufs_a) \
	ZOLT_DSP_FPU_PLAIN_##kind(name, bufs_p, bufs_a) \
	ZOLT_DSP_FPU_GAIN_FORMS(name, bufs_p, bufs_a)

// One expansion per list entry. Each family needs a template called name##_g above this line,
// taking its buffers in the order of bufs_a.
ZOLT_DSP_MIXING_FAMILIES(ZOLT_DSP_FPU_FAMILY)

// plain copies of whole buffers

void BasicMixingFpu::copy_1_1(float* dst, const float* src, long nbr_spl)
{
	copy_block(dst, src, nbr_spl);
}

void BasicMixingFpu::copy_1_2(float* dst_1, float* dst_2, const float* src, long nbr_spl)
{
	// src is only read, so the second copy still finds its data intact when dst_1 is src and this
	// one is skipped.
	copy_block(dst_1, src, nbr_spl);
	copy_block(dst_2, src, nbr_spl);
}

void BasicMixingFpu::copy_2_2(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl)
{
	// The first block is written completely before src_2 is read, so dst_1 must not overlap src_2.
	// The volume forms differ, as they work frame by frame.
	copy_block(dst_1, src_1, nbr_spl);
	copy_block(dst_2, src_2, nbr_spl);
}

// spread, cross-fade, matrix

void BasicMixingFpu::copy_spread_1_2_v(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_1, float vol_2)
{
	copy_spread_1_2_g(dst_1, dst_2, src, nbr_spl, Cst(vol_1), Cst(vol_2));
}

void BasicMixingFpu::copy_spread_1_2_vlr(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	// The parameters list both starting gains first and then both final ones, so each ramp pairs
	// the first with the third or the second with the fourth.
	copy_spread_1_2_g(dst_1, dst_2, src, nbr_spl,
		Ramp::by_mul(vol_beg_1, vol_end_1, nbr_spl), Ramp::by_mul(vol_beg_2, vol_end_2, nbr_spl));
}

void BasicMixingFpu::copy_spread_1_2_vlrauto(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	// Hands over the constant and ramped kernels of this same operation; the pair has to match, or
	// the result would depend on which one runs.
	spread_auto(&copy_spread_1_2_v, &copy_spread_1_2_vlr, dst_1, dst_2, src, nbr_spl, vol_beg_1, vol_beg_2, vol_end_1, vol_end_2);
}

void BasicMixingFpu::copy_xfade_2_1_v(float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf)
{
	copy_xfade_2_1_g(dst, src_1, src_2, nbr_spl, Cst(xf));
}

void BasicMixingFpu::copy_xfade_2_1_vlr(float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf_beg, float xf_end)
{
	// The blend factor itself is ramped, from xf_beg to one step short of xf_end.
	copy_xfade_2_1_g(dst, src_1, src_2, nbr_spl, Ramp::by_div(xf_beg, xf_end, nbr_spl));
}

void BasicMixingFpu::copy_xfade_2_1_vlrauto(float* dst, const float* src_1, const float* src_2, long nbr_spl, float xf_beg, float xf_end)
{
	// Equal ends would give a step of zero, so the constant kernel delivers the same blend without
	// the accumulation.
	if (xf_beg == xf_end)
	{
		copy_xfade_2_1_v(dst, src_1, src_2, nbr_spl, xf_beg);
	}
	else
	{
		copy_xfade_2_1_vlr(dst, src_1, src_2, nbr_spl, xf_beg, xf_end);
	}
}

void BasicMixingFpu::copy_mat_2_2_v(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl)
{
	// The false argument selects overwriting. All four gains have the same type, so a swapped pair
	// would compile and silently cross the channels.
	mat_2_2_g<false>(dst_1, dst_2, src_1, src_2, nbr_spl,
		Cst(lvl._l2l), Cst(lvl._l2r), Cst(lvl._r2l), Cst(lvl._r2r));
}

void BasicMixingFpu::copy_mat_2_2_vlr(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	// Each of the four gains runs on its own ramp, so the matrix moves linearly from lvl_beg
	// towards lvl_end.
	mat_2_2_g<false>(dst_1, dst_2, src_1, src_2, nbr_spl,
		Ramp::by_mul(lvl_beg._l2l, lvl_end._l2l, nbr_spl),
		Ramp::by_mul(lvl_beg._l2r, lvl_end._l2r, nbr_spl),
		Ramp::by_mul(lvl_beg._r2l, lvl_end._r2l, nbr_spl),
		Ramp::by_mul(lvl_beg._r2r, lvl_end._r2r, nbr_spl));
}

void BasicMixingFpu::copy_mat_2_2_vlrauto(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	mat_auto(&copy_mat_2_2_v, &copy_mat_2_2_vlr, dst_1, dst_2, src_1, src_2, nbr_spl, lvl_beg, lvl_end);
}

// copy, four channels and strided

void BasicMixingFpu::copy_4_4i(float* dst, const float* src_1, const float* src_2, const float* src_3, const float* src_4, long nbr_spl)
{
	// dst needs 4 * nbr_spl floats; frame 1 fills indices 4 to 7.
	for_frames(nbr_spl, [&](long k) {
		dst [k * 4    ] = src_1 [k];
		dst [k * 4 + 1] = src_2 [k];
		dst [k * 4 + 2] = src_3 [k];
		dst [k * 4 + 3] = src_4 [k];
	});
}

void BasicMixingFpu::copy_2_4i2(float* dst, const float* src_1, const float* src_2, long nbr_spl)
{
	// Frames are four values wide but only the first two are written. The other two keep their
	// content, so another call with dst advanced by 2 can fill them.
	for_frames(nbr_spl, [&](long k) {
		dst [k * 4    ] = src_1 [k];
		dst [k * 4 + 1] = src_2 [k];
	});
}

void BasicMixingFpu::copy_1_ni1(float* dst, const float* src, long nbr_spl, int nbr_chn)
{
	// Writes one value per frame and leaves the other channels alone. With nbr_chn = 6 the targets
	// are 0, 6 and 12; a caller reaches another channel by offsetting dst.
	for_frames(nbr_spl, [&](long k) { dst [k * nbr_chn] = src [k]; });
}

void BasicMixingFpu::copy_4i_1(float* dst, const float* src, long nbr_spl)
{
	for_frames(nbr_spl, [&](long k) {
		// The parentheses fix the order of the additions. Float addition is not associative, so
		// regrouping could change the last bits.
		dst [k] = ((src [k * 4] + src [k * 4 + 1]) + src [k * 4 + 2]) + src [k * 4 + 3];
	});
}

void BasicMixingFpu::copy_4i_4(float* dst_1, float* dst_2, float* dst_3, float* dst_4, const float* src, long nbr_spl)
{
	for_frames(nbr_spl, [&](long k) {
		dst_1 [k] = src [k * 4    ];
		dst_2 [k] = src [k * 4 + 1];
		dst_3 [k] = src [k * 4 + 2];
		dst_4 [k] = src [k * 4 + 3];
	});
}

void BasicMixingFpu::copy_4i2_2(float* dst_1, float* dst_2, const float* src, long nbr_spl)
{
	// Reads the first two values of each four-value frame and skips the rest.
	for_frames(nbr_spl, [&](long k) {
		dst_1 [k] = src [k * 4    ];
		dst_2 [k] = src [k * 4 + 1];
	});
}

void BasicMixingFpu::copy_ni1_1(float* dst, const float* src, long nbr_spl, int nbr_chn)
{
	// Picks the first channel of each frame; offsetting src selects another one.
	for_frames(nbr_spl, [&](long k) { dst [k] = src [k * nbr_chn]; });
}

void BasicMixingFpu::copy_nip_mip(float* dst, const float* src, long nbr_spl, int nbr_chn_dst, int nbr_chn_src, int nbr_chn_cpy)
{
	// Copies the leading nbr_chn_cpy channels between frames of different widths. With widths 4
	// (dst) and 6 (src) and 2 to copy, frame 1 moves indices 6 and 7 to 4 and 5. nbr_chn_cpy must
	// not exceed either width, or neighbouring frames would run into each other; destination
	// channels beyond it stay unchanged.
	for_frames(nbr_spl, [&](long k) {
		for (int c = 0; c < nbr_chn_cpy; ++c)
		{
			dst [k * nbr_chn_dst + c] = src [k * nbr_chn_src + c];
		}
	});
}

// mix

void BasicMixingFpu::mix_spread_1_2_v(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_1, float vol_2)
{
	mix_spread_1_2_g(dst_1, dst_2, src, nbr_spl, Cst(vol_1), Cst(vol_2));
}

void BasicMixingFpu::mix_spread_1_2_vlr(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	// Both ramps use the reciprocal step, as in the copying version, so the two apply identical
	// gains.
	mix_spread_1_2_g(dst_1, dst_2, src, nbr_spl,
		Ramp::by_mul(vol_beg_1, vol_end_1, nbr_spl), Ramp::by_mul(vol_beg_2, vol_end_2, nbr_spl));
}

void BasicMixingFpu::mix_spread_1_2_vlrauto(float* dst_1, float* dst_2, const float* src, long nbr_spl, float vol_beg_1, float vol_beg_2, float vol_end_1, float vol_end_2)
{
	spread_auto(&mix_spread_1_2_v, &mix_spread_1_2_vlr, dst_1, dst_2, src, nbr_spl, vol_beg_1, vol_beg_2, vol_end_1, vol_end_2);
}

void BasicMixingFpu::mix_mat_2_2_v(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl)
{
	// The true argument adds the matrix result to the outputs, which must therefore hold valid
	// samples beforehand.
	mat_2_2_g<true>(dst_1, dst_2, src_1, src_2, nbr_spl,
		Cst(lvl._l2l), Cst(lvl._l2r), Cst(lvl._r2l), Cst(lvl._r2r));
}

void BasicMixingFpu::mix_mat_2_2_vlr(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	mat_2_2_g<true>(dst_1, dst_2, src_1, src_2, nbr_spl,
		Ramp::by_mul(lvl_beg._l2l, lvl_end._l2l, nbr_spl),
		Ramp::by_mul(lvl_beg._l2r, lvl_end._l2r, nbr_spl),
		Ramp::by_mul(lvl_beg._r2l, lvl_end._r2l, nbr_spl),
		Ramp::by_mul(lvl_beg._r2r, lvl_end._r2r, nbr_spl));
}

void BasicMixingFpu::mix_mat_2_2_vlrauto(float* dst_1, float* dst_2, const float* src_1, const float* src_2, long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	mat_auto(&mix_mat_2_2_v, &mix_mat_2_2_vlr, dst_1, dst_2, src_1, src_2, nbr_spl, lvl_beg, lvl_end);
}

void BasicMixingFpu::mix_ni1_1(float* dst, const float* src, long nbr_spl, int nbr_chn)
{
	// Adds one channel of an interleaved source; the source index advances by nbr_chn per frame
	// and dst by one.
	for_frames(nbr_spl, [&](long k) { dst [k] = src [k * nbr_chn] + dst [k]; });
}

// multiplication, clearing, filling

void BasicMixingFpu::mult_1_1(float* dst, const float* src_1, const float* src_2, long nbr_spl)
{
	for_frames(nbr_spl, [&](long k) { dst [k] = src_1 [k] * src_2 [k]; });
}

void BasicMixingFpu::mult_ip_1_1(float* data, const float* src, long nbr_spl)
{
	for_frames(nbr_spl, [&](long k) { data [k] = src [k] * data [k]; });
}

void BasicMixingFpu::mult_ip_1_2(float* data_1, float* data_2, const float* src, long nbr_spl)
{
	for_frames(nbr_spl, [&](long k) {
		// Held in a local so that the second product still uses the original factor if data_1 is
		// src.
		const float x = src [k];
		data_1 [k] = x * data_1 [k];
		data_2 [k] = x * data_2 [k];
	});
}

void BasicMixingFpu::mult_ip_2_2(float* data_1, float* data_2, const float* src_1, const float* src_2, long nbr_spl)
{
	for_frames(nbr_spl, [&](long k) {
		data_1 [k] = src_1 [k] * data_1 [k];
		data_2 [k] = src_2 [k] * data_2 [k];
	});
}

void BasicMixingFpu::clear(float* data, long nbr_spl)
{
	// Keeps a negative count from turning into a huge size_t. All-zero bytes represent 0.0f in
	// IEEE floats, so memset is enough.
	if (nbr_spl > 0)
	{
		memset(data, 0, sizeof(*data) * size_t(nbr_spl));
	}
}

// Frames of nbr_chn values to clear, each followed by gap values to leave.
void BasicMixingFpu::clear_nim(float* data, long nbr_spl, int nbr_chn, int gap)
{
	if (nbr_spl <= 0 || nbr_chn <= 0)
	{
		return;
	}
	// Without gaps the frames are contiguous, so one block of nbr_spl * nbr_chn values replaces a
	// memset per frame.
	if (gap == 0)
	{
		clear(data, nbr_spl * nbr_chn);
		return;
	}
	// Widened to long before the addition and the index product. With 2 channels and a gap of 3
	// the stride is 5, so indices 0, 1, 5 and 6 are cleared in the first two frames.
	const long stride = long(nbr_chn) + gap;
	for (long k = 0; k < nbr_spl; ++k)
	{
		memset(data + k * stride, 0, sizeof(*data) * size_t(nbr_chn));
	}
}

void BasicMixingFpu::fill(float* data, long nbr_spl, float val)
{
	fill_g(data, nbr_spl, Cst(val));
}

void BasicMixingFpu::fill_lr(float* data, long nbr_spl, float val_beg, float val_end)
{
	// Like the gain ramps, the line stops one step before val_end: 0 to 1 over 4 values gives 0,
	// 0.25, 0.5, 0.75.
	fill_g(data, nbr_spl, Ramp::by_div(val_beg, val_end, nbr_spl));
}

void BasicMixingFpu::fill_lrauto(float* data, long nbr_spl, float val_beg, float val_end)
{
	// A flat line goes to fill; the comparison is exact, with no tolerance.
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

void BasicMixingFpu::add_cst_1_1(float* data, long nbr_spl, float val)
{
	for_frames(nbr_spl, [&](long k) { data [k] = val + data [k]; });
}

void BasicMixingFpu::add_cst_1_2(float* data_1, float* data_2, long nbr_spl, float val)
{
	for_frames(nbr_spl, [&](long k) {
		data_1 [k] = val + data_1 [k];
		data_2 [k] = val + data_2 [k];
	});
}

void BasicMixingFpu::linop_cst_1_1(float* dst, const float* src, long nbr_spl, float mul, float add)
{
	// The parameter mul hides the function of that name inside this body, so the product is
	// written with the operator.
	for_frames(nbr_spl, [&](long k) { dst [k] = src [k] * mul + add; });
}

void BasicMixingFpu::linop_cst_ip_1(float* data, long nbr_spl, float mul, float add)
{
	for_frames(nbr_spl, [&](long k) { data [k] = data [k] * mul + add; });
}

void BasicMixingFpu::add_sub_ip_2_2(float* data_1, float* data_2, long nbr_spl)
{
	for_frames(nbr_spl, [&](long k) {
		// Both values are saved first, because the difference needs the old data_1 after the sum
		// has replaced it. For 5 and 3 the results are 8 and 2; a second pass gives 10 and 6,
		// twice the input.
		const float a = data_1 [k];
		const float b = data_2 [k];
		data_1 [k] = a + b;
		data_2 [k] = a - b;
	});
}

}  // namespace dsp
}  // namespace zolt
