#include "zolt/mem/LockFreeRingFifo.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zolt
{
namespace mem
{
namespace
{

TEST(LockFreeRingFifoTest, BlockCountsStopAtTheEndOfTheArray)
{
	// A ring of 8 after so many writes and reads (interleaved so that it never overflows).
	const struct { long writes, reads, write_count, read_count; bool empty, full; } cases[] = {
		{ 0, 0, 7, 0, true, false },
		{ 5, 3, 3, 2, false, false },   // free 5, but only 3 before the end
		{ 7, 0, 0, 7, false, true },
		{ 10, 5, 2, 3, false, false },  // positions w 2, r 5: the waiting records wrap
		{ 11, 4, 0, 4, false, true },   // w 3, r 4
		{ 16, 16, 7, 0, true, false },  // back at 0, 0
		{ 12, 9, 4, 3, false, false },  // w 4, r 1: slots 4 to 7 free, slot 0 kept empty
	};
	for (const auto& c : cases)
	{
		LockFreeRingFifo<long> ring(8);
		long w = 0;
		long r = 0;
		while (w < c.writes || r < c.reads)
		{
			long n = 0;
			if (w < c.writes && w - r < 7)
			{
				ring.use_data_block_write(n) = w;
				ASSERT_GT(n, 0);
				ring.advance_write();
				++w;
			}
			else
			{
				ASSERT_LT(r, w);
				EXPECT_EQ(ring.use_data_block_read(n), r);
				ASSERT_GT(n, 0);
				ring.advance_read();
				++r;
			}
		}
		long write_count = -1;
		long read_count  = -1;
		ring.use_data_block_write(write_count);
		ring.use_data_block_read(read_count);
		EXPECT_EQ(write_count, c.write_count) << c.writes << "/" << c.reads;
		EXPECT_EQ(read_count, c.read_count) << c.writes << "/" << c.reads;
		EXPECT_EQ(ring.is_empty(), c.empty) << c.writes << "/" << c.reads;
		EXPECT_EQ(ring.is_full(), c.full) << c.writes << "/" << c.reads;
	}
}

TEST(LockFreeRingFifoTest, SizeMustBePositive)
{
	EXPECT_THROW(LockFreeRingFifo<int>(0), std::logic_error);
	EXPECT_THROW(LockFreeRingFifo<int>(-4), std::logic_error);
	LockFreeRingFifo<int> one(1);  // holds nothing
	EXPECT_TRUE(one.is_empty());
	EXPECT_TRUE(one.is_full());
	long n = -1;
	one.use_data_block_write(n);
	EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace mem
}  // namespace zolt
