/*
 * Checks that procedure calls recorded in a Transaction replay later in order with their payloads,
 * and that TransactionMaster queues such transactions until receive() or tick() runs them. Plain
 * atoms end in record_proc, which logs what it was given into calls(); carried objects end in
 * counted_proc, which takes them back and destroys them. The log, g_received and the Counted
 * counters outlive a case, so cases clear them or compare against a value read at the start. The
 * TransactionMaster cases share one instance, and all but the clock case call receive() first, so
 * that nothing left queued reaches their checks.
 */
#include "zolt/kival/Clock.h"
#include "zolt/kivak/Transaction.h"
#include "zolt/kivak/TransactionMaster.h"

#include "../util/LogCapture.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using zolt::kivak::Transaction;
using zolt::kivak::TransactionMaster;

namespace
{

// What one replayed call was given. null_flag tells a null payload pointer from a zero length, and
// aligned_flag says something only when there was a payload.
struct Call
{
	void* target;
	unsigned long len;
	bool null_flag;
	std::vector<uint8_t> bytes;
	bool aligned_flag;
};

// The log is handed out by reference, so calls().clear() empties the one shared list. There is no
// lock: the cases using it replay on the test's own thread.
std::vector<Call>& calls()
{
	static std::vector<Call> c;
	return c;
}

void record_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr)
{
	// The alignment flag starts true, so an atom without a payload does not count as misaligned.
	Call c { target_ptr, len, data_ptr == nullptr, {}, true };
	if (data_ptr != nullptr)
	{
		c.bytes.assign(data_ptr, data_ptr + len);
		c.aligned_flag = reinterpret_cast<uintptr_t>(data_ptr) % alignof(std::max_align_t) == 0;
	}
	calls().push_back(c);
}

// Only the addresses matter: each element is a distinct target that the checks can recognise.
int g_tag [3];

// Records A (4-byte int 7), B (no payload), C (1 byte 9).
void record_abc(Transaction& t)
{
	const int32_t a = 7;
	t.push(&record_proc, &g_tag [0], sizeof(a), &a);
	t.push(&record_proc, &g_tag [1], 0, nullptr);
	const uint8_t c = 9;
	t.push(&record_proc, &g_tag [2], 1, &c);
}

// Counts its copies, moves and destructions, and the thread it died on.
struct Counted : Transaction::Carried
{
	static inline std::atomic<int> _nbr_destroyed { 0 };
	static inline std::atomic<int> _nbr_copied { 0 };
	Counted() = default;
	// Declaring this constructor leaves the class without an implicit move constructor, so even a
	// std::move of a Counted value would land here and be counted.
	Counted(const Counted&) { ++_nbr_copied; }
	~Counted() override { ++_nbr_destroyed; }
	std::string _text = "payload";
};

std::string g_received;

void counted_proc(void* /*target_ptr*/, unsigned long len, const uint8_t* data_ptr)
{
	// Ownership comes back from the payload bytes into obj, so the object dies when this procedure
	// returns, while run() is still going.
	std::unique_ptr<Counted> obj = Transaction::take_carried<Counted>(len, data_ptr);
	if (obj != nullptr)
	{
		g_received = obj->_text;
	}
}

}  // namespace

TEST(Transaction, AtomHeadIsProcTargetLengthInMachineWords)
{
	Transaction t;
	t.push(&record_proc, &g_tag [1], 0, nullptr);
	const uint8_t five [5] = { 1, 2, 3, 4, 5 };
	t.push(&record_proc, &g_tag [2], 5, five);
	const std::vector<uint8_t>& b = t.use_bytes();
	// With 8-byte pointers this is 24 + 24 + 5 = 53 bytes: an atom with no payload is its head
	// alone, and no padding follows the 5 bytes.
	ASSERT_EQ(b.size(), 3 * sizeof(void*) + 3 * sizeof(void*) + 5);
	uintptr_t head [3];
	std::memcpy(head, b.data() + 3 * sizeof(void*), sizeof(head));
	EXPECT_EQ(head [0], reinterpret_cast<uintptr_t>(&record_proc));
	EXPECT_EQ(head [1], reinterpret_cast<uintptr_t>(&g_tag [2]));
	EXPECT_EQ(head [2], 5u);
	EXPECT_EQ(std::memcmp(b.data() + 6 * sizeof(void*), five, 5), 0);
}

