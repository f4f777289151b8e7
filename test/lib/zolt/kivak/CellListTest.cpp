/*
 * Checks a doubly linked list whose cells form a ring around a sentinel, and the pool the cells
 * come from. Lists of the same element type share one pool: clearing a list gives its cells back,
 * and the next insertion into either list takes the cell returned last. The tests compare cell
 * addresses to see this.
 */
#include "zolt/kivak/CellList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zolt::kivak::CellGeneric;
using zolt::kivak::CellList;

namespace
{

template <class T>
std::vector<T> items(CellList<T>& l)
{
	std::vector<T> v;
	for (auto it = l.begin(); !(it == l.end()); ++it)
	{
		v.push_back(*it);
	}
	return v;
}

}  // namespace

TEST(CellList, FirstElementLinksToTheSentinelBothWays)
{
	CellList<int> l;
	EXPECT_TRUE(l.empty());
	l.insert(l.end(), 5);
	// With a single element both links of the sentinel lead to it and both of its links lead back.
	CellGeneric& s = l.use_sentinel();
	CellGeneric* const c = s.get_child();
	ASSERT_NE(c, &s);
	EXPECT_EQ(s.get_prev(), c);
	EXPECT_EQ(c->get_child(), &s);
	EXPECT_EQ(c->get_prev(), &s);
	EXPECT_EQ(l.front(), 5);
	EXPECT_EQ(l.back(), 5);
}

TEST(CellList, InsertsAtFrontAndEndAndErasesRanges)
{
	CellList<std::string> l;
	l.insert(l.end(), "b");
	l.insert(l.begin(), "a");
	l.insert(l.end(), "c");
	EXPECT_EQ(items(l), std::vector<std::string>({ "a", "b", "c" }));
	auto second = l.begin();
	++second;
	// An empty range erases nothing and gives back its position.
	EXPECT_TRUE(l.erase(second, second) == second);
	EXPECT_EQ(items(l).size(), 3u);
	auto last = l.end();
	--last;
	// Erases a and b; the iterator to c stays valid and is returned.
	EXPECT_TRUE(l.erase(l.begin(), last) == last);
	EXPECT_EQ(items(l), std::vector<std::string>({ "c" }));
	l.clear();
	EXPECT_TRUE(l.empty());
	l.clear();
}

TEST(CellList, FreedCellsAreReusedLastInFirstOut)
{
	CellList<int> l;
	l.push_back(1);
	l.push_back(2);
	l.push_back(3);
	std::vector<CellGeneric*> cells;
	for (auto it = l.begin(); !(it == l.end()); ++it)
	{
		cells.push_back(it.get_cell());
	}
	l.clear();
	CellList<int> other;
	// The cells went back in list order, so cells [2] is on top: other gets it, l gets cells [1],
	// then other gets cells [0].
	other.push_back(7);
	l.push_back(8);
	other.push_back(9);
	EXPECT_EQ(other.begin().get_cell(), cells [2]);
	EXPECT_EQ(l.begin().get_cell(), cells [1]);
	auto it = other.begin();
	++it;
	EXPECT_EQ(it.get_cell(), cells [0]);
}

// The shared pool is such a pool; a private one starts fresh whatever ran before.
TEST(CellList, PoolZonesFollowTheCellCount)
{
	zolt::kivak::MemMgrAutoGrow mgr;
	zolt::kivak::CellPoolWrapper::Pool pool(mgr);
	std::vector<CellGeneric*> cells;
	for (int i = 0; i < 8; ++i)
	{
		cells.push_back(pool.take_cell());
	}
	std::vector<int32_t> sizes;
	for (int32_t z = 0; z < pool.get_nbr_zones(); ++z)
	{
		sizes.push_back(pool.use_zone(z)._nbr_cells);
	}
	// The zones hold 1, 2, 4, 7 and 11 cells when added up, so the eighth cell is the first of the
	// fifth zone.
	EXPECT_EQ(sizes, std::vector<int32_t>({ 1, 1, 2, 3, 4 }));
	EXPECT_EQ(pool.get_total(), 11);
	EXPECT_EQ(pool.use_zone(4)._nbr_used, 1);
	EXPECT_EQ(cells [7], pool.use_zone(4)._zone_ptr);
	for (CellGeneric* c : cells)
	{
		EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % alignof(CellGeneric), 0u);
	}
	pool.return_cell(cells [3]);
	pool.return_cell(cells [5]);
	EXPECT_EQ(pool.take_cell(), cells [5]);
	EXPECT_EQ(pool.take_cell(), cells [3]);
	EXPECT_EQ(mgr.get_allocated_mem(), mgr.get_total_mem());
}

TEST(CellList, CopiesAndDestroysItsElements)
{
	struct Tracked
	{
		int* _live;
		explicit Tracked(int* live) : _live(live) { ++*_live; }
		Tracked(const Tracked& o) : _live(o._live) { ++*_live; }
		~Tracked() { --*_live; }
	};
	int live = 0;
	{
		Tracked t(&live);
		CellList<Tracked> l;
		l.push_back(t);
		l.push_back(t);
		// One is t itself, two are the copies in the list. Erasing destroys its copy at once,
		// although the cell only goes back to the pool.
		EXPECT_EQ(live, 3);
		l.erase(l.begin(), ++l.begin());
		EXPECT_EQ(live, 2);
	}
	EXPECT_EQ(live, 0);
}
