// The paths of the frame tree through which the mouse is inside one frame. A frame under
// several parents is entered on its first path in and left on its last path out.
#pragma once

#include "zolt/kival/Event.h"

#include <set>

namespace zolt
{
namespace kival
{

class Frame;

class MouseFrameRoundTripManager
{
public:
	typedef Event::FramePath Path;

	// Lexicographic from the last step towards the first; steps by frame address, then ordinal.
	struct ReverseLess
	{
		bool operator()(const Path& a, const Path& b) const;
	};

	explicit MouseFrameRoundTripManager(Frame& frame) : _frame(frame) {}
	virtual ~MouseFrameRoundTripManager() = default;

	bool notify_mouse_in(const Event& event);
	bool notify_mouse_out(const Event& event);

	static bool has(const Path& path, const Frame* a, const Frame* b);
	void unbind(const Frame& parent);
	void unbind(const Frame& parent, const Frame& child);

	size_t get_nbr_paths() const { return _path_set.size(); }

private:
	[[maybe_unused]] Frame& _frame;
	std::set<Path, ReverseLess> _path_set;
};

}  // namespace kival
}  // namespace zolt
