// The fonts of the two drawing threads by (PostScript name, size): each thread has its own map
// and its own fonts, made on first request. Any other thread gets one shared empty font.
#pragma once

#include "zolt/kival/Font.h"
#include "zolt/sys/ThreadMgr.h"
#include "zolt/util/SingletonBase.h"

#include <map>
#include <string>
#include <utility>

namespace zolt
{
namespace kival
{

class FontManager : public util::SingletonBase<FontManager>
{
public:
	FontManager();
	~FontManager() override = default;  // fonts are deleted by release_all

	void register_user_input_thread();
	void register_video_thread();

	Font& get_font(const std::string& name, float size);
	Font& get_font_for_thread(Font& font);
	// Drops the glyph masks that any font made for an engine (the shared empty font too); the
	// fonts stay.
	void release(OpenGLEngine& engine);
	void release_all();

private:
	static Font& use_empty_font();

	typedef std::map<std::pair<std::string, float>, Font*> FontMap;

	sys::ThreadMgr::ThreadId _ui_thread_id;
	sys::ThreadMgr::ThreadId _video_thread_id;
	FontMap _ui_map;
	FontMap _video_map;
};

}  // namespace kival
}  // namespace zolt
