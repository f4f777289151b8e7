// The thread that draws every view once per display frame, after ticking the GUI clock, and
// serves the main thread's add, deactivate, remove, update and vertical-blank requests. While it
// is not running, those requests act at once on the calling thread (logged), so no caller ever
// waits for a thread that is not there. The thread that runs it (the main thread) and the video
// thread are the two that draw text: each is registered for fonts while the video thread runs.
#pragma once

#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/util/SingletonBase.h"

#include <functional>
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
	// What the layer kit above this library does on the video thread as it starts (after the
	// clock, its animator joins it) and as it stops (first); set before run().
	void set_layer_kit(std::function<void()> init, std::function<void()> restore);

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
	std::function<void()> _layer_kit_init;
	std::function<void()> _layer_kit_restore;
};

}  // namespace kival
}  // namespace zolt
