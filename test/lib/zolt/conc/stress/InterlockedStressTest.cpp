/*
 * Drives the atomic primitives, the modular add and a lazily built singleton from several threads
 * at once, then checks that the final state accounts for each operation. run_threads starts the
 * workers together and joins them before it returns, so the tests read shared variables and
 * per-thread results plainly afterwards. Conditions seen inside a worker are tallied in atomic
 * counters, and the expectations themselves run on the calling thread.
 */
#include "zolt/conc/AioAddMod.h"
#include "zolt/conc/AtomicIntOp.h"
#include "zolt/sys/Interlocked.h"
#include "zolt/util/SingletonBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace zolt
{
namespace
{

using sys::Interlocked;

// Must stay even: the 128-bit test expects NBR_THREADS / 2 incrementing threads, but its workers
// are picked by t % 2 == 0. Six gives 3 both ways, while five would give 3 workers against an
// expected 2.
const int NBR_THREADS = 6;

// Runs fnc(thread_index) on NBR_THREADS threads released at the same moment.
template <class F>
void run_threads(F fnc)
{
	std::atomic<bool> go { false };
	std::vector<std::thread> threads;
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		// t is captured by value because the loop goes on changing it while the thread starts. go
		// and fnc are captured by reference, which holds because the joins below come before
		// either goes out of scope.
		threads.emplace_back([&, t] {
			// Spinning keeps early threads from finishing their loops before the later ones exist,
			// which would leave little contention to test.
			while (!go.load(std::memory_order_acquire))
			{
			}
			fnc(t);
		});
	}
	go.store(true, std::memory_order_release);
	for (auto& th : threads)
	{
		th.join();
	}
}

TEST(InterlockedStressTest, CompareExchangeLoopsCountEveryIncrement)
{
	const int n = 20000;
	volatile int32_t c32 = 0;
	// Starts above the 32-bit range, so an exchange that handled only the low half would spoil the
	// total: 2^40 + 3 * 120000 is expected.
	volatile int64_t c64 = int64_t(1) << 40;
	run_threads([&](int) {
		for (int i = 0; i < n; ++i)
		{
			// Only a first guess, so relaxed order is enough: a stale value makes the exchange
			// fail and costs one more turn.
			int32_t old32 = __atomic_load_n(&c32, __ATOMIC_RELAXED);
			for (;;)
			{
				// The arguments are the target, the new value, then the expected one. The result
				// is the value found, so equality with old32 means that the store took place;
				// otherwise it serves as the next guess without another load.
				const int32_t found = Interlocked::compare_exchange_int32(c32, old32 + 1, old32);
				if (found == old32)
				{
					break;
				}
				old32 = found;
			}
			int64_t old64 = __atomic_load_n(&c64, __ATOMIC_RELAXED);
			for (;;)
			{
				const int64_t found = Interlocked::compare_exchange_int64(c64, old64 + 3, old64);
				if (found == old64)
				{
					break;
				}
				old64 = found;
			}
		}
	});
	EXPECT_EQ(c32, NBR_THREADS * n);
	EXPECT_EQ(c64, (int64_t(1) << 40) + int64_t(3) * NBR_THREADS * n);
}

// Each thread swaps its own tokens in; every token swapped out is unique and, with the one left
// in place, the whole set of tokens is found again: no value is lost or duplicated.
TEST(InterlockedStressTest, ExchangesLoseAndDuplicateNothing)
{
	const int n = 20000;
	// -1 lies outside the tokens 0 to 119999 and marks the initial content; a null pointer plays
	// that part for slotp.
	volatile int64_t slot64 = -1;
	volatile int32_t slot32 = -1;
	void* volatile slotp = nullptr;
	// Supplies a distinct address per token, never its contents. Token k maps to element k + 1, so
	// the last one, 119999, uses index 120000, the final element.
	std::vector<char> addr_base(size_t(NBR_THREADS) * n + 1);
	std::vector<std::vector<int64_t> > got64(NBR_THREADS);
	std::vector<std::vector<int32_t> > got32(NBR_THREADS);
	std::vector<std::vector<void*> > gotp(NBR_THREADS);
	run_threads([&](int t) {
		for (int i = 0; i < n; ++i)
		{
			// Ranges of different threads don't overlap: thread 2 at i = 5 swaps in 40005.
			const int64_t token = int64_t(t) * n + i;
			// The outer vectors have their full size before the threads start, and each thread
			// appends only to its own element, so no lock is needed.
			got64 [t].push_back(Interlocked::exchange_int64(slot64, token));
			got32 [t].push_back(Interlocked::exchange_int32(slot32, int32_t(token)));
			gotp [t].push_back(Interlocked::exchange_ptr(slotp, &addr_base [size_t(token) + 1]));
		}
	});
	// The token left in the slot was swapped out by nobody, so it is added here to complete the
	// set.
	std::vector<int64_t> all64 { slot64 };
	std::vector<int64_t> all32 { slot32 };
	std::vector<int64_t> allp { (slotp == nullptr) ? -1 : int64_t(static_cast<char*>(slotp) - &addr_base [1]) };
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		all64.insert(all64.end(), got64 [t].begin(), got64 [t].end());
		all32.insert(all32.end(), got32 [t].begin(), got32 [t].end());
		for (void* p : gotp [t])
		{
			allp.push_back((p == nullptr) ? -1 : int64_t(static_cast<char*>(p) - &addr_base [1]));
		}
	}
	for (std::vector<int64_t>* v : { &all64, &all32, &allp })
	{
		std::sort(v->begin(), v->end());
		ASSERT_EQ(v->size(), size_t(NBR_THREADS) * n + 1);
		for (size_t k = 0; k < v->size(); ++k)
		{
			// Sorted, the values must run -1, 0, 1 and so on up to 119999. A lost token leaves a
			// gap and a duplicate shifts its successors.
			ASSERT_EQ((*v) [k], int64_t(k) - 1);
		}
	}
}

