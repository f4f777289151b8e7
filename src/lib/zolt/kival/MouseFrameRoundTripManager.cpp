/*
 * Keeps the set of paths by which the mouse is inside the frame. The notify methods return true
 * only when the set goes from empty to filled or back, so a second path in reports nothing.
 */
#include "zolt/kival/MouseFrameRoundTripManager.h"

#include <functional>

namespace zolt
{
namespace kival
{

bool MouseFrameRoundTripManager::ReverseLess::operator()(const Path& a, const Path& b) const
{
	auto ia = a.rbegin();
	auto ib = b.rbegin();
	for (; ia != a.rend() && ib != b.rend(); ++ia, ++ib)
	{
		if (ia->first != ib->first)
		{
			// std::less orders unrelated pointers consistently, which the set needs.
			return std::less<const Frame*>()(ia->first, ib->first);
		}
		if (ia->second != ib->second)
		{
			return ia->second < ib->second;
		}
	}
	// With all shared steps equal, the shorter path sorts first; equal paths give false and count
	// as one.
	return ia == a.rend() && ib != b.rend();
}

bool MouseFrameRoundTripManager::notify_mouse_in(const Event& event)
{
	const bool was_empty = _path_set.empty();
	_path_set.insert(event.get_frame_path());
	return was_empty && !_path_set.empty();
}

bool MouseFrameRoundTripManager::notify_mouse_out(const Event& event)
{
	const bool was_empty = _path_set.empty();
	_path_set.erase(event.get_frame_path());
	return !was_empty && _path_set.empty();
}

// Looks at the last occurrence of b only: in root, A, B the pair A, B is found, but root, B is
// not.
bool MouseFrameRoundTripManager::has(const Path& path, const Frame* a, const Frame* b)
{
	for (size_t i = path.size(); i > 0; --i)
	{
		if (path [i - 1].first == b)
		{
			return i >= 2 && path [i - 2].first == a;
		}
	}
	return false;
}

void MouseFrameRoundTripManager::unbind(const Frame& parent)
{
	for (auto it = _path_set.begin(); it != _path_set.end(); )
	{
		if (it->size() >= 2 && (*it) [it->size() - 2].first == &parent)
		{
			it = _path_set.erase(it);
		}
		else
		{
			++it;
		}
	}
}

void MouseFrameRoundTripManager::unbind(const Frame& parent, const Frame& child)
{
	for (auto it = _path_set.begin(); it != _path_set.end(); )
	{
		if (has(*it, &parent, &child))
		{
			it = _path_set.erase(it);
		}
		else
		{
			++it;
		}
	}
}

}  // namespace kival
}  // namespace zolt
