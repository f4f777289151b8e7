#include "zolt/mem/LockFreeRingFifo.h"

#include <gtest/gtest.h>

#include <thread>

namespace zolt
{
namespace mem
{
namespace
{

struct Record
{
	long _seq = -1;
	long _check [7] = {};
};

// One producer and one consumer through a small ring: every record arrives once, in order,
// complete, and the counts the ring reports stay within its capacity.
TEST(RingStressTest, ProducerAndConsumerThreadsKeepOrderAndContents)
{
	// The smallest rings hand over nearly every record through a yield, whose cost is the
	// scheduler's: their record counts are kept small so that the test takes the same work on a
	// loaded machine as on an idle one.
	const struct { long size; long n; } cases [] = { { 2, 4000 }, { 3, 6000 }, { 64, 200000 } };
	for (const auto& c : cases)
	{
		const long size = c.size;
		const long n    = c.n;
		LockFreeRingFifo<Record> ring(size);
		long bad_write_count = 0;
		long bad_read_count  = 0;
		long bad_records     = 0;

		std::thread producer([&] {
			long seq = 0;
			while (seq < n)
			{
				long count = 0;
				Record& rec = ring.use_data_block_write(count);
				if (count < 0 || count > size - 1)
				{
					++bad_write_count;
				}
				if (count <= 0)
				{
					std::this_thread::yield();
					continue;
				}
				rec._seq = seq;
				for (int k = 0; k < 7; ++k)
				{
					rec._check [k] = seq * 7 + k;
				}
				ring.advance_write();
				++seq;
			}
		});

		long expected = 0;
		while (expected < n)
		{
			long count = 0;
			const Record& rec = ring.use_data_block_read(count);
			if (count < 0 || count > size - 1)
			{
				++bad_read_count;
			}
			if (count <= 0)
			{
				std::this_thread::yield();
				continue;
			}
			bool ok = (rec._seq == expected);
			for (int k = 0; k < 7; ++k)
			{
				ok = ok && (rec._check [k] == expected * 7 + k);
			}
			if (!ok)
			{
				++bad_records;
			}
			ring.advance_read();
			++expected;
		}
		producer.join();

		EXPECT_EQ(bad_write_count, 0) << size;
		EXPECT_EQ(bad_read_count, 0) << size;
		EXPECT_EQ(bad_records, 0) << size;
		EXPECT_TRUE(ring.is_empty());
	}
}

}  // namespace
}  // namespace mem
}  // namespace zolt