TEST(Transaction, ReplaysInOrderWithNullPayloadForEmptyAtoms)
{
	calls().clear();
	Transaction t;
	record_abc(t);
	t.run();
	ASSERT_EQ(calls().size(), 3u);
	EXPECT_EQ(calls() [0].target, &g_tag [0]);
	EXPECT_EQ(calls() [0].len, 4u);
	int32_t a = 0;
	std::memcpy(&a, calls() [0].bytes.data(), 4);
	EXPECT_EQ(a, 7);
	EXPECT_EQ(calls() [1].target, &g_tag [1]);
	EXPECT_EQ(calls() [1].len, 0u);
	EXPECT_TRUE(calls() [1].null_flag);
	EXPECT_EQ(calls() [2].target, &g_tag [2]);
	EXPECT_EQ(calls() [2].bytes, std::vector<uint8_t>({ 9 }));
	// The payloads are copies, aligned for any type, never pointers into the packed bytes.
	EXPECT_TRUE(calls() [0].aligned_flag);
	// With 8-byte pointers, C's payload lies at 24 + 4 + 24 + 24 = 76 in the packed bytes, and 76
	// % 16 = 12. A pointer straight into them would therefore fail a 16-byte alignment check.
	EXPECT_TRUE(calls() [2].aligned_flag);
	// Replaying leaves the atoms; clear keeps the capacity.
	EXPECT_FALSE(t.empty());
	const size_t cap = t.use_bytes().capacity();
	t.clear();
	EXPECT_TRUE(t.empty());
	EXPECT_EQ(t.use_bytes().capacity(), cap);
}

TEST(Transaction, LargePayloadReplaysWhole)
{
	calls().clear();
	std::vector<uint8_t> big(1000);
	for (size_t i = 0; i < big.size(); ++i)
	{
		// The value wraps modulo 256, so byte 37 is 259 - 256 = 3. As 7 is odd, the pattern
		// repeats only after 256 bytes, and a chunk shifted by less would show.
		big [i] = uint8_t(i * 7);
	}
	Transaction t;
	t.push(&record_proc, nullptr, (unsigned long)big.size(), big.data());
	t.run();
	ASSERT_EQ(calls().size(), 1u);
	EXPECT_EQ(calls() [0].bytes, big);
	EXPECT_TRUE(calls() [0].aligned_flag);
}

TEST(Transaction, CarriedValueIsMovedOnceAndDestroyedOnce)
{
	const int destroyed = Counted::_nbr_destroyed;
	const int copied = Counted::_nbr_copied;
	g_received.clear();
	{
		Transaction front;
		front.push_carried(&counted_proc, nullptr, std::make_unique<Counted>());
		EXPECT_EQ(front.get_nbr_carried(), 1u);
		Transaction token;
		// take() moves both the packed bytes and the ownership of carried objects, leaving front
		// empty without destroying anything.
		token.take(front);
		EXPECT_TRUE(front.empty());
		EXPECT_EQ(front.get_nbr_carried(), 0u);
		EXPECT_EQ(Counted::_nbr_destroyed, destroyed);
		token.run();
		EXPECT_EQ(g_received, "payload");
		// The object is already gone while token still exists, so the check after the scope proves
		// that token's destructor does not release it again.
		EXPECT_EQ(Counted::_nbr_destroyed, destroyed + 1);
	}
	// Nothing left to release once replayed, and the value was never copied.
	EXPECT_EQ(Counted::_nbr_destroyed, destroyed + 1);
	EXPECT_EQ(Counted::_nbr_copied, copied);

	// Cleared or destroyed unreplayed: released once as well.
	{
		Transaction t;
		t.push_carried(&counted_proc, nullptr, std::make_unique<Counted>());
		t.clear();
		EXPECT_EQ(Counted::_nbr_destroyed, destroyed + 2);
		// The cleared transaction is used again. This second object is released by the destructor
		// at the end of the scope, which gives destroyed + 3.
		t.push_carried(&counted_proc, nullptr, std::make_unique<Counted>());
	}
	EXPECT_EQ(Counted::_nbr_destroyed, destroyed + 3);
}

