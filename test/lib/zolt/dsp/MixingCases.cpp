/*
 * Runs block-mixing operations on seeded noise so that their results can be compared with a plain
 * per-frame formula, down to the bit. An Io provides the memory, levels and frame count; a table
 * row takes its arguments from that Io and works in place on its buffers. The model of a row draws
 * its gains from a Seq, which repeats the order of float operations of the scalar or the vector
 * ramp, because another order could round differently. Set io.vec before running a model, as it
 * steers both the ramps and the order of additions.
 */
#include "MixingCases.h"

#include "zolt/archi/Vect128MemOpAlign.h"
#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"
#include "zolt/dsp/BasicMixingFpu.h"
#include "zolt/dsp/BasicMixingSse.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace zolt
{
namespace dsp
{
namespace test
{

// Each buffer takes STRIDE floats, 16 + 5136 + 16 = 5168. The whole memory starts as GUARD_VAL, so
// only the LEN floats in the middle of each stride need filling. The 4 extra floats leave room for
// moving the start to a 16-byte boundary.
Io::Io(long nbr_spl, uint32_t seed, bool equal_ends)
: n(nbr_spl)
, _mem(size_t(STRIDE * NBR_BUF + 4), GUARD_VAL)
{
	const uintptr_t addr = reinterpret_cast<uintptr_t>(_mem.data());
	// With addr % 16 equal to 4, the start moves by 12 bytes, or 3 floats; an address already on
	// the boundary stays. Since GUARD and STRIDE are multiples of 4 floats, aligning _base aligns
	// every buffer as well.
	_base = _mem.data() + ((16 - addr % 16) % 16) / sizeof(float);
	std::mt19937 gen(seed);
	std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
	for (int b = 0; b < NBR_BUF; ++b)
	{
		float* buf = _base + b * STRIDE + GUARD;
		// Fills the whole buffer whatever n is. Floats past the last frame then hold noise, and a
		// kernel that writes there shows up as a difference from the model.
		for (long i = 0; i < LEN; ++i)
		{
			buf [i] = dist(gen);
		}
		if (b < 4)
		{
			d [b] = buf;
		}
		else
		{
			s [b - 4] = buf;
			s_w [b - 4] = buf;
		}
	}
	if (equal_ends)
	{
		// f holds two ramps, f[0] to f[1] and f[2] to f[3], so both pairs must be equal here for
		// the automatic forms to take their constant path.
		f [0] = 0.75f;  f [1] = 0.75f;  f [2] = -0.5f;  f [3] = -0.5f;
		lv [0] = StereoLevel { 0.5f, -0.25f, 0.125f, 1.5f };
		lv [1] = lv [0];
	}
	else
	{
		f [0] = 0.75f;  f [1] = -0.5f;  f [2] = 1.25f;  f [3] = 0.2f;
		lv [0] = StereoLevel { 0.5f, -0.25f, 0.125f, 1.5f };
		lv [1] = StereoLevel { -0.3f, 0.9f, 0.7f, 0.0f };
	}
}

bool Io::same_memory(const Io& other) const
{
	return first_difference(other) < 0;
}

// Counts from _base, not from the start of _mem, because the alignment offset can differ between
// two objects. To read a result, divide by STRIDE: 5187 is in buffer 1, since 5187 - 5168 = 19,
// and 19 - GUARD = 3 is the float within it.
long Io::first_difference(const Io& other) const
{
	const long len = STRIDE * NBR_BUF;
	for (long i = 0; i < len; ++i)
	{
		// Compares bits, so 0.0 and -0.0 count as different and a NaN equals a NaN with the same
		// bits.
		if (memcmp(_base + i, other._base + i, sizeof(float)) != 0)
		{
			return i;
		}
	}
	return -1;
}

float Io::max_abs_difference(const Io& other) const
{
	float diff = 0;
	for (long i = 0; i < STRIDE * NBR_BUF; ++i)
	{
		diff = std::max(diff, std::fabs(_base [i] - other._base [i]));
	}
	return diff;
}

bool Io::guards_intact() const
{
	for (int b = 0; b < NBR_BUF; ++b)
	{
		const float* buf = _base + b * STRIDE;
		for (long i = 0; i < GUARD; ++i)
		{
			if (buf [i] != GUARD_VAL || buf [GUARD + LEN + i] != GUARD_VAL)
			{
				return false;
			}
		}
	}
	return true;
}

// Works on the row names, so renaming a row can change the answer. Searching for _vlr also finds
// _vlrauto, and the prefix test on fill_lr takes in fill_lrauto but leaves out fill.
bool Case::vec_ramp() const
{
	const std::string nm(name);
	return nm.find("_vlr") != std::string::npos || nm.rfind("fill_lr", 0) == 0;
}

// Has to name the rows whose models call in_group. The prefix covers mix_2_1 with its three gain
// forms; mix_2i_1 does not match, and its model adds in one order only.
bool Case::vec_order() const
{
	const std::string nm(name);
	return nm.rfind("mix_2_1", 0) == 0 || nm == "copy_4i_1";
}

namespace
{

// Gain of each frame, in frame order.
class Seq
{
public:
	explicit Seq(float v) : _cst(v) {}
	explicit Seq(std::vector<float> g) : _g(std::move(g)), _ramp(true) {}
	// Call it once per frame and at most n times: a ramp holds exactly n gains and the index is
	// not checked. A constant can be drawn without limit.
	float next() { return _ramp ? _g [_pos++] : _cst; }
private:
	std::vector<float> _g;
	float _cst = 0;
	bool _ramp = false;
	size_t _pos = 0;
};

// How the step of a ramp is calculated. A division rounds once, while multiplying by 1 / n rounds
// twice, so the two can differ in the last bits and a model must use the form of its kernel.
enum class Rule
{
	single,   // (end - beg) / n
	spread,   // scalar: (end - beg) * (1 / n); vector: by division, the rest by reciprocal
	mat       // (end - beg) * (1 / n), the rest by reciprocal
};

Seq cst(float v) { return Seq(v); }
Seq one() { return Seq(1.0f); }

// Lists the gains of io.n frames, from b towards e without reaching it: n = 4 from 0 to 1 gives 0,
// 0.25, 0.5, 0.75. With n at 0 or below the list is empty; n = 0 makes the step infinite or NaN,
// but no gain is taken from it.
Seq ramp(const Io& io, float b, float e, Rule rule)
{
	const long n = io.n;
	std::vector<float> g(size_t(std::max(n, 0L)));
	if (!io.vec)
	{
		const float step = (rule == Rule::single) ? (e - b) / float(n) : (e - b) * (1.0f / float(n));
		float x = b;
		for (long k = 0; k < n; ++k)
		{
			g [k] = x;
			// Adds the step again and again instead of computing b + k * step, so that rounding
			// errors build up as they do in a running sum.
			x += step;
		}
		return Seq(g);
	}
	const float s = (rule == Rule::mat) ? (e - b) * (1.0f / float(n)) : (e - b) / float(n);
	float lane [4];
	for (int m = 0; m < 4; ++m)
	{
		// The gains of the first group: b, b + s, b + 2s, b + 3s. Each lane then moves by s4 on
		// its own, so its rounding errors stay apart from those of the other lanes.
		lane [m] = b + s * float(m);
	}
	const float s4 = s * 4.0f;
	const long n4 = n & ~3L;
	for (long k = 0; k < n4; k += 4)
	{
		for (int m = 0; m < 4; ++m)
		{
			g [k + m] = lane [m];
			lane [m] += s4;
		}
	}
	// After the last group, lane 0 already holds the gain of frame n4. With fewer than 4 frames no
	// group has run and the rest starts at b.
	float c = (n4 > 0) ? lane [0] : b;
	const long r = n - n4;
	if (r > 0)
	{
		// Aims at e again, from c over the r frames left. For n = 6 from 0 to 3 with single, s is
		// 0.5 and the group gives 0, 0.5, 1, 1.5; then c = 2, sr = (3 - 2) / 2 = 0.5, and the rest
		// is 2, 2.5.
		const float sr = (rule == Rule::single) ? (e - c) / float(r) : (e - c) * (1.0f / float(r));
		for (long k = n4; k < n; ++k)
		{
			g [k] = c;
			c += sr;
		}
	}
	return Seq(g);
}

Seq au(const Io& io, float b, float e, Rule rule)
{
	return (b == e) ? cst(b) : ramp(io, b, e, rule);
}

// Tells whether frame k falls in a group of four. With vec set and n = 10, frames 0 to 7 do and
// frames 8 and 9 do not; without vec none does.
bool in_group(const Io& io, long k)
{
	return io.vec && k < (io.n & ~3L);
}

// Models, per frame k.

void m_scale_1(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = g.next() * io.d [0] [k]; }
}
void m_scale_2(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		// Drawn once and used for both channels; a second call to next would take the gain of the
		// following frame.
		const float gk = g.next();
		io.d [0] [k] = gk * io.d [0] [k];
		io.d [1] [k] = gk * io.d [1] [k];
	}
}
void m_copy_1_1(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = g.next() * io.s [0] [k]; }
}
void m_copy_1_2(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = io.d [1] [k] = g.next() * io.s [0] [k]; }
}
void m_copy_2_1(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = (io.s [0] [k] + io.s [1] [k]) * g.next(); }
}
void m_copy_2_2(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float gk = g.next();
		io.d [0] [k] = gk * io.s [0] [k];
		io.d [1] [k] = gk * io.s [1] [k];
	}
}
void m_spread(Io& io, bool mix, Seq g_1, Seq g_2)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float y_1 = io.s [0] [k] * g_1.next();
		const float y_2 = io.s [0] [k] * g_2.next();
		io.d [0] [k] = mix ? y_1 + io.d [0] [k] : y_1;
		io.d [1] [k] = mix ? y_2 + io.d [1] [k] : y_2;
	}
}
void m_xfade(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		io.d [0] [k] = io.s [0] [k] + (io.s [1] [k] - io.s [0] [k]) * g.next();
	}
}
void m_mat(Io& io, bool mix, Seq l2l, Seq l2r, Seq r2l, Seq r2r)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float y_1 = io.s [0] [k] * l2l.next() + io.s [1] [k] * r2l.next();
		const float y_2 = io.s [0] [k] * l2r.next() + io.s [1] [k] * r2r.next();
		io.d [0] [k] = mix ? y_1 + io.d [0] [k] : y_1;
		io.d [1] [k] = mix ? y_2 + io.d [1] [k] : y_2;
	}
}
void m_mat_cst(Io& io, bool mix, const StereoLevel& l)
{
	m_mat(io, mix, cst(l._l2l), cst(l._l2r), cst(l._r2l), cst(l._r2r));
}
void m_mat_ramp(Io& io, bool mix, const StereoLevel& b, const StereoLevel& e)
{
	m_mat(io, mix,
		ramp(io, b._l2l, e._l2l, Rule::mat), ramp(io, b._l2r, e._l2r, Rule::mat),
		ramp(io, b._r2l, e._r2l, Rule::mat), ramp(io, b._r2r, e._r2r, Rule::mat));
}
void m_mat_auto(Io& io, bool mix, const StereoLevel& b, const StereoLevel& e)
{
	// One differing coefficient is enough to send all four through ramps; those with equal ends
	// then get a step of 0.
	if (b._l2l == e._l2l && b._l2r == e._l2r && b._r2l == e._r2l && b._r2r == e._r2r)
	{
		m_mat_cst(io, mix, b);
	}
	else
	{
		m_mat_ramp(io, mix, b, e);
	}
}
void m_copy_1_2i(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [2 * k] = io.d [0] [2 * k + 1] = g.next() * io.s [0] [k]; }
}
void m_copy_2_2i(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float gk = g.next();
		io.d [0] [2 * k    ] = gk * io.s [0] [k];
		io.d [0] [2 * k + 1] = gk * io.s [1] [k];
	}
}
void m_copy_4_4i(Io& io)
{
	for (long k = 0; k < io.n; ++k)
	{
		for (int c = 0; c < 4; ++c) { io.d [0] [4 * k + c] = io.s [c] [k]; }
	}
}
// Writes slots 0 and 1 of each group of four and leaves 2 and 3 with their noise, so a kernel that
// stores to them differs from the model.
void m_copy_2_4i2(Io& io)
{
	for (long k = 0; k < io.n; ++k)
	{
		io.d [0] [4 * k    ] = io.s [0] [k];
		io.d [0] [4 * k + 1] = io.s [1] [k];
	}
}
void m_copy_1_ni1(Io& io)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k * io.ch [0]] = io.s [0] [k]; }
}
void m_copy_2i_1(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = (io.s [0] [2 * k] + io.s [0] [2 * k + 1]) * g.next(); }
}
void m_copy_2i_2(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float gk = g.next();
		io.d [0] [k] = gk * io.s [0] [2 * k];
		io.d [1] [k] = gk * io.s [0] [2 * k + 1];
	}
}
// Float addition is not associative. Grouped frames add two pairs and then their sums, the others
// add from left to right.
void m_copy_4i_1(Io& io)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float* x = io.s [0] + 4 * k;
		io.d [0] [k] = in_group(io, k) ? (x [0] + x [1]) + (x [2] + x [3]) : ((x [0] + x [1]) + x [2]) + x [3];
	}
}
void m_copy_4i_4(Io& io)
{
	for (long k = 0; k < io.n; ++k)
	{
		for (int c = 0; c < 4; ++c) { io.d [c] [k] = io.s [0] [4 * k + c]; }
	}
}
void m_copy_4i2_2(Io& io)
{
	for (long k = 0; k < io.n; ++k)
	{
		io.d [0] [k] = io.s [0] [4 * k];
		io.d [1] [k] = io.s [0] [4 * k + 1];
	}
}
void m_copy_ni1_1(Io& io, bool mix)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float x = io.s [0] [k * io.ch [0]];
		io.d [0] [k] = mix ? x + io.d [0] [k] : x;
	}
}
// With ch = { 3, 4, 2 }, two values go from each source frame of 4 to each output frame of 3:
// frame 1 copies floats 4 and 5 to 3 and 4, and float 5 of the output is left alone.
void m_copy_nip_mip(Io& io)
{
	for (long k = 0; k < io.n; ++k)
	{
		for (int c = 0; c < io.ch [2]; ++c) { io.d [0] [k * io.ch [0] + c] = io.s [0] [k * io.ch [1] + c]; }
	}
}
void m_mix_1_1(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = g.next() * io.s [0] [k] + io.d [0] [k]; }
}
void m_mix_1_2(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float x = g.next() * io.s [0] [k];
		io.d [0] [k] = x + io.d [0] [k];
		io.d [1] [k] = x + io.d [1] [k];
	}
}
// Grouped frames add one scaled source after the other to the output; the rest add the sources
// first and scale the sum.
void m_mix_2_1(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float gk = g.next();
		io.d [0] [k] = in_group(io, k)
			? (io.d [0] [k] + io.s [0] [k] * gk) + io.s [1] [k] * gk
			: (io.s [0] [k] + io.s [1] [k]) * gk + io.d [0] [k];
	}
}
void m_mix_2_2(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float gk = g.next();
		io.d [0] [k] = gk * io.s [0] [k] + io.d [0] [k];
		io.d [1] [k] = gk * io.s [1] [k] + io.d [1] [k];
	}
}
void m_mix_1_2i(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float x = g.next() * io.s [0] [k];
		io.d [0] [2 * k    ] = x + io.d [0] [2 * k    ];
		io.d [0] [2 * k + 1] = x + io.d [0] [2 * k + 1];
	}
}
void m_mix_2_2i(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float gk = g.next();
		io.d [0] [2 * k    ] = gk * io.s [0] [k] + io.d [0] [2 * k    ];
		io.d [0] [2 * k + 1] = gk * io.s [1] [k] + io.d [0] [2 * k + 1];
	}
}
void m_mix_2i_1(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		io.d [0] [k] = (io.s [0] [2 * k] + io.s [0] [2 * k + 1]) * g.next() + io.d [0] [k];
	}
}
void m_mix_2i_2(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k)
	{
		const float gk = g.next();
		io.d [0] [k] = gk * io.s [0] [2 * k    ] + io.d [0] [k];
		io.d [1] [k] = gk * io.s [0] [2 * k + 1] + io.d [1] [k];
	}
}
void m_mult_1_1(Io& io)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = io.s [0] [k] * io.s [1] [k]; }
}
void m_mult_ip(Io& io, int nbr_data, int nbr_src)
{
	for (long k = 0; k < io.n; ++k)
	{
		for (int c = 0; c < nbr_data; ++c) { io.d [c] [k] = io.s [nbr_src == 1 ? 0 : c] [k] * io.d [c] [k]; }
	}
}
// The gap is skipped, not cleared: with 3 channels and a gap of 2, frame 1 clears floats 5, 6 and
// 7 while 3 and 4 keep their noise.
void m_clear_nim(Io& io, int nbr_chn, int gap)
{
	for (long k = 0; k < io.n; ++k)
	{
		for (int c = 0; c < nbr_chn; ++c) { io.d [0] [k * (nbr_chn + gap) + c] = 0.0f; }
	}
}
void m_fill(Io& io, Seq g)
{
	for (long k = 0; k < io.n; ++k) { io.d [0] [k] = g.next(); }
}
void m_add_cst(Io& io, int nbr_data)
{
	for (long k = 0; k < io.n; ++k)
	{
		for (int c = 0; c < nbr_data; ++c) { io.d [c] [k] = io.f [0] + io.d [c] [k]; }
	}
}
void m_linop(Io& io, bool in_place)
{
	for (long k = 0; k < io.n; ++k)
	{
		io.d [0] [k] = (in_place ? io.d [0] [k] : io.s [0] [k]) * io.f [0] + io.f [1];
	}
}
void m_add_sub(Io& io)
{
	for (long k = 0; k < io.n; ++k)
	{
		// Both values are read before either is written, as the difference needs the first
		// output's old value.
		const float a = io.d [0] [k];
		const float b = io.d [1] [k];
		io.d [0] [k] = a + b;
		io.d [1] [k] = a - b;
	}
}

