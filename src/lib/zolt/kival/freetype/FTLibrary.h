// One FreeType library handle per drawing thread: the user-input (main) thread and the video
// thread each register their own and are told apart by thread id.
#pragma once

#include "zolt/sys/ThreadMgr.h"
#include "zolt/util/SingletonBase.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace zolt
{
namespace kival
{

class FTLibrary : public util::SingletonBase<FTLibrary>
{
public:
	FTLibrary();
	~FTLibrary() override = default;  // handles are released by the unregistrations

	void register_user_input_thread();
	void register_video_thread();
	void unregister_user_input_thread();
	void unregister_video_thread();

	// The calling thread's handle; null on any other thread or before registration.
	FT_Library* get();

private:
	sys::ThreadMgr::ThreadId _ui_thread_id;
	sys::ThreadMgr::ThreadId _video_thread_id;
	FT_Library _ui_library = nullptr;
	FT_Library _video_library = nullptr;
};

}  // namespace kival
}  // namespace zolt
