/*
 * Checks the mixing kernels reached through the two slot tables, first by running each case beside
 * a per-frame model on identically built buffers, then with small examples whose gains can be
 * worked out by hand. The fixture fills the tables before each test, which the calls through
 * BasicMixing and BasicMixingAlign depend on. Later tests cover in-place use and measure level and
 * sign changes on a sine.
 */
#include "MixingCases.h"

#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"
#include "zolt/dsp/BasicMixingFpu.h"
#include "zolt/dsp/StereoLevel.h"

#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zolt
{
namespace dsp
{
namespace test
{
namespace
{

// Lengths below, on and just past multiples of four, the group size of the vector kernels, so that
// both whole groups and each size of rest occur.
const long lengths [] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 1024 };

class ZoltDspBasicMixingFpu : public ::testing::Test
{
protected:
	// Runs before each test. Filling the aligned table also readies the unaligned one, and
	// repeating it leaves filled slots alone.
	void SetUp() override { BasicMixingAlign::setup(); }
};

TEST_F(ZoltDspBasicMixingFpu, EveryKernelFollowsItsPerFrameFormula)
{
	ASSERT_EQ(all_cases().size(), 109u);  // 108 operations, clear_nim twice
	for (const Case& c : all_cases())
	{
		for (long n : lengths)
		{
			for (bool equal_ends : { false, true })
			{
				// Both objects are built from the same arguments, so a difference after the two
				// runs comes from the kernel or the model.
				Io got(n, 11, equal_ends);
				Io want(n, 11, equal_ends);
				c.slot(got);
				c.model(want);
				EXPECT_TRUE(got.same_memory(want))
					<< c.name << ", " << n << " frames" << (equal_ends ? ", equal ends" : "")
					<< ": first difference at float " << got.first_difference(want);
			}
		}
	}
}

// The automatic spread ramps as soon as either channel's ends differ: one channel held and the
// other ramped, each way round, through both kernel classes.
TEST_F(ZoltDspBasicMixingFpu, AutomaticSpreadRampsWhenOneChannelAloneChanges)
{
	int nbr_rows = 0;
	for (const Case& c : all_cases())
	{
		const std::string name(c.name);
		if (name != "copy_spread_1_2_vlrauto" && name != "mix_spread_1_2_vlrauto")
		{
			continue;
		}
		// Counted so that a renamed case fails the test instead of leaving the loop with nothing
		// to compare.
		++nbr_rows;
		for (int ramped : { 1, 0 })
		{
			for (bool vec : { false, true })
			{
				// Five frames make one group and a rest of one; 31 make seven groups and a rest of
				// three.
				for (long n : { 5L, 31L })
				{
					Io got(n, 13, true);
					Io want(n, 13, true);
					for (Io* io : { &got, &want })
					{
						// Each channel has its start and end gain side by side in f, so ramped = 1
						// moves f [3] and ramped = 0 moves f [1]. The equal ends asked for above
						// keep the other channel constant.
						io->f [ramped * 2 + 1] += 0.5f;  // channel ramped + 1 ends elsewhere
					}
					// Makes the model follow the vector kernels' own ramp, which can differ from
					// the scalar one in the last bits.
					want.vec = vec;
					(vec ? c.sse : c.fpu)(got);
					c.model(want);
					EXPECT_TRUE(got.same_memory(want))
						<< c.name << (vec ? ", vector" : ", scalar") << ", channel " << ramped + 1 << " ramped, " << n
						<< " frames: first difference at float " << got.first_difference(want);
				}
			}
		}
	}
	EXPECT_EQ(nbr_rows, 2);
}

TEST_F(ZoltDspBasicMixingFpu, CountsOfZeroOrLessTouchNothingInEitherTable)
{
	for (const Case& c : all_cases())
	{
		// Negative counts include multiples of four and their neighbours, since a kernel may
		// derive a group count and a rest from n separately.
		for (long n : { 0L, -1L, -3L, -4L, -5L, -1024L })
		{
			for (Case::Run run : { c.slot, c.slot_align, c.fpu, c.sse })
			{
				// Operations without a vector form have no sse entry.
				if (run == nullptr)
				{
					continue;
				}
				Io io(n, 5, false);
				const Io untouched(n, 5, false);
				run(io);
				EXPECT_TRUE(io.same_memory(untouched)) << c.name << " with " << n << " frames";
			}
		}
	}
}

TEST_F(ZoltDspBasicMixingFpu, KernelsAllocateNothing)
{
	for (const Case& c : all_cases())
	{
		// Built ahead of the counter, so that its own buffers are not counted.
		Io io(1024, 3, false);
		zolt::test::AllocCounter counter;
		c.slot(io);
		c.slot_align(io);
		EXPECT_EQ(counter.count(), 0) << c.name;
	}
}

// Gains read back from a ramp over a buffer of ones.
std::vector<float> scale_ones(long n, float beg, float end)
{
	// With ones as input, each output value is the gain itself.
	std::vector<float> g(size_t(n), 1.0f);
	BasicMixing::scale_1_vlr(g.data(), n, beg, end);
	return g;
}

TEST_F(ZoltDspBasicMixingFpu, RampOverFourFramesStopsOneStepShortOfItsEnd)
{
	// The step is (1 - 0) / 4 = 0.25 and frame k gets k * 0.25, so the end gain 1 is left for the
	// first frame of the next block.
	EXPECT_EQ(scale_ones(4, 0.0f, 1.0f), (std::vector<float> { 0.0f, 0.25f, 0.5f, 0.75f }));
	EXPECT_EQ(scale_ones(1, 0.3f, 1.0f), (std::vector<float> { 0.3f }));
}

TEST_F(ZoltDspBasicMixingFpu, ConsecutiveRampsJoinWithoutAJump)
{
	const long n = 64;
	const float a = 0.2f;
	const float b = 0.9f;
	const float c = -0.4f;
	const std::vector<float> first = scale_ones(n, a, b);
	const std::vector<float> second = scale_ones(n, b, c);
	const float step = (b - a) / float(n);
	// The last of 64 frames has gain a + 63 * step, which is b - step, about 0.889 here. Rounding
	// calls for a tolerance, while the next block's first gain is b exactly.
	EXPECT_NEAR(first.back(), b - step, 1e-6f);
	EXPECT_LT(first.back(), b);
	EXPECT_EQ(second.front(), b);
}

TEST_F(ZoltDspBasicMixingFpu, AutomaticRampWithANotANumberEndRamps)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	std::vector<float> data(8, 0.5f);
	// A NaN compares unequal to everything, so the automatic form takes the ramp. Its step is NaN
	// too, which spoils the frames after the first.
	BasicMixing::scale_1_vlrauto(data.data(), 8, 1.0f, nan);
	EXPECT_EQ(data [0], 0.5f);  // the first frame has the start gain
	EXPECT_TRUE(std::isnan(data [1]));

	std::vector<float> cst(8, 0.5f);
	BasicMixing::fill_lrauto(cst.data(), 8, 0.25f, 0.25f);
	EXPECT_EQ(cst, std::vector<float>(8, 0.25f));
}

TEST_F(ZoltDspBasicMixingFpu, CrossFadeEndsSelectTheirInput)
{
	Io io(31, 9, false);
	BasicMixing::copy_xfade_2_1_v(io.d [0], io.s [0], io.s [1], io.n, 0.0f);
	for (long k = 0; k < io.n; ++k)
	{
		EXPECT_EQ(io.d [0] [k], io.s [0] [k]);
	}
	BasicMixing::copy_xfade_2_1_v(io.d [0], io.s [0], io.s [1], io.n, 1.0f);
	for (long k = 0; k < io.n; ++k)
	{
		// At 1 the fade computes s0 + (s1 - s0), which rounding can leave slightly off s1. Hence
		// the exact check against that expression and a tolerance against the input itself.
		EXPECT_EQ(io.d [0] [k], io.s [0] [k] + (io.s [1] [k] - io.s [0] [k]));
		EXPECT_NEAR(io.d [0] [k], io.s [1] [k], 1e-6f);
	}
}

// The same results with the outputs on the inputs, through both tables.
TEST_F(ZoltDspBasicMixingFpu, InPlaceGivesTheSameAsSeparateBuffers)
{
	typedef void (*Run)(Io& io, bool in_place, bool align);
	const Run runs [] = {
		[](Io& io, bool in_place, bool align) {
			float* a = in_place ? io.s_w [0] : io.d [0];
			float* b = in_place ? io.s_w [1] : io.d [1];
			if (!in_place)
			{
				// The scale works on its own buffer, so the separate run needs the input copied to
				// the outputs first.
				BasicMixing::copy_2_2(a, b, io.s [0], io.s [1], io.n);
			}
			(align ? BasicMixingAlign::scale_2_vlr : BasicMixing::scale_2_vlr)(a, b, io.n, 0.25f, 1.5f);
		},
		[](Io& io, bool in_place, bool align) {
			float* a = in_place ? io.s_w [0] : io.d [0];
			float* b = in_place ? io.s_w [1] : io.d [1];
			(align ? BasicMixingAlign::copy_2_2_v : BasicMixing::copy_2_2_v)(a, b, io.s [0], io.s [1], io.n, -0.7f);
		},
		[](Io& io, bool in_place, bool align) {
			// Each output mixes both inputs, so in place the kernel has to read both samples of a
			// frame before it writes either one.
			float* a = in_place ? io.s_w [0] : io.d [0];
			float* b = in_place ? io.s_w [1] : io.d [1];
			(align ? BasicMixingAlign::copy_mat_2_2_v : BasicMixing::copy_mat_2_2_v)(a, b, io.s [0], io.s [1], io.n, io.lv [0]);
		},
	};
	for (Run run : runs)
	{
		for (bool align : { false, true })
		{
			for (long n : { 3L, 9L, 1024L })
			{
				Io sep(n, 21, false);
				Io inp(n, 21, false);
				run(sep, false, align);
				run(inp, true, align);
				for (int c = 0; c < 2; ++c)
				{
					for (long k = 0; k < n; ++k)
					{
						// The in-place run leaves its results in the input buffers, hence s on one
						// side and d on the other.
						ASSERT_EQ(inp.s [c] [k], sep.d [c] [k]) << "frame " << k << ", n " << n << ", aligned " << align;
					}
				}
			}
		}
	}
}

// On real signals: a mono sine spread and faded in keeps its shape and takes the levels.
double rms(const float* x, long n)
{
	double e = 0;
	for (long k = 0; k < n; ++k)
	{
		e += double(x [k]) * x [k];
	}
	return std::sqrt(e / double(n));
}

int zero_crossings(const float* x, long n)
{
	int z = 0;
	for (long k = 1; k < n; ++k)
	{
		// Zero counts as positive, so going from 0 to a positive sample is no crossing, but going
		// from a negative sample to 0 is one.
		z += ((x [k - 1] < 0) != (x [k] < 0)) ? 1 : 0;
	}
	return z;
}

TEST_F(ZoltDspBasicMixingFpu, SineSpreadAndFadedInOnRealSignals)
{
	// 44100 / 441 gives 100 frames a period. Whole periods make the sine's level 0.8 / sqrt(2),
	// about 0.566, without an error from a partial one.
	const long n = 4400;  // 44 periods
	std::vector<float> sine(n);
	for (long k = 0; k < n; ++k)
	{
		sine [k] = float(0.8 * std::sin(2 * M_PI * 441.0 * double(k) / 44100.0));
	}
	std::vector<float> left(n);
	std::vector<float> right(n);
	BasicMixing::copy_spread_1_2_v(left.data(), right.data(), sine.data(), n, 0.25f, 1.0f);
	EXPECT_NEAR(rms(right.data(), n), 0.8 / std::sqrt(2.0), 1e-4);
	EXPECT_NEAR(rms(right.data(), n) / rms(left.data(), n), 4.0, 1e-5);
	EXPECT_EQ(zero_crossings(left.data(), n), zero_crossings(sine.data(), n));

	// A fade-in over the block: each tenth is louder than the one before, in proportion.
	std::vector<float> faded(sine);
	BasicMixing::scale_1_vlr(faded.data(), n, 0.0f, 1.0f);
	const long tenth = n / 10;
	for (int t = 1; t < 10; ++t)
	{
		// Uses the gain at the middle of the tenth: for t = 1 it is 0.15, giving about 0.085. A
		// tenth holds 4.4 periods and the gain moves within it, so the tolerance is wide.
		const double expected = 0.8 / std::sqrt(2.0) * (double(t) + 0.5) / 10.0;
		EXPECT_NEAR(rms(faded.data() + t * tenth, tenth), expected, 0.01) << "tenth " << t;
	}
	// Frame 0 is left out because its gain of 0 wipes out any sign.
	EXPECT_EQ(zero_crossings(faded.data() + 1, n - 1), zero_crossings(sine.data() + 1, n - 1));
}

}  // namespace
}  // namespace test
}  // namespace dsp
}  // namespace zolt
