// The display-link side of the video thread.
#pragma once

#include "zolt/kiva/Size.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/task/Observer.h"
#include "zolt/task/RunLoopGui.h"

#include "platform/corevideo/CoreVideo.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <thread>

namespace zolt
{
namespace task
{
class Event;
}

namespace kival
{

class View;
class VideoThread;

class VideoThreadImpl
{
public:
	enum EventType : int32_t
	{
		EventType_ADD = 0,
		EventType_DEACTIVATE,
		EventType_REMOVE,
		EventType_UPDATE,
		EventType_VBR
	};

	enum State : int32_t
	{
		State_NOT_STARTED = 0,
		State_RUNNING,
		State_STOPPED
	};

	explicit VideoThreadImpl(VideoThread& owner);
	VideoThreadImpl(const VideoThreadImpl& other) = delete;
	VideoThreadImpl& operator=(const VideoThreadImpl& other) = delete;
	virtual ~VideoThreadImpl();

	void run();
	void stop();
	void add(View& view);
	void update(View& view);
	void remove(View& view);
	void deactivate(View& view);
	void request_vbr();

	// Main thread: only run and stop change whether the thread runs, and both return once it
	// has changed.
	bool is_running() const { return _state.load(std::memory_order_acquire) == State_RUNNING; }
	bool is_step_mode() const { return zolt_cv_is_step_mode(_link); }
	// Runs one frame in step mode, 1/60 s after the last one.
	void step();

	void process(task::Event& evt);
	CVReturn handle_display_link(const CVTimeStamp& output_time);
	static CVReturn handle_display_link_proc(CVDisplayLinkRef link, const CVTimeStamp* now_ptr,
	                                         const CVTimeStamp* output_ptr, CVOptionFlags flags_in,
	                                         CVOptionFlags* flags_out_ptr, void* context_ptr);

	// Video thread only.
	const std::set<View*>& get_views() const { return _views; }

private:
	void send(EventType type, View* view_ptr, const char* name_0);
	void set_up(double time);
	void tear_down();

	VideoThread& _owner;
	CVDisplayLinkRef _link = nullptr;
	std::atomic<std::thread::id> _thread_id {};
	std::atomic<int32_t> _state { State_NOT_STARTED };
	sys::ThreadSync _started_sync;
	sys::ThreadSync _stopped_sync;
	task::RunLoopOnce _loop;
	task::Observer _observer;
	std::set<View*> _views;
	int32_t _nbr_vbr = 0;
	bool _loop_pushed_flag = false;
	double _step_time = 0;
};

}  // namespace kival
}  // namespace zolt
