/*
 * Carries events from any thread to one loop thread and delivers them there in passes. Senders go
 * through enqueue(), which signals the loop when needed; a pass is process_pre(), process() and
 * process_post(), in that order, with _processing_flag raised from the first to the last. Each
 * queued event starts with its kind, which process() pops to choose a handler. Removing an
 * observer or timer only marks its entry, so walks in progress keep valid indexes.
 */
#include "zolt/task/RunLoopBase.h"

#include "zolt/task/Observer.h"
#include "zolt/task/Timer.h"
#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

#include <algorithm>
#include <exception>

namespace zolt
{
namespace task
{

RunLoopBase::RunLoopBase()
: _thread_id(sys::ThreadMgr::get_invalid_thread_id())
{
}

RunLoopBase::~RunLoopBase()
{
	// An exception leaving a destructor would end the program.
	try
	{
		release();
	}
	catch (...)
	{
		// Nothing more can be done for these events.
	}
}

bool RunLoopBase::run()
{
	// The thread stays bound while do_run() returns true, so a loop run once per frame keeps its
	// thread between frames.
	if (_unbound_flag)
	{
		_thread_id = sys::ThreadMgr::get_current_thread_id();
		_unbound_flag = false;
	}
	const bool again_flag = do_run();
	if (!again_flag)
	{
		_thread_id = sys::ThreadMgr::get_invalid_thread_id();
		_unbound_flag = true;
	}
	// One answer per waiting stop: a flag left raised would bank answers for the next stop,
	// which would then return before its loop had run.
	if (_stop_wait_flag.exchange(false))
	{
		_sync.signal(1);
	}
	return again_flag;
}

void RunLoopBase::stop()
{
	const sys::ThreadMgr::ThreadId tid = sys::ThreadMgr::get_current_thread_id();
	// A loop that no thread has bound would never answer: nobody waits for it.
	const bool wait_flag = (!_unbound_flag && _thread_id != tid);
	// Set before the event is queued: the loop could otherwise finish run() and find the flag
	// down, leaving the wait below without an answer.
	_stop_wait_flag.store(wait_flag);
	Event* const evt = Event::get("void zolt::task::RunLoopBase::stop()");
	evt->push(EventType_STOP);
	enqueue(*evt);
	if (wait_flag)
	{
		_sync.wait(-1);
	}
}

void RunLoopBase::send(Event& evt)
{
	// The kind goes in front of the target that Observer::send put there, so the stream reads
	// kind, Observer*, then the sender's values.
	evt.push_front(EventType_SEND);
	enqueue(evt);
}

void RunLoopBase::enqueue(Event& evt)
{
	_queue.enqueue(evt.get_cell());
	// Only the step up from zero signals: three sends to an idle loop find 0, 1 and 2, and the
	// first one wakes it. The loop may dequeue and subtract before this add, so the count can be
	// -1 here, which signals too.
	if (_nbr_pending.fetch_add(1) < 1)
	{
		do_signal();
	}
}

void RunLoopBase::add(Observer& observer)
{
	// An observer removed and added again before the next pass gets its old entry back, so it is
	// never listed, or notified, twice.
	auto it = std::find_if(_observer_arr.begin(), _observer_arr.end(), [&](const ObserverBnd& b) { return b._observer_ptr == &observer; });
	if (it != _observer_arr.end())
	{
		it->_state = BndState_ADDED;
	}
	else
	{
		_observer_arr.push_back(ObserverBnd { &observer, BndState_ADDED });
	}
	observer.attach(*this);
	observer.receive_enter();
}

void RunLoopBase::remove(Observer& observer)
{
	auto it = std::find_if(_observer_arr.begin(), _observer_arr.end(), [&](const ObserverBnd& b) { return b._observer_ptr == &observer; });
	if (it == _observer_arr.end())
	{
		return;
	}
	it->_state = BndState_REMOVED;
	observer.receive_exit();
	observer.detach(*this);
}

void RunLoopBase::add(Timer& timer)
{
	auto it = std::find_if(_timer_arr.begin(), _timer_arr.end(), [&](const TimerBnd& b) { return b._timer_ptr == &timer; });
	if (it != _timer_arr.end())
	{
		it->_state = BndState_ADDED;
	}
	else
	{
		_timer_arr.push_back(TimerBnd { &timer, BndState_ADDED });
	}
	timer.attach(*this);
}

void RunLoopBase::remove(Timer& timer)
{
	auto it = std::find_if(_timer_arr.begin(), _timer_arr.end(), [&](const TimerBnd& b) { return b._timer_ptr == &timer; });
	if (it == _timer_arr.end())
	{
		return;
	}
	// Marked before the unbind request goes, so an alarm already on its way finds it removed.
	it->_state = BndState_REMOVED;
	timer.detach(*this);
}

void RunLoopBase::timer_fired(Timer& timer)
{
	Event* const evt = Event::get("void zolt::task::RunLoopBase::timer_fired(zolt::task::Timer*)");
	evt->push(EventType_TIMER_FIRED);
	evt->push(&timer);
	enqueue(*evt);
}

void RunLoopBase::process_timer_fired(Event& evt)
{
	Timer* const timer_ptr = evt.pop<Timer*>();
	for (size_t i = 0; i < _timer_arr.size(); ++i)
	{
		// The popped address is only compared until a live entry matches it, so a late alarm of a
		// removed timer is dropped without touching the timer.
		if (_timer_arr[i]._state != BndState_REMOVED && _timer_arr[i]._timer_ptr == timer_ptr)
		{
			timer_ptr->receive_fire();
			return;
		}
	}
}

template <class F>
void RunLoopBase::guarded(const char* what_0, F&& f)
{
	try
	{
		f();
	}
	catch (const std::exception& e)
	{
		char buf[1023 + 1];
		txt::out::PrintNa prt(buf, 1023);
		prt.print("Exception in %1%: %2%").arg(what_0).arg(e.what());
		zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
	}
	catch (...)
	{
		char buf[1023 + 1];
		txt::out::PrintNa prt(buf, 1023);
		prt.print("Exception in %1%").arg(what_0);
		zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
	}
}

bool RunLoopBase::process_pre()
{
	// A receiver that runs a nested event loop can lead back here; the inner pass is refused and
	// queued events stay for the outer one.
	if (_processing_flag)
	{
		return false;
	}
	_processing_flag = true;
	do_update_time();
	sync_observers();
	// Receivers may add observers and so move the array: the size is read anew at each step, and
	// the pointer is copied out before the call.
	for (size_t i = 0; i < _observer_arr.size(); ++i)
	{
		if (_observer_arr[i]._state != BndState_REMOVED)
		{
			Observer* const obs_ptr = _observer_arr[i]._observer_ptr;
			guarded(obs_ptr->get_name(), [obs_ptr] { obs_ptr->receive_pre(); });
		}
	}
	return true;
}

void RunLoopBase::process()
{
	while (Event::CellType* const cell_ptr = _queue.dequeue())
	{
		_nbr_pending.fetch_sub(1);
		Event& evt = cell_ptr->_val;
		guarded(evt.get_name(), [this, &evt] {
			const EventType kind = evt.pop<EventType>();
			switch (kind)
			{
			case EventType_TIMER_FIRED:
				process_timer_fired(evt);
				break;
			case EventType_STOP:
				process_stop(evt);
				break;
			case EventType_SEND:
				process_event(evt);
				break;
			default:
				break;
			}
		});
		// Outside the guard, so the use is given up even when a receiver threw. The cell may be
		// reused from here on, so evt must not be touched again.
		evt.return_cell();
	}
}

void RunLoopBase::process_post()
{
	// Events that arrived without waking the loop are not left behind; those sent from the
	// post notifications below wake it themselves.
	if (_nbr_pending.load() > 0)
	{
		do_signal();
	}
	for (size_t i = 0; i < _observer_arr.size(); ++i)
	{
		if (_observer_arr[i]._state != BndState_REMOVED)
		{
			Observer* const obs_ptr = _observer_arr[i]._observer_ptr;
			guarded(obs_ptr->get_name(), [obs_ptr] { obs_ptr->receive_post(); });
		}
	}
	// Lowered last, so a pass asked for from inside a post notification is still refused.
	_processing_flag = false;
}

void RunLoopBase::process_event(Event& evt)
{
	Observer* const target_ptr = evt.pop<Observer*>();
	for (size_t i = 0; i < _observer_arr.size(); ++i)
	{
		const ObserverBnd& b = _observer_arr[i];
		if (b._state != BndState_REMOVED && b._observer_ptr == target_ptr)
		{
			target_ptr->receive_event(evt);
			return;
		}
	}
}

void RunLoopBase::process_stop(Event& /*evt*/)
{
	for (size_t i = 0; i < _observer_arr.size(); ++i)
	{
		if (_observer_arr[i]._state != BndState_REMOVED)
		{
			Observer* const obs_ptr = _observer_arr[i]._observer_ptr;
			guarded(obs_ptr->get_name(), [obs_ptr] { obs_ptr->receive_exit(); });
		}
	}
	do_stop();
}

void RunLoopBase::sync_observers()
{
	bool added_flag = false;
	std::vector<ObserverBnd> kept;
	kept.reserve(_observer_arr.size());
	for (ObserverBnd& b : _observer_arr)
	{
		if (b._state == BndState_REMOVED)
		{
			continue;
		}
		if (b._state == BndState_ADDED)
		{
			added_flag = true;
			b._state = BndState_ACTIVE;
		}
		kept.push_back(b);
	}
	_observer_arr.swap(kept);
	if (added_flag)
	{
		// Stable, so equal orders keep their sequence: A, B, C with orders 1, 0, 1 become B, A, C.
		// A later set_order() shows only after another add.
		std::stable_sort(_observer_arr.begin(), _observer_arr.end(), [](const ObserverBnd& a, const ObserverBnd& b) {
			return a._observer_ptr->get_order() < b._observer_ptr->get_order();
		});
	}
}

void RunLoopBase::release()
{
	drop_latent_events();
}

void RunLoopBase::drop_latent_events()
{
	while (Event::CellType* const cell_ptr = _queue.dequeue())
	{
		_nbr_pending.fetch_sub(1);
		Event& evt = cell_ptr->_val;
		char buf[1023 + 1];
		txt::out::PrintNa prt(buf, 1023);
		prt.print("event %1% dropped in run loop dtor").arg(evt.get_name() != nullptr ? evt.get_name() : "");
		zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_INFO, buf, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
		evt.return_cell();
	}
}

}  // namespace task
}  // namespace zolt
