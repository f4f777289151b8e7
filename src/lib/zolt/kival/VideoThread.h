// The thread that draws every view once per display frame, after ticking the GUI clock, and
// serves the main thread's add, deactivate, remove, update and vertical-blank requests. While it
// is not running, those requests act at once on the calling thread (logged), so no caller ever
// waits for a thread that is not there.
#pragma once

#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/util/SingletonBase.h"

#include <memory>

namespace zolt
{
namespace kival
{

class View;
class VideoThreadImpl;

class VideoThread : public util::SingletonBase<VideoThread>
{
public:
	VideoThread();
	~VideoThread() override;

	void run();
	void stop();
	void add(View& view);
	void remove(View& view);
	void update(View& view);
	void deactivate(View& view);
	void request_vbr();
	void wait_vbr();
	bool is_running() const;

	// Video thread.
	void init(double time);
	void tick(double time);
	void restore();
	void notify_vbr() { _frame_sync.signal(1); }
	void notify_deactivate() { _deactivation_sync.signal(1); }

	// Waits for the signal; in step mode the waiting thread runs frames until it comes.
	void wait_answer(sys::ThreadSync& sync);

	VideoThreadImpl& use_impl() { return *_impl_ptr; }

private:
	std::unique_ptr<VideoThreadImpl> _impl_ptr;
	sys::ThreadSync _deactivation_sync;
	sys::ThreadSync _frame_sync;
};

}  // namespace kival
}  // namespace zolt
