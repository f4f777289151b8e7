/*
 * Owns the cursors it creates, in a map by name and hot spot: get() returns the stored one or
 * loads the picture and adds it. Pointers handed out dangle after release_all().
 */
#include "zolt/kival/CursorManager.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Cursor.h"
#include "zolt/kival/ImageLoader.h"

namespace zolt
{
namespace kival
{

// Orders by name, then x, then y, so one picture with two hot spots gives two cursors.
bool CursorManager::Key::operator<(const Key& other) const
{
	if (name != other.name)
	{
		return name < other.name;
	}
	if (hot_spot.x != other.hot_spot.x)
	{
		return hot_spot.x < other.hot_spot.x;
	}
	return hot_spot.y < other.hot_spot.y;
}

CursorManager::~CursorManager()
{
	release_all();
}

Cursor* CursorManager::get(const Key& key)
{
	const auto it = _cursor_map.find(key);
	if (it != _cursor_map.end())
	{
		return it->second;
	}
	Bitmap bitmap;
	if (!ImageLoader::use_instance().load(bitmap, key.name, true))
	{
		return nullptr;
	}
	Cursor* const cursor_ptr = new Cursor(bitmap, key.hot_spot);
	_cursor_map [key] = cursor_ptr;
	return cursor_ptr;
}

Cursor* CursorManager::get(const std::string& name, const kiva::Point& hot_spot)
{
	return get(Key { name, hot_spot });
}

void CursorManager::release_all()
{
	for (auto& entry : _cursor_map)
	{
		delete entry.second;
	}
	_cursor_map.clear();
}

}  // namespace kival
}  // namespace zolt
