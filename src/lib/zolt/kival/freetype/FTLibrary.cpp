/*
 * Creates and releases one FreeType handle for each of two threads and hands each thread the
 * address of its own. Registration records the current thread id, so it has to run on the thread
 * that will draw. Callers of get() must check the handle as well as the pointer, because the
 * handle is null after a failed init or an unregistration.
 */
#include "zolt/kival/freetype/FTLibrary.h"

#include "zolt/zdbg/Log.h"

namespace zolt
{
namespace kival
{

namespace
{

void init_library(FT_Library& lib)
{
	if (lib != nullptr)
	{
		return;  // registered again: the fonts made with the handle keep it
	}
	const FT_Error err = FT_Init_FreeType(&lib);
	if (err != 0)
	{
		// Back to null, so that a later registration tries again.
		lib = nullptr;
		ZOLT_LOG_ERROR("FT_Init_FreeType failed with error %1%", int(err));
	}
}

void done_library(FT_Library& lib)
{
	if (lib != nullptr)
	{
		FT_Done_FreeType(lib);
		lib = nullptr;
	}
}

}  // namespace

FTLibrary::FTLibrary()
: _ui_thread_id(sys::ThreadMgr::get_invalid_thread_id())
, _video_thread_id(sys::ThreadMgr::get_invalid_thread_id())
{
}

void FTLibrary::register_user_input_thread()
{
	init_library(_ui_library);
	_ui_thread_id = sys::ThreadMgr::get_current_thread_id();
}

void FTLibrary::register_video_thread()
{
	init_library(_video_library);
	_video_thread_id = sys::ThreadMgr::get_current_thread_id();
}

void FTLibrary::unregister_user_input_thread()
{
	done_library(_ui_library);
}

void FTLibrary::unregister_video_thread()
{
	done_library(_video_library);
}

FT_Library* FTLibrary::get()
{
	const sys::ThreadMgr::ThreadId cur = sys::ThreadMgr::get_current_thread_id();
	if (cur == _ui_thread_id)
	{
		return &_ui_library;
	}
	if (cur == _video_thread_id)
	{
		return &_video_library;
	}
	return nullptr;
}

}  // namespace kival
}  // namespace zolt
