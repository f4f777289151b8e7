/*
 * Drives the passes in two ways: RunLoopGui lets the application event loop run and does a pass
 * when its run-loop source fires, while RunLoopOnce does a pass directly in each run until
 * stopped.
 */
#include "zolt/task/RunLoopGui.h"

#include "zolt/sys/TimerReliable.h"
#include "zolt/task/RunLoopGuiImpl.h"

namespace zolt
{
namespace task
{

RunLoopGui::RunLoopGui()
: _impl_ptr(new RunLoopGuiImpl(*this))
{
}

RunLoopGui::~RunLoopGui()
{
	delete _impl_ptr;
	_impl_ptr = nullptr;
}

void RunLoopGui::req_process()
{
	if (process_pre())
	{
		process();
		process_post();
	}
}

void RunLoopGui::notify_pre_gui_event()
{
	process_pre();
}

void RunLoopGui::notify_post_gui_event()
{
	process_post();
}

bool RunLoopGui::do_run()
{
	_impl_ptr->run();
	return false;
}

void RunLoopGui::do_stop()
{
	_impl_ptr->stop();
}

void RunLoopGui::do_signal()
{
	_impl_ptr->signal();
}

void RunLoopGui::do_update_time()
{
	// Read once per pass, so receivers in one pass see the same time.
	_time = _impl_ptr->get_time();
}

RunLoopGuiImpl::RunLoopGuiImpl(RunLoopGui& owner)
: _owner(owner)
{
	CFRunLoopSourceContext ctx {};
	ctx.version = 0;
	ctx.info = this;
	ctx.perform = &perform_proc;
	_source = CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &ctx);
	CFRunLoopAddSource(GetCFRunLoopFromEventLoop(GetMainEventLoop()), _source, kCFRunLoopCommonModes);
}

RunLoopGuiImpl::~RunLoopGuiImpl()
{
	try
	{
		if (_source != nullptr)
		{
			CFRunLoopRemoveSource(GetCFRunLoopFromEventLoop(GetMainEventLoop()), _source, kCFRunLoopCommonModes);
			CFRelease(_source);
			_source = nullptr;
		}
	}
	catch (...)
	{
	}
}

void RunLoopGuiImpl::signal()
{
	CFRunLoopSourceSignal(_source);
	// Marking the source does not wake a sleeping run loop, so the wake-up must follow.
	CFRunLoopWakeUp(GetCFRunLoopFromEventLoop(GetMainEventLoop()));
}

void RunLoopGuiImpl::perform_proc(void* info)
{
	// No exception may unwind through the Core Foundation frames that call this.
	try
	{
		static_cast<RunLoopGuiImpl*>(info)->_owner.req_process();
	}
	catch (...)
	{
	}
}

RunLoopOnce::RunLoopOnce(bool owner_sets_time_flag)
: _owner_sets_time_flag(owner_sets_time_flag)
{
}

bool RunLoopOnce::do_run()
{
	// A stop during run 5 still lets that run return true; run 6 returns false without a pass, and
	// run 7 works again.
	const bool go_on_flag = _go_on_flag;
	_go_on_flag = true;
	if (go_on_flag)
	{
		process_pre();
		process();
		process_post();
	}
	return go_on_flag;
}

void RunLoopOnce::do_update_time()
{
	if (!_owner_sets_time_flag)
	{
		_time = util::SingletonBase<sys::TimerReliable>::use_instance().get();
	}
}

}  // namespace task
}  // namespace zolt
