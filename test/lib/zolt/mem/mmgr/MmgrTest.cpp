/*
 * Tests a cell pool and a growing vector on top of a memory manager that counts its calls and can
 * be told to fail. The manager is declared before its users, so it outlives them and receives
 * their last deallocations. Cells count their own live instances, which shows when the pool
 * constructs and destroys them.
 */
#include "zolt/mem/mmgr/CellPool.h"
#include "zolt/mem/mmgr/Vector.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <new>

namespace zolt
{
namespace mem
{
namespace mmgr
{
namespace
{

class CountingMgr
: public MemMgrInterface
{
public:
	int _nbr_alloc = 0;
	int _nbr_free = 0;
	int _last_size = 0;
	bool _fail_flag = false;

protected:
	void* do_allocate_bytes(int nbr_bytes) override
	{
		_last_size = nbr_bytes;
		// A refused request returns null before the count goes up, so _nbr_alloc holds granted
		// blocks only and can be compared with _nbr_free.
		if (_fail_flag)
		{
			return nullptr;
		}
		++_nbr_alloc;
		return std::malloc(size_t(nbr_bytes));
	}
	void do_deallocate_bytes(void* ptr) override
	{
		++_nbr_free;
		std::free(ptr);
	}
	int64_t do_get_total_mem() const override { return 0; }
	int64_t do_get_allocated_mem() const override { return 0; }
};

struct Cell
{
	// Shared by all tests in the process, so the exact count of 7 below holds only if earlier
	// pools destroyed their cells.
	static inline int _nbr_live = 0;
	Cell() { ++_nbr_live; }
	~Cell() { --_nbr_live; }
	void connect(Cell* next_ptr) { _next_ptr = next_ptr; }
	Cell* get_child() const { return _next_ptr; }
	Cell* _next_ptr = nullptr;
	int _val = 0;
};

TEST(MmgrCellPoolTest, ZonesFollowTheTotal)
{
	CountingMgr mgr;
	{
		CellPool<Cell> pool(mgr);
		// Each size is half the cells already present, rounded down, plus 1: totals of 0, 1, 2 and
		// 4 give 1, 1, 2 and 3.
		const int zone_sizes[] = { 1, 1, 2, 3 };
		for (int i = 0; i < 7; ++i)
		{
			pool.take_cell();
		}
		ASSERT_EQ(pool.get_nbr_zones(), 4);
		EXPECT_EQ(pool.get_total(), 7);
		for (int z = 0; z < 4; ++z)
		{
			EXPECT_EQ(pool.use_zone(z)._nbr_cells, zone_sizes[z]) << z;
		}
		EXPECT_EQ(Cell::_nbr_live, 7);
	}
	EXPECT_EQ(Cell::_nbr_live, 0);
	EXPECT_EQ(mgr._nbr_alloc, mgr._nbr_free);
}

TEST(MmgrCellPoolTest, ReturnedCellIsReusedFirst)
{
	CountingMgr mgr;
	CellPool<Cell> pool(mgr);
	Cell* const a = pool.take_cell();
	a->_val = 5;
	pool.return_cell(a);
	EXPECT_EQ(pool.take_cell(), a);
	EXPECT_EQ(a->_val, 5);  // not constructed again
	EXPECT_EQ(pool.get_nbr_zones(), 1);
}

TEST(MmgrCellPoolTest, UnusedPoolGivesNothingBack)
{
	CountingMgr mgr;
	{
		CellPool<Cell> pool(mgr);
	}
	EXPECT_EQ(mgr._nbr_alloc, 0);
	EXPECT_EQ(mgr._nbr_free, 0);
}

TEST(MmgrCellPoolTest, FailedZoneIsRetried)
{
	CountingMgr mgr;
	CellPool<Cell> pool(mgr);
	pool.take_cell();
	mgr._fail_flag = true;
	EXPECT_THROW(pool.take_cell(), std::bad_alloc);
	mgr._fail_flag = false;
	EXPECT_NE(pool.take_cell(), nullptr);
	EXPECT_EQ(pool.get_nbr_zones(), 3);  // the failed one stays, with a null zone
	EXPECT_EQ(pool.use_zone(1)._zone_ptr, nullptr);
}

TEST(MmgrVectorTest, CapacityGrowsByHalf)
{
	CountingMgr mgr;
	Vector<int> v(&mgr);
	const int one = 7;
	v.resize_internal(1, &one);
	EXPECT_EQ(v.capacity(), 2);
	EXPECT_EQ(v[0], 7);
	const int more[] = { 8, 9 };
	// The pointer supplies only the added elements: 8 and 9 land at indices 1 and 2. The capacity
	// is 3 + 3 / 2 + 1 = 5.
	v.resize_internal(3, more);
	EXPECT_EQ(v.capacity(), 5);
	EXPECT_EQ(v[0], 7);
	EXPECT_EQ(v[1], 8);
	EXPECT_EQ(v[2], 9);
	int* const data = v.data();
	v.resize_internal(0, nullptr);
	EXPECT_EQ(v.size(), 0);
	EXPECT_EQ(v.capacity(), 5);
	EXPECT_EQ(v.data(), data);
}

// Sizes are worked out in 64 bits: what does not fit the manager's int is std::bad_alloc, never
// a small block from a wrapped-around size.
TEST(MmgrVectorTest, SizesBeyondIntAreBadAlloc)
{
	CountingMgr mgr;
	Vector<int64_t> v(&mgr);
	// INT_MAX / 8 + 1 is 268435456 elements; at 8 bytes each that makes 2^31, one more than an int
	// holds.
	EXPECT_THROW(v.reserve_and_copy(long(INT_MAX / 8) + 1, mgr, nullptr, 0), std::bad_alloc);
	EXPECT_THROW(v.resize_internal(long(INT32_MAX) - 1, nullptr), std::bad_alloc);
	EXPECT_EQ(mgr._nbr_alloc, 0);
	EXPECT_EQ(v.size(), 0);
	EXPECT_THROW(MemMgrInterface::get_block_size(int64_t(1) << 31, 1), std::bad_alloc);
	EXPECT_EQ(MemMgrInterface::get_block_size(100, 8), 800);
}

}  // namespace
}  // namespace mmgr
}  // namespace mem
}  // namespace zolt
