#include "zolt/kival/FontManager.h"

#include "zolt/kival/freetype/FTLibrary.h"

#include "zolt/zdbg/Log.h"

#include <atomic>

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
	// A registered thread whose FreeType handle was let go (a stopped video thread lets the main
	// thread's go) draws no text either; nothing made then is kept for a later registration.
	FT_Library* const lib_ptr = (map_ptr != nullptr) ? FTLibrary::use_instance().get() : nullptr;
	if (lib_ptr == nullptr || *lib_ptr == nullptr)
	{
		ZOLT_LOG_WARNING("Font \"%1%\" asked on a thread that draws no text: an empty font.", name.c_str());
		return use_empty_font();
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

namespace
{

// The empty font once it was made (only where no FreeType handle is, so it has no face).
std::atomic<Font*> empty_font_ptr { nullptr };

}  // namespace

Font& FontManager::use_empty_font()
{
	// Made without a FreeType handle, so it has no face and nothing in it changes; it lives as
	// long as the process, its masks only as long as their engines.
	static Font empty_font("", 0);
	empty_font_ptr.store(&empty_font, std::memory_order_release);
	return empty_font;
}

void FontManager::release(OpenGLEngine& engine)
{
	// Every font that may have drawn for the engine, the shared empty one among them.
	for (FontMap* map_ptr : { &_ui_map, &_video_map })
	{
		for (auto& entry : *map_ptr)
		{
			entry.second->release(engine);
		}
	}
	if (Font* const empty_ptr = empty_font_ptr.load(std::memory_order_acquire))
	{
		empty_ptr->release(engine);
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
