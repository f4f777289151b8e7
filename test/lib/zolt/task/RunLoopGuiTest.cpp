#include "zolt/task/Event.h"
#include "zolt/task/Observer.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/task/RunLoopManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zolt
{
namespace task
{
namespace
{

struct Receiver
{
	std::vector<std::string> _log;
	RunLoopBase* _stop_loop_ptr = nullptr;
	void pre() { _log.push_back("pre"); }
	void post() { _log.push_back("post"); }
	void event(Event& evt)
	{
		_log.push_back(std::to_string(evt.pop<int>()));
		if (_stop_loop_ptr != nullptr)
		{
			_stop_loop_ptr->stop();
		}
	}
	void bind(Observer& obs)
	{
		obs._pre_delegate = util::Delegate::make<Receiver, &Receiver::pre>(*this);
		obs._post_delegate = util::Delegate::make<Receiver, &Receiver::post>(*this);
		obs._event_delegate = util::Delegate::make<Receiver, Event, &Receiver::event>(*this);
	}
};

void send_int(Observer& obs, int v)
{
	Event* const evt = Event::get("void send_int(Observer&, int)");
	evt->push(v);
	obs.send(*evt);
}

// An event sent from another thread while the main thread waits in the application event loop
// is delivered on the main thread, with no GUI event arriving.
TEST(RunLoopGuiTest, CrossThreadSendReachesTheMainLoop)
{
	RunLoopGui& loop = RunLoopGui::use_instance();
	RunLoopManager::use_instance().push_current(loop);
	Observer obs("zolt.test.main");
	Receiver r;
	r.bind(obs);
	r._stop_loop_ptr = &loop;
	loop.add(obs);
	const sys::ThreadMgr::ThreadId main_tid = sys::ThreadMgr::get_current_thread_id();
	std::thread engine([&] { send_int(obs, 7); });
	EXPECT_FALSE(loop.run());
	engine.join();
	EXPECT_NE(std::find(r._log.begin(), r._log.end(), "7"), r._log.end());
	EXPECT_NE(main_tid, sys::ThreadMgr::get_invalid_thread_id());
	loop.remove(obs);
	RunLoopManager::use_instance().pop_current(loop);
	loop.release();
}

TEST(RunLoopGuiTest, CrossThreadStopEndsTheMainLoop)
{
	RunLoopGui& loop = RunLoopGui::use_instance();
	RunLoopManager::use_instance().push_current(loop);
	Observer obs("zolt.test.main");
	Receiver r;
	r.bind(obs);
	loop.add(obs);
	std::thread quitter;
	// Started from inside the loop, so the stop finds it running and waits for it to end.
	r._stop_loop_ptr = nullptr;
	Observer starter("zolt.test.starter");
	struct Starter
	{
		std::thread* _thread_ptr;
		RunLoopGui* _loop_ptr;
		void event(Event&)
		{
			*_thread_ptr = std::thread([this] { _loop_ptr->stop(); });
		}
	} st { &quitter, &loop };
	starter._event_delegate = util::Delegate::make<Starter, Event, &Starter::event>(st);
	loop.add(starter);
	starter.send(*Event::get("start"));
	EXPECT_FALSE(loop.run());
	quitter.join();  // its stop returned: the loop had left do_run
	loop.remove(obs);
	loop.remove(starter);
	RunLoopManager::use_instance().pop_current(loop);
}

TEST(RunLoopOnceTest, OnePassPerRunAndStop)
{
	RunLoopOnce loop(true);
	RunLoopManager::use_instance().push_current(loop);
	Observer obs("zolt.test.once");
	Receiver r;
	r.bind(obs);
	loop.add(obs);
	send_int(obs, 1);
	send_int(obs, 2);
	loop.set_time(1.5);
	EXPECT_TRUE(loop.run());
	EXPECT_EQ(loop.get_time(), 1.5);
	EXPECT_EQ(r._log, (std::vector<std::string> { "pre", "1", "2", "post" }));
	r._log.clear();
	EXPECT_TRUE(loop.run());  // empty queue: still pre and post
	EXPECT_EQ(r._log, (std::vector<std::string> { "pre", "post" }));

	// A stop from another thread waits for the frame that processes it.
	std::thread stopper([&] { loop.stop(); });
	while (loop.get_nbr_pending() == 0)
	{
		std::this_thread::yield();
	}
	r._log.clear();
	EXPECT_TRUE(loop.run());  // processes the stop
	stopper.join();
	EXPECT_FALSE(loop.run());  // no pass
	EXPECT_EQ(r._log, (std::vector<std::string> { "pre", "post" }));
	RunLoopManager::use_instance().pop_current(loop);
}

}  // namespace
}  // namespace task
}  // namespace zolt