typedef BasicMixingSse<archi::Vect128MemOpAlign, archi::Vect128MemOpAlign> Sse;

// Drops the parentheses around an argument list, so that a list with commas can travel through the
// row macros as one argument.
#define ZW_UNP(...) __VA_ARGS__

// Fills a Case in the order of its members. The name is the text of op, which vec_ramp and
// vec_order depend on. The lambdas capture nothing, as they must convert to a plain function
// pointer, so whatever a row needs has to come from io.
#define ZW_ROW(op, args, model) \
	{ #op, \
	  [](Io& io) { BasicMixing::op(ZW_UNP args); }, \
	  [](Io& io) { BasicMixingAlign::op(ZW_UNP args); }, \
	  [](Io& io) { BasicMixingFpu::op(ZW_UNP args); }, \
	  [](Io& io) { Sse::op(ZW_UNP args); }, \
	  [](Io& io) { model; } }

#define ZW_ROW_S(op, args, model) \
	{ #op, \
	  [](Io& io) { BasicMixing::op(ZW_UNP args); }, \
	  [](Io& io) { BasicMixingAlign::op(ZW_UNP args); }, \
	  [](Io& io) { BasicMixingFpu::op(ZW_UNP args); }, \
	  nullptr, \
	  [](Io& io) { model; } }

