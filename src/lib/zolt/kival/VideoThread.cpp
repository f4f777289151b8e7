/*
 * Passes the main thread's requests on to the implementation and supplies what that calls back on
 * the video thread: init() at the start, tick() in a frame, restore() at the stop. Calls that need
 * an answer block in wait_answer() until the video thread signals.
 */
#include "zolt/kival/VideoThread.h"

#include "zolt/kival/Clock.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/ImageManager.h"
#include "zolt/kival/VideoThreadImpl.h"
#include "zolt/kival/freetype/FTLibrary.h"
#include "zolt/zdbg/Log.h"

namespace zolt
{
namespace kival
{

VideoThread::VideoThread()
: _impl_ptr(new VideoThreadImpl(*this))
{
}

VideoThread::~VideoThread() = default;

void VideoThread::run()
{
	// Again at every start: a stop lets the main thread's FreeType handle go.
	FontManager::use_instance().register_user_input_thread();
	FTLibrary::use_instance().register_user_input_thread();
	_impl_ptr->run();
}

void VideoThread::stop()
{
	// Returns only after a running video thread has gone through restore(), so this thread's
	// FreeType registration outlasts the video thread's.
	_impl_ptr->stop();
	FTLibrary::use_instance().unregister_user_input_thread();
}

void VideoThread::set_layer_kit(std::function<void()> init, std::function<void()> restore)
{
	_layer_kit_init = std::move(init);
	_layer_kit_restore = std::move(restore);
}

bool VideoThread::is_running() const
{
	return _impl_ptr->is_running();
}

void VideoThread::add(View& view)
{
	_impl_ptr->add(view);
}

void VideoThread::remove(View& view)
{
	_impl_ptr->remove(view);
}

void VideoThread::update(View& view)
{
	_impl_ptr->update(view);
}

void VideoThread::deactivate(View& view)
{
	// Not running: the view left the draw set at once.
	if (_impl_ptr->is_running())
	{
		_impl_ptr->deactivate(view);
		// The signal follows the removal from the draw set, so no later frame draws the view.
		wait_answer(_deactivation_sync);
	}
	else
	{
		_impl_ptr->deactivate(view);
	}
}

void VideoThread::request_vbr()
{
	_impl_ptr->request_vbr();
}

void VideoThread::wait_vbr()
{
	// Without frames nothing would signal _frame_sync, and the wait would not end.
	if (!_impl_ptr->is_running())
	{
		ZOLT_LOG_WARNING("VideoThread::wait_vbr(): the video thread is not running; not waiting.");
		return;
	}
	wait_answer(_frame_sync);
}

void VideoThread::wait_answer(sys::ThreadSync& sync)
{
	if (!_impl_ptr->is_step_mode())
	{
		sync.wait(-1);
		return;
	}
	// Polls without blocking; each step() is a whole frame, in which queued requests are handled
	// and signals sent.
	while (sync.wait(0))
	{
		_impl_ptr->step();
	}
}

void VideoThread::init(double time)
{
	FontManager::use_instance().register_video_thread();
	FTLibrary::use_instance().register_video_thread();
	Clock::use_instance().init(time);
	if (_layer_kit_init)
	{
		_layer_kit_init();
	}
}

void VideoThread::tick(double time)
{
	Clock::use_instance().tick(time);
}

void VideoThread::restore()
{
	// The layer kit goes first, while fonts and images are still there.
	if (_layer_kit_restore)
	{
		_layer_kit_restore();
	}
	FontManager::use_instance().release_all();
	FTLibrary::use_instance().unregister_video_thread();
	ImageManager::use_instance().release_all();
}

}  // namespace kival
}  // namespace zolt
