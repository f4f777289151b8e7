/*
 * Runs the views' frames inside a CoreVideo display link callback. The first callback after a
 * start sets the thread up; a frame then ticks the clock, runs the loop, which hands queued
 * requests to process(), and draws the views. Once the loop reports its stop, the same callback
 * tears the thread down. _views and _nbr_vbr have no lock: the video thread uses them while it
 * runs, and add(), remove() and deactivate() touch _views directly only when it does not.
 */
#include "zolt/kival/VideoThreadImpl.h"

#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/task/Event.h"
#include "zolt/task/RunLoopManager.h"
#include "zolt/zdbg/Log.h"

#include <exception>

namespace zolt
{
namespace kival
{

VideoThreadImpl::VideoThreadImpl(VideoThread& owner)
: _owner(owner)
, _loop(true)
, _observer("zolt.kival.VideoThreadImpl.display_link")
{
	_observer._event_delegate = util::Delegate::make<VideoThreadImpl, task::Event, &VideoThreadImpl::process>(*this);
	CVDisplayLinkCreateWithCGDisplay(CGMainDisplayID(), &_link);
	CVDisplayLinkSetOutputCallback(_link, &handle_display_link_proc, this);
}

VideoThreadImpl::~VideoThreadImpl()
{
	try
	{
		CVDisplayLinkRelease(_link);
		_link = nullptr;
	}
	catch (...)
	{
	}
}

void VideoThreadImpl::run()
{
	if (is_running())
	{
		ZOLT_LOG_WARNING("VideoThread::run(): already running.");
		return;
	}
	CVDisplayLinkStart(_link);
	// set_up() signals after it has stored State_RUNNING, so is_running() is true when this
	// returns.
	_owner.wait_answer(_started_sync);
}

void VideoThreadImpl::step()
{
	// Time starts at 0 and is not reset by a stop: the first step is at 1/60 s, the third at 0.05
	// s, and a later run goes on from there.
	_step_time += 1.0 / 60;
	zolt_cv_display_link_step(_link, _step_time);
}

void VideoThreadImpl::stop()
{
	if (!is_running())
	{
		ZOLT_LOG_WARNING("VideoThread::stop(): the video thread is not running.");
		CVDisplayLinkStop(_link);
		_state.store(State_NOT_STARTED, std::memory_order_release);
		return;
	}
	if (is_step_mode())
	{
		// The loop's stop waits for one more loop run: frames are run for it meanwhile.
		std::atomic<bool> done { false };
		std::thread stepper([&] {
			while (!done.load())
			{
				step();
			}
		});
		_loop.stop();
		done.store(true);
		// Joined before the wait below, which may call step() itself: two threads must not run
		// frames at once.
		stepper.join();
	}
	else
	{
		_loop.stop();
	}
	_owner.wait_answer(_stopped_sync);
	CVDisplayLinkStop(_link);
	// Reset only after the link is stopped, since a callback that finds State_NOT_STARTED would
	// set the thread up again.
	_state.store(State_NOT_STARTED, std::memory_order_release);
}

// The push order is the contract with process(): type, then view, then size for an update. The
// view travels as a bare pointer and must live until its event is handled.
void VideoThreadImpl::send(EventType type, View* view_ptr, const char* name_0)
{
	task::Event* const evt_ptr = task::Event::get(name_0);
	evt_ptr->push(type);
	if (view_ptr != nullptr)
	{
		evt_ptr->push(view_ptr);
	}
	if (type == EventType_UPDATE)
	{
		// The size is read on the sending thread, so the video thread gets the value from the time
		// of the request.
		evt_ptr->push(view_ptr->get_bounds());
	}
	_observer.send(*evt_ptr);
}

void VideoThreadImpl::add(View& view)
{
	if (!is_running())
	{
		ZOLT_LOG_INFO("VideoThread: not running; the view is set up at once.");
		// Also gives the signal that the view's constructor waits for, here before that wait
		// begins.
		view.vt_init();
		_views.insert(&view);
		view.vt_update(view.get_bounds());
		return;
	}
	send(EventType_ADD, &view, "void zolt::kival::VideoThreadImpl::add(zolt::kival::View&)");
	// Sent after the add, so that the view is initialized before it gets its size.
	update(view);
}

void VideoThreadImpl::update(View& view)
{
	if (!is_running())
	{
		view.vt_update(view.get_bounds());
		return;
	}
	send(EventType_UPDATE, &view, "void zolt::kival::VideoThreadImpl::update(zolt::kival::View&)");
}

void VideoThreadImpl::remove(View& view)
{
	if (!is_running())
	{
		ZOLT_LOG_INFO("VideoThread: not running; the view is released at once.");
		_views.erase(&view);
		view.vt_restore();
		return;
	}
	send(EventType_REMOVE, &view, "void zolt::kival::VideoThreadImpl::remove(zolt::kival::View&)");
}

void VideoThreadImpl::deactivate(View& view)
{
	if (!is_running())
	{
		ZOLT_LOG_INFO("VideoThread: not running; the view leaves the draw set at once.");
		_views.erase(&view);
		return;
	}
	send(EventType_DEACTIVATE, &view, "void zolt::kival::VideoThreadImpl::deactivate(zolt::kival::View&)");
}

void VideoThreadImpl::request_vbr()
{
	send(EventType_VBR, nullptr, "void zolt::kival::VideoThreadImpl::request_vbr()");
}

void VideoThreadImpl::process(task::Event& evt)
{
	const EventType type = evt.pop<EventType>();
	switch (type)
	{
	case EventType_ADD:
	{
		View* const view_ptr = evt.pop<View*>();
		view_ptr->vt_init();
		_views.insert(view_ptr);
		break;
	}
	case EventType_DEACTIVATE:
		_views.erase(evt.pop<View*>());
		// Signalled after the erase, because the caller counts on the view being out of the draw
		// set.
		_owner.notify_deactivate();
		break;
	case EventType_REMOVE:
	{
		// The view is destroyed once it is restored: it leaves the draw set first, active or not.
		View* const view_ptr = evt.pop<View*>();
		_views.erase(view_ptr);
		view_ptr->vt_restore();
		break;
	}
	case EventType_UPDATE:
	{
		View* const view_ptr = evt.pop<View*>();
		view_ptr->vt_update(evt.pop<kiva::Size>());
		break;
	}
	case EventType_VBR:
		// Counts requests instead of setting a flag: two that arrive before one frame take the
		// count to 2 and are answered by two frames.
		++_nbr_vbr;
		break;
	default:
		break;
	}
}

void VideoThreadImpl::set_up(double time)
{
	// If init() throws, the state stays State_NOT_STARTED and a later callback may come here
	// again; the flag keeps the loop from being pushed twice.
	if (!_loop_pushed_flag)
	{
		task::RunLoopManager::use_instance().push_current(_loop);
		_loop_pushed_flag = true;
	}
	_thread_id.store(std::this_thread::get_id());
	_owner.init(time);
	_loop.add(_observer);
	// Published once the observer is in the loop; the release pairs with the acquire in
	// is_running(), so a sender that sees the thread running finds the observer ready.
	_state.store(State_RUNNING, std::memory_order_release);
	_started_sync.signal(1);
}

void VideoThreadImpl::tear_down()
{
	// From here further callbacks return early. The views stay in _views and are drawn again after
	// another run().
	_state.store(State_STOPPED, std::memory_order_release);
	_loop.remove(_observer);
	_owner.restore();
	_thread_id.store(std::thread::id());
	if (_loop_pushed_flag)
	{
		task::RunLoopManager::use_instance().pop_current(_loop);
		_loop_pushed_flag = false;
	}
	// Comes last: stop() goes on as soon as it gets this signal.
	_stopped_sync.signal(1);
}

CVReturn VideoThreadImpl::handle_display_link(const CVTimeStamp& output_time)
{
	// Ticks over ticks per second give seconds: 90000 at a scale of 60000 is 1.5. The casts avoid
	// an integer division.
	const double time = double(output_time.videoTime) / double(output_time.videoTimeScale);
	_loop.set_time(time);
	if (_state.load(std::memory_order_relaxed) == State_NOT_STARTED)
	{
		set_up(time);
	}
	if (_state.load(std::memory_order_relaxed) != State_RUNNING)
	{
		return kCVReturnSuccess;
	}
	// Stays true when tick() or the loop throws, so a failed frame alone does not end the thread.
	bool continue_flag = true;
	std::exception_ptr error;
	try
	{
		_owner.tick(time);
		// Requests are handled before drawing, so a view added here is drawn in this same frame.
		continue_flag = _loop.run();
		size_t index = 0;
		for (View* view_ptr : _views)
		{
			++index;
			// Only the last view in the set's order gets true: with three views and a request
			// pending, the flags are false, false, true.
			view_ptr->vt_draw(index == _views.size() && _nbr_vbr > 0);
		}
		// Stands outside the loop over the views, so a request is answered even when there are
		// none.
		if (_nbr_vbr > 0)
		{
			_owner.notify_vbr();
			--_nbr_vbr;
		}
	}
	catch (...)
	{
		error = std::current_exception();
	}
	// A stopped loop tears the thread down even when the frame failed after the stop.
	if (!continue_flag)
	{
		tear_down();
	}
	if (error)
	{
		std::rethrow_exception(error);
	}
	return kCVReturnSuccess;
}

CVReturn VideoThreadImpl::handle_display_link_proc(CVDisplayLinkRef /*link*/, const CVTimeStamp* /*now_ptr*/,
                                                   const CVTimeStamp* output_ptr, CVOptionFlags /*flags_in*/,
                                                   CVOptionFlags* /*flags_out_ptr*/, void* context_ptr)
{
	// No exception may pass into CoreVideo's C code; a failed frame becomes an error code.
	try
	{
		return static_cast<VideoThreadImpl*>(context_ptr)->handle_display_link(*output_ptr);
	}
	catch (...)
	{
		return kCVReturnError;
	}
}

}  // namespace kival
}  // namespace zolt
