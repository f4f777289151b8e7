// Run-loop send to delivery, a port round trip between two threads, and the lock-free queue
// beside a mutex-guarded deque with one and four producers.
#include "zolt/conc/CellPool.h"
#include "zolt/conc/LockFreeQueue.h"
#include "zolt/task/Event.h"
#include "zolt/task/Observer.h"
#include "zolt/task/Port.h"
#include "zolt/task/RunLoopBase.h"
#include "zolt/task/RunLoopManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using namespace zolt;

// Passes run by hand on the benchmark thread.
class HandLoop
: public task::RunLoopBase
{
public:
	double get_time() const override { return 0; }
	void pass()
	{
		// The later stages run only when process_pre returns true.
		if (process_pre())
		{
			process();
			process_post();
		}
	}

protected:
	// The loop has no run, stop or wake-up of its own; events move only when pass() is called.
	bool do_run() override { return false; }
	void do_stop() override {}
	void do_signal() override {}
	void do_update_time() override {}
};

struct Sink
{
	long _sum = 0;
	// The popped type must match the int pushed by the sender. The sum gives the delivery a
	// visible result.
	void event(task::Event& evt) { _sum += evt.pop<int>(); }
};

void BM_RunLoopSendDeliver(benchmark::State& state)
{
	HandLoop loop;
	task::RunLoopManager::use_instance().push_current(loop);
	task::Observer obs("zolt.bench.sink");
	Sink sink;
	obs._event_delegate = util::Delegate::make<Sink, task::Event, &Sink::event>(sink);
	loop.add(obs);
	for (auto _ : state)
	{
		// Each iteration gets its own event and does not touch it after send. The pass follows on
		// the same thread, so the timing covers both sending and delivery.
		task::Event* const evt = task::Event::get("bench");
		evt->push(1);
		obs.send(*evt);
		loop.pass();
	}
	benchmark::DoNotOptimize(sink._sum);
	// The observer leaves the loop while it and the sink its delegate points to still exist.
	loop.remove(obs);
	task::RunLoopManager::use_instance().pop_current(loop);
}
BENCHMARK(BM_RunLoopSendDeliver);

void BM_PortRoundTrip(benchmark::State& state)
{
	task::Port to_echo;
	task::Port back;
	std::atomic<bool> quit { false };
	std::thread echo([&] {
		for (;;)
		{
			task::Event evt = to_echo.recv();
			const int v = evt.pop<int>();
			task::Event* const answer = task::Event::get("echo");
			answer->push(v);
			back.send(*answer);
			// The answer is sent before this test, so even the negative stop value gets a reply.
			if (v < 0)
			{
				return;
			}
		}
	});
	int i = 0;
	for (auto _ : state)
	{
		task::Event* const evt = task::Event::get("ping");
		evt->push(i++);
		to_echo.send(*evt);
		task::Event answer = back.recv();
		benchmark::DoNotOptimize(answer.pop<int>());
	}
	task::Event* const stop = task::Event::get("stop");
	stop->push(-1);
	to_echo.send(*stop);
	// Takes the reply to the stop value, so back is drained before the join. The ports are
	// captured by reference and must outlive the echo thread.
	back.recv();
	echo.join();
	quit = true;
}
BENCHMARK(BM_PortRoundTrip)->UseRealTime();

// Divides evenly by 1 and 4 producers. With 3, each would make 33333 and only 99999 items would
// pass, while the result would still count 100000.
constexpr int nbr_items = 100000;

void BM_LockFreeQueue(benchmark::State& state)
{
	const int nbr_producers = int(state.range(0));
	// The pool outlives the iterations, so cells returned by the consumer are used again; the
	// queue is new each time.
	conc::CellPool<int> pool;
	pool.expand_to(4096);
	for (auto _ : state)
	{
		conc::LockFreeQueue<int> q;
		std::vector<std::thread> producers;
		const int per = nbr_items / nbr_producers;
		for (int p = 0; p < nbr_producers; ++p)
		{
			producers.emplace_back([&] {
				for (int k = 0; k < per; ++k)
				{
					conc::LockFreeCell<int>* const c = pool.take_cell();
					c->_val = k;
					q.enqueue(c);
				}
			});
		}
		int got = 0;
		// Ends on the count, not on an empty queue: dequeue may find nothing while producers are
		// still at work, and the loop then simply tries again.
		while (got < per * nbr_producers)
		{
			if (conc::LockFreeCell<int>* const c = q.dequeue())
			{
				pool.return_cell(c);
				++got;
			}
		}
		// The producers use the iteration's queue by reference, so they are joined before it goes
		// away. Starting and joining them is part of the measured time.
		for (auto& t : producers)
		{
			t.join();
		}
	}
	state.SetItemsProcessed(state.iterations() * nbr_items);
}
BENCHMARK(BM_LockFreeQueue)->Arg(1)->Arg(4)->UseRealTime();

void BM_MutexDeque(benchmark::State& state)
{
	const int nbr_producers = int(state.range(0));
	for (auto _ : state)
	{
		std::deque<int> q;
		std::mutex m;
		std::vector<std::thread> producers;
		const int per = nbr_items / nbr_producers;
		for (int p = 0; p < nbr_producers; ++p)
		{
			producers.emplace_back([&] {
				for (int k = 0; k < per; ++k)
				{
					std::lock_guard<std::mutex> lock(m);
					q.push_back(k);
				}
			});
		}
		int got = 0;
		while (got < per * nbr_producers)
		{
			// The consumer takes the lock even to find the deque empty, so its polling competes
			// with the producers.
			std::lock_guard<std::mutex> lock(m);
			if (!q.empty())
			{
				q.pop_front();
				++got;
			}
		}
		for (auto& t : producers)
		{
			t.join();
		}
	}
	state.SetItemsProcessed(state.iterations() * nbr_items);
}
BENCHMARK(BM_MutexDeque)->Arg(1)->Arg(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