TEST(TransactionMaster, EmptySendQueuesNothing)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.receive();
	const int64_t free_before = m.get_nbr_free_tokens();
	calls().clear();
	m.send();
	EXPECT_EQ(m.get_nbr_free_tokens(), free_before);
	m.receive();
	EXPECT_TRUE(calls().empty());
}

TEST(TransactionMaster, TransactionsReplayInSendingOrderAndReturnTokens)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.receive();
	const int64_t free_before = m.get_nbr_free_tokens();
	calls().clear();
	record_abc(TransactionMaster::use());
	m.send();
	EXPECT_TRUE(TransactionMaster::use().empty());
	const uint8_t d = 42;
	TransactionMaster::use().push(&record_proc, &g_tag [0], 1, &d);
	m.send();
	// A sent transaction holds one token until it is replayed, so two sends take two. The three
	// atoms of the first share a single token.
	EXPECT_EQ(m.get_nbr_free_tokens(), free_before - 2);
	EXPECT_TRUE(calls().empty());
	m.tick(1.0);
	ASSERT_EQ(calls().size(), 4u);
	EXPECT_EQ(calls() [0].target, &g_tag [0]);
	EXPECT_EQ(calls() [1].target, &g_tag [1]);
	EXPECT_EQ(calls() [2].target, &g_tag [2]);
	EXPECT_EQ(calls() [3].bytes, std::vector<uint8_t>({ 42 }));
	EXPECT_EQ(m.get_nbr_free_tokens(), free_before);
}

TEST(TransactionMaster, PoolGrowsByZonesWithoutLosingTransactions)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.receive();
	// Only this test ever has more than a few tokens out, so the pool is still at its start.
	ASSERT_EQ(m.get_capacity(), 160u);
	calls().clear();
	std::vector<unsigned long> capacities { m.get_capacity() };
	for (int32_t i = 0; i < 400; ++i)
	{
		// The payload is copied at push, so i may change while earlier transactions are still
		// waiting.
		TransactionMaster::use().push(&record_proc, nullptr, sizeof(i), &i);
		m.send();
		if (m.get_capacity() != capacities.back())
		{
			capacities.push_back(m.get_capacity());
		}
	}
	// The pool grows by 144 and then by 216, the second step being 1.5 times the first. 304 tokens
	// cannot hold 400 waiting transactions, 520 can, and 120 stay free.
	EXPECT_EQ(capacities, std::vector<unsigned long>({ 160, 304, 520 }));
	EXPECT_EQ(m.get_nbr_free_tokens(), 520 - 400);
	m.receive();
	ASSERT_EQ(calls().size(), 400u);
	for (int32_t i = 0; i < 400; ++i)
	{
		int32_t v = -1;
		std::memcpy(&v, calls() [i].bytes.data(), sizeof(v));
		ASSERT_EQ(v, i);
	}
	EXPECT_EQ(m.get_nbr_free_tokens(), 520);
}

TEST(TransactionMaster, SendsBeforeInitAreDroppedAndReleased)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.receive();
	zolt::test::LogCapture log;
	const int destroyed = Counted::_nbr_destroyed;
	calls().clear();
	g_received.clear();
	for (int i = 0; i < 3; ++i)
	{
		TransactionMaster::use().push(&record_proc, nullptr, 0, nullptr);
		TransactionMaster::use().push_carried(&counted_proc, nullptr, std::make_unique<Counted>());
		// Each round sends one transaction of two atoms. init() reports per transaction, so three
		// rounds give three log entries, not six.
		m.send();
	}
	// Read after the sends, so the later + 3 is exactly the tokens that init() gives back.
	const int64_t free_sent = m.get_nbr_free_tokens();
	m.init(0.0);
	EXPECT_EQ(log.count_containing("kivak Transaction dropped"), 3);
	EXPECT_TRUE(calls().empty());
	EXPECT_TRUE(g_received.empty());
	EXPECT_EQ(Counted::_nbr_destroyed, destroyed + 3);
	EXPECT_EQ(m.get_nbr_free_tokens(), free_sent + 3);
	m.tick(0.1);
	EXPECT_TRUE(calls().empty());
}

