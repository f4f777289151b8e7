/*
 * Compares the vector mixing kernels with the scalar ones and with a per-frame model, then
 * examines single kernels where ramps, NaN gains, paired buffers or signed zeros need care. The
 * kernels are called directly, without the slot tables, so no set-up comes first. Where vector
 * arithmetic rounds differently from scalar, the first test allows a small tolerance and the
 * second demands exact agreement with the model in its vector mode.
 */
#include "MixingCases.h"

#include "zolt/archi/Vect128MemOpAlign.h"
#include "zolt/dsp/BasicMixingFpu.h"
#include "zolt/dsp/BasicMixingSse.h"
#include "zolt/dsp/StereoLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zolt
{
namespace dsp
{
namespace test
{
namespace
{

// Both parameters select aligned access, so buffers passed to these kernels must start on a
// 16-byte boundary, hence the alignas(16) on the local arrays.
typedef BasicMixingSse<archi::Vect128MemOpAlign, archi::Vect128MemOpAlign> Sse;

const long lengths [] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 1024 };

TEST(ZoltDspBasicMixingSse, VectorKernelsGiveTheScalarResultBitForBit)
{
	int nbr_vec = 0;
	for (const Case& c : all_cases())
	{
		if (c.sse == nullptr)
		{
			continue;
		}
		++nbr_vec;
		for (long n : lengths)
		{
			for (bool equal_ends : { false, true })
			{
				// Below four frames no whole group exists, so the results must match exactly. From
				// four on, a different order of additions always gets the tolerance, while a ramp
				// gets it only if its ends differ: a ramp case at n = 5 is compared exactly with
				// equal ends and loosely otherwise.
				const bool exact = n < 4 || (!c.vec_order() && (!c.vec_ramp() || equal_ends));
				Io scalar(n, 17, equal_ends);
				Io vector(n, 17, equal_ends);
				c.fpu(scalar);
				c.sse(vector);
				// Checked before the contents, because the tolerance below says nothing about
				// writes outside the frames.
				ASSERT_TRUE(vector.guards_intact()) << c.name << ", " << n << " frames";
				if (exact)
				{
					EXPECT_TRUE(vector.same_memory(scalar))
						<< c.name << ", " << n << " frames" << (equal_ends ? ", equal ends" : "")
						<< ": first difference at float " << vector.first_difference(scalar);
				}
				else
				{
					// Only the last bits of the ramps' gains or of the sums' order.
					EXPECT_LT(vector.max_abs_difference(scalar), 1e-4f) << c.name << ", " << n << " frames";
				}
			}
		}
	}
	// Keeps the skip above from hiding a kernel that lost its entry.
	EXPECT_EQ(nbr_vec, 103);
}

// The ramps and the orders of additions of the vector kernels, written out per frame.
TEST(ZoltDspBasicMixingSse, VectorKernelsFollowTheirOwnRampsAndOrders)
{
	for (const Case& c : all_cases())
	{
		if (c.sse == nullptr)
		{
			continue;
		}
		for (long n : lengths)
		{
			for (bool equal_ends : { false, true })
			{
				Io got(n, 23, equal_ends);
				Io want(n, 23, equal_ends);
				// Switches the model to the vector ramps and orders of addition, so no tolerance
				// is needed here.
				want.vec = true;
				c.sse(got);
				c.model(want);
				EXPECT_TRUE(got.same_memory(want))
					<< c.name << ", " << n << " frames" << (equal_ends ? ", equal ends" : "")
					<< ": first difference at float " << got.first_difference(want);
			}
		}
	}
}

TEST(ZoltDspBasicMixingSse, FiveFrameRampTakesItsGroupStepOnce)
{
	alignas(16) float src [8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
	alignas(16) float dst [8] = {};
	const float b = 0.1f;
	const float e = 0.9f;
	Sse::copy_1_1_vlr(dst, src, 5, b, e);
	// The step is 0.8 / 5 = 0.16, giving gains of about 0.1, 0.26, 0.42, 0.58 and 0.74. They are
	// written as b plus a multiple of s because repeated additions could round differently and the
	// comparison is exact.
	const float s = (e - b) / 5.0f;
	EXPECT_EQ(dst [0], b);
	EXPECT_EQ(dst [1], b + s);
	EXPECT_EQ(dst [2], b + s * 2.0f);
	EXPECT_EQ(dst [3], b + s * 3.0f);
	// The fifth frame is the rest after one group of four: its gain lies four steps from the
	// start, and a group step applied twice would give eight.
	EXPECT_EQ(dst [4], b + s * 4.0f);
	EXPECT_EQ(dst [5], 0.0f);
}

TEST(ZoltDspBasicMixingSse, AutomaticFormsRampOnANotANumberOrOneChangedGain)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	alignas(16) float data [8] = { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
	Sse::scale_1_vlrauto(data, 8, 1.0f, nan);
	for (float x : data)
	{
		// The first frame is NaN as well, unlike in the scalar form, where it keeps the start
		// gain.
		EXPECT_TRUE(std::isnan(x));
	}

	// Three gains equal, one different: all four ramp.
	Io ramped(9, 31, false);
	Io automatic(9, 31, false);
	Io constant(9, 31, false);
	// A copy of the start levels, so that only the gain changed on the next line differs.
	StereoLevel end = ramped.lv [0];
	end._r2r = 0.0f;
	Sse::mix_mat_2_2_vlr(ramped.d [0], ramped.d [1], ramped.s [0], ramped.s [1], 9, ramped.lv [0], end);
	Sse::mix_mat_2_2_vlrauto(automatic.d [0], automatic.d [1], automatic.s [0], automatic.s [1], 9, automatic.lv [0], end);
	Sse::mix_mat_2_2_v(constant.d [0], constant.d [1], constant.s [0], constant.s [1], 9, constant.lv [0]);
	EXPECT_TRUE(automatic.same_memory(ramped));
	// Shows that the changed gain alters the output; otherwise the equality above could not tell a
	// ramp from a constant.
	EXPECT_FALSE(automatic.same_memory(constant));
}

// The two-buffer form against scale_1_vlrauto on each buffer: every pairing of a constant and a
// ramp (equal ends, including infinite ones, which ramp to NaN; a NaN end), over lengths that
// end in the groups and in each size of rest.
TEST(ZoltDspBasicMixingSse, TwoBufferScaleIsEachBufferAloneBitForBit)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// Infinite equal ends belong here because inf - inf is NaN: the difference is not zero
	// although the ends compare equal.
	const float ends [][2] = { { 0.5f, 0.5f }, { 0.25f, 1.75f }, { inf, inf }, { 1.0f, nan }, { 0.0f, 0.0f }, { 2.0f, 0.0f } };
	// 64 is also the size of the arrays below, so a longer entry would need larger ones.
	for (long n : { 0L, 1L, 3L, 4L, 5L, 7L, 8L, 11L, 64L })
	{
		for (const auto& e1 : ends)
		{
			for (const auto& e2 : ends)
			{
				alignas(16) float pair_1 [64];
				alignas(16) float pair_2 [64];
				alignas(16) float alone_1 [64];
				alignas(16) float alone_2 [64];
				// Fills all 64 values whatever n is, so that the comparisons also reveal a write
				// past the frames.
				for (long k = 0; k < 64; ++k)
				{
					pair_1 [k] = alone_1 [k] = 0.3f + 0.01f * float(k);
					pair_2 [k] = alone_2 [k] = -0.7f + 0.02f * float(k);
				}
				Sse::scale_1_1_vlrauto(pair_1, pair_2, n, e1 [0], e1 [1], e2 [0], e2 [1]);
				Sse::scale_1_vlrauto(alone_1, n, e1 [0], e1 [1]);
				Sse::scale_1_vlrauto(alone_2, n, e2 [0], e2 [1]);
				// Compares bytes, as a NaN is unequal even to itself and zeros of opposite sign
				// compare equal.
				EXPECT_EQ(memcmp(pair_1, alone_1, sizeof(pair_1)), 0) << n << " frames, " << e1 [0] << " to " << e1 [1];
				EXPECT_EQ(memcmp(pair_2, alone_2, sizeof(pair_2)), 0) << n << " frames, " << e2 [0] << " to " << e2 [1];
			}
		}
	}
}

TEST(ZoltDspBasicMixingSse, ClearStoresPositiveZeros)
{
	for (long n : { 15L, 16L, 20L, 37L })
	{
		// Larger than the longest count, 37, so each run leaves a tail that must keep its -1.
		alignas(16) float data [48];
		for (float& x : data)
		{
			x = -1.0f;
		}
		Sse::clear(data, n);
		for (long k = 0; k < 48; ++k)
		{
			uint32_t bits = 0;
			memcpy(&bits, &data [k], sizeof(bits));
			// Compared as bits because -0.0f == 0.0f holds. 0xBF800000 is the pattern of -1.0f,
			// the value set before the call.
			EXPECT_EQ(bits, (k < n) ? 0u : 0xBF800000u) << "value " << k << " of " << n;
		}
	}
}

}  // namespace
}  // namespace test
}  // namespace dsp
}  // namespace zolt
