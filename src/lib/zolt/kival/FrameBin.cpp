/*
 * Frames and their parents wait here until one recycle pass, which compacts the parents' child
 * lists before it deletes the frames.
 */
#include "zolt/kival/FrameBin.h"

#include "zolt/kival/Frame.h"

namespace zolt
{
namespace kival
{

void FrameBin::set_destroyable(Frame& frame)
{
	_destroyable_list.push_back(&frame);
}

void FrameBin::require_post_synchronize(Frame& frame)
{
	_post_sync_set.insert(&frame);
}

void FrameBin::forget(Frame& frame)
{
	_post_sync_set.erase(&frame);
}

void FrameBin::recycle()
{
	std::set<Frame*> sync_set;
	sync_set.swap(_post_sync_set);
	for (Frame* frame_ptr : sync_set)
	{
		frame_ptr->post_synchronize();
	}
	// Swapped after the loop above, so a frame handed over during compaction still goes in this
	// pass.
	std::list<Frame*> del_list;
	del_list.swap(_destroyable_list);
	for (Frame* frame_ptr : del_list)
	{
		delete frame_ptr;
	}
}

}  // namespace kival
}  // namespace zolt
