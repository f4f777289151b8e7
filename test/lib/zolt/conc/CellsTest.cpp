#include "zolt/conc/CellPool.h"
#include "zolt/conc/LockFreeQueue.h"
#include "zolt/conc/LockFreeStack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zolt
{
namespace conc
{
namespace
{

typedef LockFreeCell<int> Cell;

TEST(CellPoolTest, ZoneSizesAndTotals)
{
	const uint32_t sizes[] = { 64, 96, 144, 216, 324, 486, 729, 1093, 1639, 2458 };
	const unsigned long totals[] = { 64, 160, 304, 520, 844, 1330, 2059, 3152 };
	for (int k = 0; k < 10; ++k)
	{
		EXPECT_EQ(CellPool<int>::get_zone_size(k), sizes[k]) << k;
	}
	for (int k = 0; k < 8; ++k)
	{
		EXPECT_EQ(CellPool<int>::get_capacity(k + 1), totals[k]) << k;
	}
}

TEST(CellPoolTest, ExpandToBuildsTheLeadingZones)
{
	struct Case
	{
		unsigned long _request;
		int _nbr_zones_after;
	};
	// Applied one after the other on the same pool.
	const Case cases[] = { { 0, 0 }, { 128, 2 }, { 161, 3 }, { 100, 3 } };
	CellPool<int> pool;
	for (const Case& c : cases)
	{
		pool.expand_to(c._request);
		EXPECT_EQ(pool.get_nbr_zones(), c._nbr_zones_after) << c._request;
	}
	// 64 + 96 + 144 free cells, each once.
	std::set<Cell*> seen;
	for (int i = 0; i < 304; ++i)
	{
		seen.insert(pool.take_cell());
	}
	EXPECT_EQ(seen.size(), 304u);
	EXPECT_EQ(pool.get_nbr_zones(), 3);
}

TEST(CellPoolTest, SixtyFifthTakeBuildsZoneOne)
{
	CellPool<int> pool;
	pool.expand_to(32);
	EXPECT_EQ(pool.get_nbr_zones(), 1);
	std::vector<Cell*> taken;
	for (int i = 0; i < 64; ++i)
	{
		taken.push_back(pool.take_cell());
	}
	EXPECT_EQ(pool.get_nbr_zones(), 1);
	taken.push_back(pool.take_cell());
	EXPECT_EQ(pool.get_nbr_zones(), 2);
	for (int i = 0; i < 95; ++i)
	{
		taken.push_back(pool.take_cell());
	}
	EXPECT_EQ(pool.get_nbr_zones(), 2);
	taken.push_back(pool.take_cell());
	EXPECT_EQ(pool.get_nbr_zones(), 3);
	for (Cell* c : taken)
	{
		pool.return_cell(c);
	}
}

TEST(CellPoolTest, ReturnedCellIsTakenNext)
{
	CellPool<int> pool;
	Cell* const a = pool.take_cell();
	Cell* const b = pool.take_cell();
	EXPECT_NE(a, b);
	EXPECT_EQ(a->_next.get_ptr(), nullptr);
	pool.return_cell(a);
	pool.return_cell(b);
	EXPECT_EQ(pool.take_cell(), b);
	EXPECT_EQ(pool.take_cell(), a);
}

// The slot of a zone that another thread built meanwhile keeps its block; the late block is freed
// and none of its cells reach the free stack.
class PoolProbe
: public CellPool<int>
{
public:
	using CellPool<int>::allocate_zone;
	~PoolProbe() override
	{
		clear_all();
		if (Zone* const z = _slot.swap(nullptr))
		{
			destroy_zone(z);
		}
	}
	AtomicPtr<Zone> _slot;
};

TEST(CellPoolTest, ZoneBuiltTwiceIsInstalledOnce)
{
	PoolProbe pool;
	pool.allocate_zone(0, 64, pool._slot);
	const void* const first = pool._slot.get();
	pool.allocate_zone(0, 64, pool._slot);
	EXPECT_EQ(pool._slot.get(), first);
	std::set<Cell*> seen;
	for (int i = 0; i < 64; ++i)
	{
		seen.insert(pool.take_cell());
	}
	EXPECT_EQ(seen.size(), 64u);
	EXPECT_EQ(pool.get_nbr_zones(), 0);
	// The free stack is empty now: the next take has to build a zone.
	pool.take_cell();
	EXPECT_EQ(pool.get_nbr_zones(), 1);
}

struct Throwing
{
	static inline int _nbr_built = 0;
	static inline int _throw_at = -1;
	Throwing()
	{
		if (_nbr_built == _throw_at)
		{
			throw std::runtime_error("no");
		}
		++_nbr_built;
	}
	~Throwing() { --_nbr_built; }
};

TEST(CellPoolTest, FailedZoneLeavesThePoolConsistent)
{
	CellPool<Throwing> pool;
	Throwing::_throw_at = 10;
	EXPECT_THROW(pool.take_cell(), std::runtime_error);
	EXPECT_EQ(Throwing::_nbr_built, 0);
	EXPECT_EQ(pool.get_nbr_zones(), 0);
	Throwing::_throw_at = -1;
	EXPECT_NE(pool.take_cell(), nullptr);
	EXPECT_EQ(Throwing::_nbr_built, 64);
	pool.clear_all();
	EXPECT_EQ(Throwing::_nbr_built, 0);
}

TEST(LockFreeQueueTest, SingleCells)
{
	Cell a;
	Cell b;
	LockFreeQueue<int> q;
	EXPECT_EQ(q.dequeue(), nullptr);
	q.enqueue(&a);
	EXPECT_EQ(q.dequeue(), &a);
	EXPECT_EQ(q.dequeue(), nullptr);

	LockFreeQueue<int> q2;
	q2.enqueue(&a);
	q2.enqueue(&b);
	EXPECT_EQ(q2.dequeue(), &a);
	EXPECT_EQ(q2.dequeue(), &b);
	EXPECT_EQ(q2.dequeue(), nullptr);
	// The dummy came back behind B: B links to it and it is the tail.
	EXPECT_EQ(b._next.get_ptr(), q2.get_dummy_ptr());
	EXPECT_EQ(q2.get_tail_ptr(), q2.get_dummy_ptr());
}

TEST(LockFreeQueueTest, ChainComesOutInOrder)
{
	Cell a;
	Cell b;
	Cell c;
	a._next.set(&b);
	b._next.set(&c);
	c._next.set(nullptr);
	LockFreeQueue<int> q;
	q.enqueue_chain(&a);
	EXPECT_EQ(q.dequeue(), &a);
	EXPECT_EQ(q.dequeue(), &b);
	EXPECT_EQ(q.dequeue(), &c);
	EXPECT_EQ(q.dequeue(), nullptr);
}

// A producer whose view of the tail is stale cannot link onto a cell that has left the queue.
TEST(LockFreeQueueTest, StaleLinkSnapshotFails)
{
	Cell a;
	Cell b;
	LockFreeQueue<int> q;
	q.enqueue(&a);
	// A delayed producer read a's link as (null, lc) while a was the tail.
	const uint32_t lc = a._next.get_count();
	q.enqueue(&b);
	EXPECT_EQ(q.dequeue(), &a);
	// a goes back to a pool and is taken again: its link is null once more.
	a._next.set(nullptr);
	Cell f;
	EXPECT_FALSE(a._next.cas(&f, nullptr, lc));
	EXPECT_EQ(q.dequeue(), &b);
	EXPECT_EQ(q.dequeue(), nullptr);
}

TEST(LockFreeStressTest, PoolAndQueueLoseNoCell)
{
	constexpr int nbr_producers = 4;
	constexpr int nbr_per_producer = 20000;
	CellPool<int> pool;
	pool.expand_to(32);
	LockFreeQueue<int> q;
	std::atomic<int> nbr_done { 0 };
	std::vector<std::thread> producers;
	for (int p = 0; p < nbr_producers; ++p)
	{
		producers.emplace_back([&, p] {
			for (int i = 0; i < nbr_per_producer; ++i)
			{
				Cell* const c = pool.take_cell();
				c->_val = p * nbr_per_producer + i;
				q.enqueue(c);
			}
			++nbr_done;
		});
	}
	std::vector<int> last(nbr_producers, -1);
	std::vector<char> seen(nbr_producers * nbr_per_producer, 0);
	int nbr_received = 0;
	while (nbr_received < nbr_producers * nbr_per_producer)
	{
		Cell* const c = q.dequeue();
		if (c == nullptr)
		{
			std::this_thread::yield();
			continue;
		}
		const int v = c->_val;
		pool.return_cell(c);
		ASSERT_EQ(seen[v], 0) << v;
		seen[v] = 1;
		const int p = v / nbr_per_producer;
		EXPECT_GT(v, last[p]);  // each producer's order is kept
		last[p] = v;
		++nbr_received;
	}
	for (auto& t : producers)
	{
		t.join();
	}
	EXPECT_EQ(q.dequeue(), nullptr);
}

TEST(LockFreeStressTest, StackHandsOutEachCellOnce)
{
	constexpr int nbr_threads = 4;
	constexpr int nbr_cells = 256;
	std::vector<Cell> cells(nbr_cells);
	LockFreeStack<int> stack;
	for (Cell& c : cells)
	{
		stack.push(&c);
	}
	std::vector<std::atomic<int>> owner(nbr_cells);
	std::atomic<bool> bad { false };
	std::vector<std::thread> threads;
	for (int t = 0; t < nbr_threads; ++t)
	{
		threads.emplace_back([&, t] {
			for (int i = 0; i < 20000; ++i)
			{
				Cell* const c = stack.pop();
				if (c == nullptr)
				{
					continue;
				}
				const size_t k = size_t(c - cells.data());
				int expected = 0;
				if (!owner[k].compare_exchange_strong(expected, t + 1) || c->_next.get_ptr() != nullptr)
				{
					bad = true;
				}
				owner[k].store(0);
				stack.push(c);
			}
		});
	}
	for (auto& th : threads)
	{
		th.join();
	}
	EXPECT_FALSE(bad.load());
	int n = 0;
	while (stack.pop() != nullptr)
	{
		++n;
	}
	EXPECT_EQ(n, nbr_cells);
}

}  // namespace
}  // namespace conc
}  // namespace zolt