// The gain forms _v, _vlr, _vlrauto of an operation, with vol = f[0], vol_beg = f[0],
// vol_end = f[1].
#define ZW_ROWS_V(op, bufs, model) \
	ZW_ROW(op##_v, (ZW_UNP bufs, io.n, io.f [0]), model(io, cst(io.f [0]))), \
	ZW_ROW(op##_vlr, (ZW_UNP bufs, io.n, io.f [0], io.f [1]), model(io, ramp(io, io.f [0], io.f [1], Rule::single))), \
	ZW_ROW(op##_vlrauto, (ZW_UNP bufs, io.n, io.f [0], io.f [1]), model(io, au(io, io.f [0], io.f [1], Rule::single)))

#define ZW_ROWS_4(op, bufs, model) \
	ZW_ROW(op, (ZW_UNP bufs, io.n), model(io, one())), \
	ZW_ROWS_V(op, bufs, model)

// Spread: vol_1 = f[0], vol_2 = f[2]; ramps from f[0] to f[1] and from f[2] to f[3].
#define ZW_ROWS_SPREAD(op, mix) \
	ZW_ROW(op##_v, (io.d [0], io.d [1], io.s [0], io.n, io.f [0], io.f [2]), \
		m_spread(io, mix, cst(io.f [0]), cst(io.f [2]))), \
	ZW_ROW(op##_vlr, (io.d [0], io.d [1], io.s [0], io.n, io.f [0], io.f [2], io.f [1], io.f [3]), \
		m_spread(io, mix, ramp(io, io.f [0], io.f [1], Rule::spread), ramp(io, io.f [2], io.f [3], Rule::spread))), \
	ZW_ROW(op##_vlrauto, (io.d [0], io.d [1], io.s [0], io.n, io.f [0], io.f [2], io.f [1], io.f [3]), \
		(io.f [0] == io.f [1] && io.f [2] == io.f [3]) \
			? m_spread(io, mix, cst(io.f [0]), cst(io.f [2])) \
			: m_spread(io, mix, ramp(io, io.f [0], io.f [1], Rule::spread), ramp(io, io.f [2], io.f [3], Rule::spread)))

#define ZW_ROWS_MAT(op, mix) \
	ZW_ROW(op##_v, (io.d [0], io.d [1], io.s [0], io.s [1], io.n, io.lv [0]), m_mat_cst(io, mix, io.lv [0])), \
	ZW_ROW(op##_vlr, (io.d [0], io.d [1], io.s [0], io.s [1], io.n, io.lv [0], io.lv [1]), m_mat_ramp(io, mix, io.lv [0], io.lv [1])), \
	ZW_ROW(op##_vlrauto, (io.d [0], io.d [1], io.s [0], io.s [1], io.n, io.lv [0], io.lv [1]), m_mat_auto(io, mix, io.lv [0], io.lv [1]))

// The kernel arguments and the model of a row have to use the same slots of d, s, f and lv. The
// clear_nim row with a gap is spelled out by hand, since its name is not that of an operation.
const std::vector<Case> cases = {
	ZW_ROWS_V(scale_1, (io.d [0]), m_scale_1),
	ZW_ROWS_V(scale_2, (io.d [0], io.d [1]), m_scale_2),

	ZW_ROWS_4(copy_1_1, (io.d [0], io.s [0]), m_copy_1_1),
	ZW_ROWS_4(copy_1_2, (io.d [0], io.d [1], io.s [0]), m_copy_1_2),
	ZW_ROWS_4(copy_2_1, (io.d [0], io.s [0], io.s [1]), m_copy_2_1),
	ZW_ROWS_4(copy_2_2, (io.d [0], io.d [1], io.s [0], io.s [1]), m_copy_2_2),

	ZW_ROWS_SPREAD(copy_spread_1_2, false),
	ZW_ROW(copy_xfade_2_1_v, (io.d [0], io.s [0], io.s [1], io.n, io.f [0]), m_xfade(io, cst(io.f [0]))),
	ZW_ROW(copy_xfade_2_1_vlr, (io.d [0], io.s [0], io.s [1], io.n, io.f [0], io.f [1]),
		m_xfade(io, ramp(io, io.f [0], io.f [1], Rule::single))),
	ZW_ROW(copy_xfade_2_1_vlrauto, (io.d [0], io.s [0], io.s [1], io.n, io.f [0], io.f [1]),
		m_xfade(io, au(io, io.f [0], io.f [1], Rule::single))),
	ZW_ROWS_MAT(copy_mat_2_2, false),

	ZW_ROWS_4(copy_1_2i, (io.d [0], io.s [0]), m_copy_1_2i),
	ZW_ROWS_4(copy_2_2i, (io.d [0], io.s [0], io.s [1]), m_copy_2_2i),
	ZW_ROW(copy_4_4i, (io.d [0], io.s [0], io.s [1], io.s [2], io.s [3], io.n), m_copy_4_4i(io)),
	ZW_ROW(copy_2_4i2, (io.d [0], io.s [0], io.s [1], io.n), m_copy_2_4i2(io)),
	ZW_ROW_S(copy_1_ni1, (io.d [0], io.s [0], io.n, io.ch [0]), m_copy_1_ni1(io)),

	ZW_ROWS_4(copy_2i_1, (io.d [0], io.s [0]), m_copy_2i_1),
	ZW_ROWS_4(copy_2i_2, (io.d [0], io.d [1], io.s [0]), m_copy_2i_2),

	ZW_ROW(copy_4i_1, (io.d [0], io.s [0], io.n), m_copy_4i_1(io)),
	ZW_ROW(copy_4i_4, (io.d [0], io.d [1], io.d [2], io.d [3], io.s [0], io.n), m_copy_4i_4(io)),
	ZW_ROW(copy_4i2_2, (io.d [0], io.d [1], io.s [0], io.n), m_copy_4i2_2(io)),
	ZW_ROW_S(copy_ni1_1, (io.d [0], io.s [0], io.n, io.ch [0]), m_copy_ni1_1(io, false)),
	ZW_ROW_S(copy_nip_mip, (io.d [0], io.s [0], io.n, io.ch [0], io.ch [1], io.ch [2]), m_copy_nip_mip(io)),

	ZW_ROWS_4(mix_1_1, (io.d [0], io.s [0]), m_mix_1_1),
	ZW_ROWS_4(mix_1_2, (io.d [0], io.d [1], io.s [0]), m_mix_1_2),
	ZW_ROWS_4(mix_2_1, (io.d [0], io.s [0], io.s [1]), m_mix_2_1),
	ZW_ROWS_4(mix_2_2, (io.d [0], io.d [1], io.s [0], io.s [1]), m_mix_2_2),

	ZW_ROWS_SPREAD(mix_spread_1_2, true),
	ZW_ROWS_MAT(mix_mat_2_2, true),

	ZW_ROWS_4(mix_1_2i, (io.d [0], io.s [0]), m_mix_1_2i),
	ZW_ROWS_4(mix_2_2i, (io.d [0], io.s [0], io.s [1]), m_mix_2_2i),
	ZW_ROWS_4(mix_2i_1, (io.d [0], io.s [0]), m_mix_2i_1),
	ZW_ROWS_4(mix_2i_2, (io.d [0], io.d [1], io.s [0]), m_mix_2i_2),

	ZW_ROW_S(mix_ni1_1, (io.d [0], io.s [0], io.n, io.ch [0]), m_copy_ni1_1(io, true)),
	ZW_ROW(mult_1_1, (io.d [0], io.s [0], io.s [1], io.n), m_mult_1_1(io)),
	ZW_ROW(mult_ip_1_1, (io.d [0], io.s [0], io.n), m_mult_ip(io, 1, 1)),
	ZW_ROW(mult_ip_1_2, (io.d [0], io.d [1], io.s [0], io.n), m_mult_ip(io, 2, 1)),
	ZW_ROW(mult_ip_2_2, (io.d [0], io.d [1], io.s [0], io.s [1], io.n), m_mult_ip(io, 2, 2)),
	ZW_ROW(clear, (io.d [0], io.n), m_clear_nim(io, 1, 0)),
	ZW_ROW_S(clear_nim, (io.d [0], io.n, io.ch [0], 0), m_clear_nim(io, io.ch [0], 0)),
	{ "clear_nim with a gap",
	  [](Io& io) { BasicMixing::clear_nim(io.d [0], io.n, io.ch [0], 2); },
	  [](Io& io) { BasicMixingAlign::clear_nim(io.d [0], io.n, io.ch [0], 2); },
	  [](Io& io) { BasicMixingFpu::clear_nim(io.d [0], io.n, io.ch [0], 2); },
	  nullptr,
	  [](Io& io) { m_clear_nim(io, io.ch [0], 2); } },

	ZW_ROW(fill, (io.d [0], io.n, io.f [0]), m_fill(io, cst(io.f [0]))),
	ZW_ROW(fill_lr, (io.d [0], io.n, io.f [0], io.f [1]), m_fill(io, ramp(io, io.f [0], io.f [1], Rule::single))),
	ZW_ROW(fill_lrauto, (io.d [0], io.n, io.f [0], io.f [1]), m_fill(io, au(io, io.f [0], io.f [1], Rule::single))),

	ZW_ROW(add_cst_1_1, (io.d [0], io.n, io.f [0]), m_add_cst(io, 1)),
	ZW_ROW(add_cst_1_2, (io.d [0], io.d [1], io.n, io.f [0]), m_add_cst(io, 2)),
	ZW_ROW(linop_cst_1_1, (io.d [0], io.s [0], io.n, io.f [0], io.f [1]), m_linop(io, false)),
	ZW_ROW(linop_cst_ip_1, (io.d [0], io.n, io.f [0], io.f [1]), m_linop(io, true)),
	ZW_ROW(add_sub_ip_2_2, (io.d [0], io.d [1], io.n), m_add_sub(io)),
};

}  // namespace

const std::vector<Case>& all_cases()
{
	return cases;
}

}  // namespace test
}  // namespace dsp
}  // namespace zolt