TEST(TransactionMaster, SteadySendingAndReplayAllocateNothing)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.receive();
	// Static, so that add_proc needs no capture and converts to a plain function pointer.
	static int64_t sum = 0;
	auto add_proc = [](void*, unsigned long len, const uint8_t* data_ptr) {
		int32_t v = 0;
		// The empty atoms arrive with a null payload; the length test keeps them away from memcpy
		// and they add 0.
		if (len == sizeof(v))
		{
			std::memcpy(&v, data_ptr, sizeof(v));
		}
		sum += v;
	};
	auto round = [&m, add_proc] {
		for (int32_t k = 1; k <= 4; ++k)
		{
			TransactionMaster::use().push(add_proc, nullptr, sizeof(k), &k);
			TransactionMaster::use().push(add_proc, nullptr, 0, nullptr);
			m.send();
		}
		m.receive();
	};
	// Two warm-up rounds let the buffers reach their working size before allocations are counted.
	round();
	round();
	sum = 0;
	zolt::test::AllocCounter counter;
	round();
	EXPECT_EQ(counter.count(), 0);
	// One round adds 1 + 2 + 3 + 4 = 10, which shows that the counted round really replayed its
	// atoms.
	EXPECT_EQ(sum, 10);
}

TEST(TransactionMaster, ClockStageZeroReplays)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	zolt::kival::Clock& clock = zolt::kival::Clock::use_instance();
	clock.init(0.0);
	calls().clear();
	record_abc(TransactionMaster::use());
	m.send();
	// Nothing here calls receive() or tick() on the master, so the three calls must come from the
	// clock's own tick.
	clock.tick(0.02);
	EXPECT_EQ(calls().size(), 3u);
}

TEST(TransactionMaster, SendWaitWithoutVideoThreadAppliesAtOnce)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.receive();
	zolt::test::LogCapture log;
	calls().clear();
	record_abc(TransactionMaster::use());
	// With no video thread to wait for, the atoms run inside this call and one log entry says so;
	// no receive() follows.
	m.send_wait_vbr();
	EXPECT_EQ(calls().size(), 3u);
	EXPECT_EQ(log.count_containing("no video thread running"), 1);
	EXPECT_TRUE(TransactionMaster::use().empty());
}

// The recording thread sends while another thread plays the video thread's part; every
// transaction arrives once and in order, and what it carried dies on the receiving thread.
TEST(TransactionMaster, HandOverBetweenThreads)
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.receive();
	constexpr int32_t nbr_sent = 3000;
	// Static because seen_proc must stay captureless. Only the video thread touches it between the
	// start of that thread and join().
	static std::vector<int32_t> seen;
	seen.clear();
	seen.reserve(nbr_sent);
	static std::atomic<int> carried_left { 0 };
	struct Item : Transaction::Carried
	{
		int32_t _v = 0;
		~Item() override { carried_left.fetch_sub(1); }
	};
	auto seen_proc = [](void*, unsigned long len, const uint8_t* data_ptr) {
		std::unique_ptr<Item> it = Transaction::take_carried<Item>(len, data_ptr);
		seen.push_back(it->_v);
	};
	std::atomic<bool> done { false };
	std::thread video([&] {
		// done alone is not enough to stop: the last transactions may still be queued when it is
		// set, so the loop goes on until all have been seen.
		for (int frame = 0; !done.load() || seen.size() < size_t(nbr_sent); ++frame)
		{
			m.tick(frame * 0.016);
			std::this_thread::yield();
		}
	});
	for (int32_t i = 0; i < nbr_sent; ++i)
	{
		auto it = std::make_unique<Item>();
		it->_v = i;
		// Counted before the push, as the other thread may destroy the item as soon as it is sent.
		carried_left.fetch_add(1);
		TransactionMaster::use().push_carried(seen_proc, nullptr, std::move(it));
		m.send();
	}
	done.store(true);
	// join() orders the video thread's writes to seen before the reads below.
	video.join();
	ASSERT_EQ(seen.size(), size_t(nbr_sent));
	for (int32_t i = 0; i < nbr_sent; ++i)
	{
		ASSERT_EQ(seen [i], i);
	}
	EXPECT_EQ(carried_left.load(), 0);
}