// Both words always change together: a reader never sees a pair from two different writes.
TEST(InterlockedStressTest, Words128ChangeTogether)
{
	const int n = 10000;
	volatile Interlocked::Data128 d;
	d._data[0] = 0;
	// The second word is the complement of the first, a relation that a mix of two writes would
	// break.
	d._data[1] = ~uint64_t(0);
	std::atomic<int> torn { 0 };
	run_threads([&](int t) {
		for (int i = 0; i < n; ++i)
		{
			if (t % 2 == 0)
			{
				// Increment through compare-exchange.
				Interlocked::Data128 cur {{ 0, ~uint64_t(0) }};
				for (;;)
				{
					const Interlocked::Data128 nv {{ cur._data[0] + 1, ~(cur._data[0] + 1) }};
					Interlocked::Data128 found;
					Interlocked::compare_exchange_int128(found, d, nv, cur);
					if (found._data[0] == cur._data[0] && found._data[1] == cur._data[1])
					{
						break;
					}
					cur = found;
				}
			}
			else
			{
				// Read by exchanging a value with itself.
				Interlocked::Data128 seen;
				// The expected pair { 1, 1 } is not a word and its complement, so it matches no
				// valid content: the exchange stores nothing and just reports the pair it found.
				Interlocked::compare_exchange_int128(seen, d, Interlocked::Data128 {{ 0, 0 }}, Interlocked::Data128 {{ 1, 1 }});
				if (seen._data[1] != ~seen._data[0])
				{
					++torn;
				}
			}
		}
	});
	EXPECT_EQ(torn.load(), 0);
	EXPECT_EQ(d._data[0], uint64_t(NBR_THREADS / 2) * n);
	EXPECT_EQ(d._data[1], ~(uint64_t(NBR_THREADS / 2) * n));

	// exchange_int128 under contention: every value swapped out is one that was swapped in.
	volatile Interlocked::Data128 x;
	x._data[0] = 0;
	x._data[1] = 0;
	std::vector<std::vector<uint64_t> > got(NBR_THREADS);
	run_threads([&](int t) {
		for (int i = 0; i < n; ++i)
		{
			// Tokens start at 1 because the initial pair { 0, 0 } also satisfies the times-seven
			// relation and counts as value 0. The sorted list is then 0 to 60000.
			const uint64_t token = uint64_t(t) * n + i + 1;
			Interlocked::Data128 old;
			Interlocked::exchange_int128(old, x, Interlocked::Data128 {{ token, token * 7 }});
			got [t].push_back(old._data[0]);
			if (old._data[1] != old._data[0] * 7)
			{
				++torn;
			}
		}
	});
	EXPECT_EQ(torn.load(), 0);
	std::vector<uint64_t> all { x._data[0] };
	for (const auto& g : got)
	{
		all.insert(all.end(), g.begin(), g.end());
	}
	std::sort(all.begin(), all.end());
	for (size_t k = 0; k < all.size(); ++k)
	{
		ASSERT_EQ(all [k], uint64_t(k));
	}
}

TEST(InterlockedStressTest, AddModStaysInRangeAndCounts)
{
	const int n = 20000;
	const long mod = 1000;
	volatile long pos = 0;
	std::atomic<int> out_of_range { 0 };
	run_threads([&](int) {
		for (int i = 0; i < n; ++i)
		{
			// exec hands back the position before the addition, which must already lie in 0 to
			// 999.
			const long old = conc::AtomicIntOp::exec(pos, conc::AioAddMod<long>(1, mod));
			if (old < 0 || old >= mod)
			{
				++out_of_range;
			}
		}
	});
	EXPECT_EQ(out_of_range.load(), 0);
	EXPECT_EQ(pos, (long(NBR_THREADS) * n) % mod);
}

// The constructor counts itself first and fills the array afterwards, so a thread handed the
// object too early would read elements not yet set, and a second construction would show in the
// counter.
class RacedSingleton
: public util::SingletonBase<RacedSingleton>
{
public:
	static inline std::atomic<int> _nbr_constructions { 0 };
	RacedSingleton()
	{
		++_nbr_constructions;
		for (int i = 0; i < 100; ++i)
		{
			_data [i] = i;
		}
	}
	int _data [100];
};

TEST(SingletonStressTest, RacingFirstUseBuildsOneCompleteObject)
{
	std::atomic<int> bad { 0 };
	run_threads([&](int) {
		// No earlier code in this test asks for the instance, so the threads compete for its
		// construction.
		const RacedSingleton& s = RacedSingleton::use_instance();
		for (int i = 0; i < 100; ++i)
		{
			if (s._data [i] != i)
			{
				++bad;
			}
		}
	});
	EXPECT_EQ(bad.load(), 0);
	EXPECT_EQ(RacedSingleton::_nbr_constructions.load(), 1);
}

}  // namespace
}  // namespace zolt
