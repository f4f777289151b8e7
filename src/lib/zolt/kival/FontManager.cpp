#include "zolt/kival/FontManager.h"

#include "zolt/zdbg/Log.h"

namespace zolt
{
namespace kival
{

FontManager::FontManager()
: _ui_thread_id(sys::ThreadMgr::get_invalid_thread_id())
, _video_thread_id(sys::ThreadMgr::get_invalid_thread_id())
{
}

void FontManager::register_user_input_thread()
{
	_ui_thread_id = sys::ThreadMgr::get_current_thread_id();
}

void FontManager::register_video_thread()
{
	_video_thread_id = sys::ThreadMgr::get_current_thread_id();
}

Font& FontManager::get_font(const std::string& name, float size)
{
	const sys::ThreadMgr::ThreadId cur = sys::ThreadMgr::get_current_thread_id();
	FontMap* map_ptr = nullptr;
	if (cur == _ui_thread_id)
	{
		map_ptr = &_ui_map;
	}
	else if (cur == _video_thread_id)
	{
		map_ptr = &_video_map;
	}
	if (map_ptr == nullptr)
	{
		// Made without a FreeType handle, so it has no face and nothing in it changes.
		static Font empty_font("", 0);
		ZOLT_LOG_WARNING("Font \"%1%\" asked on a thread that draws no text: an empty font.", name.c_str());
		return empty_font;
	}
	const auto key = std::make_pair(name, size);
	const auto it = map_ptr->find(key);
	if (it != map_ptr->end())
	{
		return *it->second;
	}
	Font* const font_ptr = new Font(name, size);
	map_ptr->emplace(key, font_ptr);
	return *font_ptr;
}

Font& FontManager::get_font_for_thread(Font& font)
{
	if (font.get_thread_id() == sys::ThreadMgr::get_current_thread_id())
	{
		return font;
	}
	return get_font(font.get_name(), font.get_size());
}

void FontManager::release(OpenGLEngine& engine)
{
	for (auto& entry : _video_map)
	{
		entry.second->release(engine);
	}
}

void FontManager::release_all()
{
	for (FontMap* map_ptr : { &_ui_map, &_video_map })
	{
		for (auto& entry : *map_ptr)
		{
			delete entry.second;
		}
		map_ptr->clear();
	}
}

}  // namespace kival
}  // namespace zolt
