/*
 * Drives a drag through a state number (0 idle, 1 press accepted, 2 moving, 3 finishing) and
 * leaves the work of each step to the derived class.
 */
#include "zolt/kival/TrackerBase.h"

#include "zolt/kival/Event.h"
#include "zolt/kival/Frame.h"

namespace zolt
{
namespace kival
{

void TrackerBase::start(Event& event)
{
	if (do_start(event))
	{
		state = 1;
		_frame.acquire_mouse_capture();
		event.block();
	}
}

void TrackerBase::track(Event& event)
{
	if (state == 1)
	{
		state = 2;
	}
	if (state == 2)
	{
		do_track(event);
		event.block();
	}
}

void TrackerBase::stop(Event& event)
{
	if (!is_tracking())
	{
		return;
	}
	// State 3 makes is_tracking false, so a mouse_target_lost during the release or commit does
	// not revert as well.
	state = 3;
	_frame.release_mouse_capture();
	if (event.type == Event::Type_USER_INPUT_LOST)
	{
		do_revert();
	}
	else
	{
		do_commit(event);
		event.block();
	}
	_frame.post_update_cursor();
	state = 0;
}

void TrackerBase::mouse_target_lost()
{
	if (!is_tracking())
	{
		return;
	}
	do_revert();
	_frame.post_update_cursor();
	state = 0;
}

}  // namespace kival
}  // namespace zolt
