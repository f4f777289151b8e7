/*
 * Keeps one process-wide run loop: a list of sources and two wake flags, guarded by a mutex, with
 * a condition variable to sleep on. A source is added, then signalled, and its call-back runs when
 * zolt_cf_run_loop_perform_signalled is next called; zolt_cf_run_loop_wait sleeps between such
 * passes. Modes are ignored, and a CFRunLoopRef is checked only for null.
 */
#include "platform/corefoundation/CFRunLoop.h"

#include "platform/corefoundation/CFRuntime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace
{

CFTypeID source_type_id()
{
	static const CFTypeID id = platform_cf::cf_register_type();
	return id;
}

class Source
: public platform_cf::CFObject
{
public:
	explicit Source(const CFRunLoopSourceContext& ctx)
	: CFObject(source_type_id()), _ctx(ctx)
	{
		// The retain call-back's result replaces info in the copied context, so the destructor
		// releases what was retained here.
		if (_ctx.retain != nullptr && _ctx.info != nullptr)
		{
			_ctx.info = const_cast<void*>(_ctx.retain(_ctx.info));
		}
	}
	~Source() override
	{
		if (_ctx.release != nullptr && _ctx.info != nullptr)
		{
			_ctx.release(_ctx.info);
		}
	}
	CFRunLoopSourceContext _ctx;
	std::atomic<bool> _signalled_flag { false };
};

struct MainRunLoop
{
	std::mutex _mutex;
	std::condition_variable _cond;
	std::vector<Source*> _source_arr;  // retained
	bool _woken_flag = false;
	// Set by a signal and cleared only by a perform pass, so waiting returns at once until that
	// pass has run.
	bool _signal_flag = false;
};

MainRunLoop& use_main()
{
	static MainRunLoop* const loop_ptr = new MainRunLoop;  // lives as long as the process
	return *loop_ptr;
}

Source* as_source(CFRunLoopSourceRef source)
{
	return platform_cf::cf_cast<Source>(source, source_type_id());
}

CFStringRef make_mode(const char* name_0)
{
	CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, name_0, kCFStringEncodingUTF8);
	platform_cf::cf_object(s)->make_immortal();
	return s;
}

}  // namespace

extern "C" {

const CFRunLoopMode kCFRunLoopDefaultMode = make_mode("kCFRunLoopDefaultMode");
const CFRunLoopMode kCFRunLoopCommonModes = make_mode("kCFRunLoopCommonModes");

CFRunLoopRef CFRunLoopGetMain(void)
{
	return reinterpret_cast<CFRunLoopRef>(&use_main());
}

CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef, CFIndex, CFRunLoopSourceContext* context)
{
	if (context == nullptr || context->version != 0)
	{
		return nullptr;
	}
	return reinterpret_cast<CFRunLoopSourceRef>(static_cast<platform_cf::CFObject*>(new Source(*context)));
}

void CFRunLoopSourceSignal(CFRunLoopSourceRef source)
{
	Source* const s = as_source(source);
	if (s == nullptr)
	{
		return;
	}
	// This flag goes up before _signal_flag. The other way round, a pass in between could clear
	// _signal_flag, find nothing due and leave this signal without a wake-up. Nothing is notified
	// here, so a thread already asleep needs CFRunLoopWakeUp.
	s->_signalled_flag.store(true);
	MainRunLoop& loop = use_main();
	std::lock_guard<std::mutex> lock(loop._mutex);
	loop._signal_flag = true;
}

void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode)
{
	Source* const s = as_source(source);
	if (rl == nullptr || s == nullptr)
	{
		return;
	}
	MainRunLoop& loop = use_main();
	std::lock_guard<std::mutex> lock(loop._mutex);
	if (std::find(loop._source_arr.begin(), loop._source_arr.end(), s) == loop._source_arr.end())
	{
		s->retain();
		loop._source_arr.push_back(s);
	}
}

void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode)
{
	Source* const s = as_source(source);
	if (rl == nullptr || s == nullptr)
	{
		return;
	}
	MainRunLoop& loop = use_main();
	bool found_flag = false;
	{
		std::lock_guard<std::mutex> lock(loop._mutex);
		auto it = std::find(loop._source_arr.begin(), loop._source_arr.end(), s);
		if (it != loop._source_arr.end())
		{
			loop._source_arr.erase(it);
			found_flag = true;
		}
	}
	if (found_flag)
	{
		// Released outside the lock: the last release runs the context's release call-back, which
		// would deadlock if it called back into the run loop.
		CFRelease(source);
	}
}

void CFRunLoopWakeUp(CFRunLoopRef rl)
{
	if (rl == nullptr)
	{
		return;
	}
	MainRunLoop& loop = use_main();
	{
		std::lock_guard<std::mutex> lock(loop._mutex);
		// Set under the lock, or a waiter could test the flags, miss the change and sleep through
		// the notify.
		loop._woken_flag = true;
	}
	loop._cond.notify_all();
}

int zolt_cf_run_loop_perform_signalled(CFRunLoopRef rl)
{
	if (rl == nullptr)
	{
		return 0;
	}
	MainRunLoop& loop = use_main();
	std::vector<Source*> due;
	{
		std::lock_guard<std::mutex> lock(loop._mutex);
		loop._signal_flag = false;
		for (Source* s : loop._source_arr)
		{
			// Several signals before a pass collapse into one perform; a signal raised during
			// perform is kept for the next pass.
			if (s->_signalled_flag.exchange(false))
			{
				// Keeps the source alive if an earlier call-back removes it before its turn.
				s->retain();
				due.push_back(s);
			}
		}
	}
	// Call-backs run without the lock, so they may signal, add or remove sources themselves.
	for (Source* s : due)
	{
		if (s->_ctx.perform != nullptr)
		{
			s->_ctx.perform(s->_ctx.info);
		}
		CFRelease(static_cast<platform_cf::CFObject*>(s));
	}
	return int(due.size());
}

void zolt_cf_run_loop_wait(CFRunLoopRef rl, double timeout)
{
	if (rl == nullptr)
	{
		return;
	}
	MainRunLoop& loop = use_main();
	std::unique_lock<std::mutex> lock(loop._mutex);
	auto ready = [&] { return loop._woken_flag || loop._signal_flag; };
	if (timeout < 0)
	{
		loop._cond.wait(lock, ready);
	}
	else
	{
		loop._cond.wait_for(lock, std::chrono::duration<double>(timeout), ready);
	}
	// The wake-up is consumed here: one sent before the wait still ends it, and several count as
	// one.
	loop._woken_flag = false;
}

}  // extern "C"
