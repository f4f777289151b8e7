/*
 * Tests how run loops, observers and ports pass events between threads. An event sent to an
 * observer is queued on its loop, which is signalled once and then handles the queue in a pass:
 * pre calls, events and stops, post calls. Most tests drive the passes by hand on the test thread
 * and compare a log of the calls; the last ones run a loop on a thread of its own. A loop must be
 * current, through push_current, for sends to be queued, and a stop takes effect inside a pass,
 * which a stop from another thread waits for once the loop is bound to a thread.
 */
#include "zolt/task/Event.h"
#include "zolt/task/Observer.h"
#include "zolt/task/Port.h"
#include "zolt/task/RunLoopBase.h"
#include "zolt/task/RunLoopManager.h"

#include "../util/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zolt
{
namespace task
{
namespace
{

// A loop driven by hand (pass()) or on a thread (run()), counting its wake-ups.
class TestLoop
: public RunLoopBase
{
public:
	// Released here and not left to the base destructor, because by then the overrides and _wake
	// of this class are gone.
	~TestLoop() override { release(); }
	double get_time() const override { return 0; }
	void pass()
	{
		if (process_pre())
		{
			process();
			process_post();
		}
	}
	std::atomic<int> _nbr_signals { 0 };
	std::atomic<int> _nbr_stops { 0 };

protected:
	bool do_run() override
	{
		// Reset at the start, so the loop can be run again after a stop.
		_stopped_flag = false;
		while (!_stopped_flag)
		{
			// A burst of sends gives a single signal, so the pass after one wake-up has to empty
			// the whole queue.
			_wake.wait(-1);
			pass();
		}
		return false;
	}
	void do_stop() override
	{
		++_nbr_stops;
		_stopped_flag = true;
	}
	void do_signal() override
	{
		++_nbr_signals;
		_wake.signal(1);
	}
	void do_update_time() override {}

private:
	// Needs no atomic: do_stop is called from within a pass, on the thread that also tests the
	// flag in do_run.
	bool _stopped_flag = false;
	sys::ThreadSync _wake;
};

// Records what reaches an observer: "pre", "post", "enter", "exit" and popped int values.
class Recorder
{
public:
	// The delegates keep a reference to this object, so a Recorder must stay at its address while
	// its observer is in use. Without a log of the caller's it writes to its own.
	explicit Recorder(const char* name_0, std::vector<std::string>* log_ptr = nullptr)
	: _observer(name_0), _log_ptr(log_ptr != nullptr ? log_ptr : &_own_log)
	{
		_observer._pre_delegate = util::Delegate::make<Recorder, &Recorder::pre>(*this);
		_observer._post_delegate = util::Delegate::make<Recorder, &Recorder::post>(*this);
		_observer._enter_delegate = util::Delegate::make<Recorder, &Recorder::enter>(*this);
		_observer._exit_delegate = util::Delegate::make<Recorder, &Recorder::exit>(*this);
		_observer._event_delegate = util::Delegate::make<Recorder, Event, &Recorder::event>(*this);
	}
	void pre() { note("pre"); if (_on_pre) _on_pre(); }
	void post() { note("post"); if (_on_post) _on_post(); }
	void enter() { note("enter"); }
	void exit() { note("exit"); }
	void event(Event& evt)
	{
		// Noted before the hook runs, so an event whose hook throws still shows in the log.
		note(std::to_string(evt.pop<int>()));
		if (_on_event)
		{
			_on_event();
		}
	}
	void note(const std::string& what) { _log_ptr->push_back(std::string(_observer.get_name()) + ":" + what); }
	void send(int val)
	{
		Event* const evt = Event::get("void send(int)");
		evt->push(val);
		// The sender is done with the event here: the cell goes back to the pool after delivery,
		// or at once if the event cannot be queued.
		_observer.send(*evt);
	}

	Observer _observer;
	std::vector<std::string> _own_log;
	std::vector<std::string>* _log_ptr;
	std::function<void()> _on_pre;
	std::function<void()> _on_post;
	std::function<void()> _on_event;
};

class RunLoopTest
: public ::testing::Test
{
protected:
	void SetUp() override { RunLoopManager::use_instance().push_current(_loop); }
	void TearDown() override
	{
		// Some tests pop the loop themselves, and it must not be popped a second time.
		if (RunLoopManager::use_instance().is_current(&_loop))
		{
			RunLoopManager::use_instance().pop_current(_loop);
		}
	}
	TestLoop _loop;
	std::vector<std::string> _log;
};

TEST_F(RunLoopTest, BurstCausesOneSignalAndOnePass)
{
	Recorder r("r", &_log);
	_loop.add(r._observer);
	r.send(1);
	r.send(2);
	EXPECT_EQ(_loop._nbr_signals.load(), 1);
	// Drops what add() recorded, so that only the calls of the pass are compared.
	_log.clear();
	_loop.pass();
	EXPECT_EQ(_log, (std::vector<std::string> { "r:pre", "r:1", "r:2", "r:post" }));
	EXPECT_EQ(_loop.get_nbr_pending(), 0);
}

TEST_F(RunLoopTest, ObserversSortedByOrderStableForTies)
{
	Recorder late("late", &_log);
	Recorder a("a", &_log);
	Recorder b("b", &_log);
	// Added first but given a high order, so it must come last; a and b tie and keep the order in
	// which they were added.
	late._observer.set_order(1000);
	_loop.add(late._observer);
	_loop.add(a._observer);
	_loop.add(b._observer);
	_log.clear();
	_loop.pass();
	EXPECT_EQ(_log, (std::vector<std::string> { "a:pre", "b:pre", "late:pre", "a:post", "b:post", "late:post" }));
}

TEST_F(RunLoopTest, AddAndRemoveDuringAPass)
{
	Recorder a("a", &_log);
	Recorder b("b", &_log);
	Recorder c("c", &_log);
	_loop.add(a._observer);
	_loop.add(b._observer);
	// Both changes act within the running pass: b gets its exit and no pre, while c gets its enter
	// and still takes part in the pre and post rounds.
	a._on_pre = [&] {
		_loop.remove(b._observer);
		_loop.add(c._observer);
	};
	_log.clear();
	_loop.pass();
	EXPECT_EQ(_log, (std::vector<std::string> { "a:pre", "b:exit", "c:enter", "c:pre", "a:post", "c:post" }));

	// Removed and added again before the next pass: one entry, active again.
	a._on_pre = nullptr;
	// b was already removed during the pass, so this second remove must do no harm.
	_loop.remove(b._observer);
	_loop.add(b._observer);
	_loop.remove(c._observer);
	_loop.add(c._observer);
	_log.clear();
	_loop.pass();
	EXPECT_EQ(_log, (std::vector<std::string> { "a:pre", "b:pre", "c:pre", "a:post", "b:post", "c:post" }));
}

TEST_F(RunLoopTest, NotQueuedEventsGoBackToThePool)
{
	Recorder r("r", &_log);
	// Detached observer.
	Event* const evt = Event::get("t");
	r._observer.send(*evt);
	// With no loop to queue it, send() itself gives the cell back, so the next get() finds it on
	// top of the free stack.
	EXPECT_EQ(evt->get_cell(), nullptr);
	EXPECT_EQ(Event::get("next"), evt);
	evt->return_cell();

	// Loop no longer current.
	_loop.add(r._observer);
	RunLoopManager::use_instance().pop_current(_loop);
	Event* const evt2 = Event::get("t");
	evt2->push(5);
	r._observer.send(*evt2);
	EXPECT_EQ(evt2->get_cell(), nullptr);
	// The observer is still attached, but its loop is not current: nothing is queued and nobody is
	// woken. The pass below shows no r:5.
	EXPECT_EQ(_loop._nbr_signals.load(), 0);
	_log.clear();
	_loop.pass();
	EXPECT_EQ(_log, (std::vector<std::string> { "r:pre", "r:post" }));
}

TEST_F(RunLoopTest, OwnThreadStopReturnsAtOnce)
{
	Recorder r("r", &_log);
	_loop.add(r._observer);
	_log.clear();
	_loop.stop();
	// On the loop's own thread stop() only queues the request, as waiting for a pass there would
	// block the thread that has to run it. do_stop follows in the next pass.
	EXPECT_EQ(_loop._nbr_stops.load(), 0);
	_loop.pass();
	EXPECT_EQ(_log, (std::vector<std::string> { "r:pre", "r:exit", "r:post" }));
	EXPECT_EQ(_loop._nbr_stops.load(), 1);
	EXPECT_EQ(r._observer.get_loop(), &_loop);  // still attached
}

TEST_F(RunLoopTest, ReceiverExceptionIsLoggedAndThePassCloses)
{
	test::LogCapture log;
	Recorder r("r", &_log);
	_loop.add(r._observer);
	r._on_event = [] { throw std::runtime_error("receiver failed"); };
	r.send(1);
	r.send(2);
	_log.clear();
	_loop.pass();
	// Exceptions are caught for each event, so the first failure keeps neither the second event
	// nor the post call from running.
	EXPECT_EQ(_log, (std::vector<std::string> { "r:pre", "r:1", "r:2", "r:post" }));
	EXPECT_FALSE(_loop.is_processing_event());
	EXPECT_EQ(log.count_containing("receiver failed"), 2);
}

TEST_F(RunLoopTest, EventSentFromPostIsNotLeftBehind)
{
	Recorder r("r", &_log);
	_loop.add(r._observer);
	bool sent_flag = false;
	r._on_post = [&] {
		if (!sent_flag)
		{
			sent_flag = true;
			r.send(9);
		}
	};
	_loop.pass();
	// The send came after this pass had emptied the queue, so it needs a signal of its own;
	// without one, a loop waiting in do_run would sleep on with the event queued.
	EXPECT_EQ(_loop._nbr_signals.load(), 1);
	_log.clear();
	_loop.pass();
	EXPECT_EQ(_log, (std::vector<std::string> { "r:pre", "r:9", "r:post" }));
}

TEST_F(RunLoopTest, DestroyedLoopLogsEachDroppedEvent)
{
	test::LogCapture log;
	{
		TestLoop loop;
		RunLoopManager::use_instance().push_current(loop);
		Recorder r("r");
		loop.add(r._observer);
		Event* const e1 = Event::get("void first()");
		Event* const e2 = Event::get("void second()");
		r._observer.send(*e1);
		r._observer.send(*e2);
		// Popped before the block ends. The recorder is then destroyed ahead of the loop, but its
		// two events stay queued and are dropped by the loop's destructor.
		RunLoopManager::use_instance().pop_current(loop);
	}
	EXPECT_EQ(log.count_containing("event void first() dropped in run loop dtor"), 1);
	EXPECT_EQ(log.count_containing("event void second() dropped in run loop dtor"), 1);
}

TEST_F(RunLoopTest, CrossThreadStopOfAnUnboundLoopDoesNotWait)
{
	std::thread other([&] { _loop.stop(); });
	other.join();  // would hang if stop waited for a loop nobody runs
	// The request was queued all the same, and this pass carries it out.
	_loop.pass();
	EXPECT_EQ(_loop._nbr_stops.load(), 1);
}

TEST(PortTest, ThreeSendsThreeReceivesInOrder)
{
	test::LogCapture log;
	Port port;
	// Kept so that the state of a pooled event can be checked after it has been received.
	Event* sent[3];
	for (int i = 0; i < 3; ++i)
	{
		sent[i] = Event::get("t");
		sent[i]->push(10 + i);
		port.send(*sent[i]);
	}
	for (int i = 0; i < 3; ++i)
	{
		Event evt = port.recv();
		EXPECT_EQ(evt.pop<int>(), 10 + i);
		// The received event is the sole user of its data, since the pooled one has already let
		// go.
		EXPECT_EQ(evt.get_use_count(), 1);
	}
	// All three cells came back.
	EXPECT_EQ(sent[2]->get_cell(), nullptr);
	Event* const left = Event::get("left");
	port.send(*left);
	// Counted while the port still holds the last event, so this covers the three received ones
	// only.
	EXPECT_EQ(log.count_containing("event dropped in port dtor"), 0);
}

TEST(PortTest, DestroyedPortLogsDroppedEvents)
{
	test::LogCapture log;
	{
		Port port;
		port.send(*Event::get("a"));
		port.send(*Event::get("b"));
	}
	EXPECT_EQ(log.count_containing("event dropped in port dtor"), 2);
}

// The loop runs on its own thread; another thread sends, waits for answers on a port and stops
// the loop, waiting for it to end.
TEST(RunLoopThreadTest, SendsAnswersAndCrossThreadStop)
{
	TestLoop loop;
	Port answers;
	Observer obs("zolt.test.echo");
	struct Echo
	{
		Port* _port_ptr;
		void process(Event& evt)
		{
			const int v = evt.pop<int>();
			Event* const answer = Event::get("void Echo::process(Event&)");
			answer->push(v * 2);
			_port_ptr->send(*answer);
		}
	} echo { &answers };
	obs._event_delegate = util::Delegate::make<Echo, Event, &Echo::process>(echo);
	std::atomic<bool> ready { false };
	std::thread loop_thread([&] {
		RunLoopManager::use_instance().push_current(loop);
		loop.add(obs);
		// Set only once the loop is current and the observer attached. An earlier send would go
		// straight back to the pool, and the reader below would wait for an answer that never
		// comes.
		ready = true;
		while (loop.run())
		{
		}
		RunLoopManager::use_instance().pop_current(loop);
	});
	while (!ready.load())
	{
		std::this_thread::yield();
	}
	// Sends from a third thread, so sending, handling and reading the answers overlap.
	std::thread sender([&] {
		for (int i = 0; i < 200; ++i)
		{
			Event* const evt = Event::get("void sender()");
			evt->push(i);
			obs.send(*evt);
		}
	});
	for (int i = 0; i < 200; ++i)
	{
		Event evt = answers.recv();
		// Both the loop queue and the port keep the sending order, so the event with 3 is the
		// fourth to be answered, with 6.
		EXPECT_EQ(evt.pop<int>(), 2 * i);
	}
	sender.join();
	loop.stop();
	// Read before the join: stop() may return only after the loop thread has called do_stop.
	EXPECT_EQ(loop._nbr_stops.load(), 1);
	loop_thread.join();
}

// A frame loop: each run() is one pass, and the loop stays bound to its thread after a stop.
class FrameLoop
: public RunLoopBase
{
public:
	~FrameLoop() override { release(); }
	double get_time() const override { return 0; }
	std::atomic<int> _nbr_stops { 0 };

protected:
	bool do_run() override
	{
		if (process_pre())
		{
			process();
			process_post();
		}
		// Stays true even after a stop, so the owner decides when frames end.
		return true;
	}
	void do_stop() override { ++_nbr_stops; }
	// Nothing waits for a wake-up here: a queued request stays until the owner runs the next
	// frame.
	void do_signal() override {}
	void do_update_time() override {}
};

TEST(RunLoopThreadTest, ACrossThreadStopWaitsForItsOwnPassAfterEarlierStops)
{
	FrameLoop loop;
	sys::ThreadSync go;
	sys::ThreadSync passed;
	std::atomic<bool> quit { false };
	std::thread loop_thread([&] {
		while (true)
		{
			// One go allows one pass and one passed reports its end, so the test thread knows
			// exactly when passes run.
			go.wait(-1);
			if (quit.load())
			{
				break;
			}
			loop.run();
			passed.signal(1);
		}
	});
	auto one_pass = [&] {
		go.signal(1);
		passed.wait(-1);
	};
	one_pass();  // binds the loop to its thread

	std::atomic<bool> first_back { false };
	std::thread first([&] {
		loop.stop();
		first_back = true;
	});
	// The first thread may not have queued its stop yet when a pass runs, so passes go on until
	// one has handled it.
	while (loop._nbr_stops.load() == 0)
	{
		one_pass();
	}
	first.join();
	EXPECT_TRUE(first_back.load());
	// These passes finish before the second stop is asked for, and it must not take any of them,
	// or the earlier stop, for its own.
	for (int i = 0; i < 3; ++i)
	{
		one_pass();  // frames after the stop
	}

	// No pass runs now: a second stop from another thread must wait for one.
	std::atomic<bool> second_back { false };
	std::thread second([&] {
		loop.stop();
		second_back = true;
	});
	// Gives the second thread time to reach its wait. If it is slower than that, the flag is still
	// false, so the check cannot fail wrongly.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	EXPECT_FALSE(second_back.load());
	while (!second_back.load())
	{
		one_pass();
	}
	second.join();
	EXPECT_EQ(loop._nbr_stops.load(), 2);
	// Set before the signal, because the loop thread reads it as soon as it wakes and would
	// otherwise run one more pass and wait again.
	quit = true;
	go.signal(1);
	loop_thread.join();
}

}  // namespace
}  // namespace task
}  // namespace zolt
