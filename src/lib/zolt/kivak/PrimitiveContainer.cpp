/*
 * Replays child additions and removals on the video side and draws the children that overlap the
 * clip. do_remove drops an idle or forced child at once; an animating one is marked dying and the
 * container registers with the Animator. tick then removes the dying children whose animations
 * have ended and unregisters when none is left running. do_stop ends the animations and drops
 * dying children without waiting. A list entry counts as a reference on its child, so the entry
 * has to go before the child can be deleted.
 */
#include "zolt/kivak/PrimitiveContainer.h"

#include "zolt/kivak/Animator.h"
#include "zolt/kivak/TransactionMaster.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace zolt
{
namespace kivak
{

PrimitiveContainer::~PrimitiveContainer()
{
	unregister();
	// Children must not keep a pointer to a parent that is gone; one released meanwhile goes too.
	while (!_child_list.empty())
	{
		Primitive* const child_ptr = _child_list.front().get_primitive_ptr();
		child_ptr->do_detach(*this);
		_child_list.pop_front();
		child_ptr->destroy_if_released();
	}
}

void PrimitiveContainer::unregister()
{
	if (_registered_flag)
	{
		Animator::use_instance().erase(*this);
		_registered_flag = false;
	}
}

void PrimitiveContainer::stop()
{
	record_stop();
}

void PrimitiveContainer::push_back(Primitive& child)
{
	Primitive* const child_ptr = &child;
	// The pointer is pushed as a PrimitiveContainer, the type the proc casts back to; with the
	// virtual base, a Primitive pointer may hold another address.
	TransactionMaster::use().push(&do_push_back_proc, static_cast<void*>(this), sizeof(child_ptr), &child_ptr);
}

void PrimitiveContainer::remove(Primitive& child)
{
	Primitive* const child_ptr = &child;
	uint8_t buf [sizeof(child_ptr) + 1];
	std::memcpy(buf, &child_ptr, sizeof(child_ptr));
	// The last byte is the force flag; do_remove_proc accepts only this exact length.
	buf [sizeof(child_ptr)] = 0;
	TransactionMaster::use().push(&do_remove_proc, static_cast<void*>(this), sizeof(buf), buf);
}

PrimitiveContainer::ChildList::iterator PrimitiveContainer::find_child(Primitive* child_ptr)
{
	for (auto it = _child_list.begin(); it != _child_list.end(); ++it)
	{
		if (it->get_primitive_ptr() == child_ptr)
		{
			return it;
		}
	}
	return _child_list.end();
}

void PrimitiveContainer::do_push_back(Primitive* child_ptr)
{
	if (child_ptr->is_referenced())
	{
		const auto it = find_child(child_ptr);
		if (it != _child_list.end())
		{
			it->resurrect();
			// Splicing moves the entry without copying it: pushing A again into A, B, C gives B,
			// C, A, and no second attach.
			_child_list.splice(_child_list.end(), _child_list, it);
			return;
		}
	}
	_child_list.emplace_back(child_ptr);
	child_ptr->do_attach(*this);
}

void PrimitiveContainer::do_remove(Primitive* child_ptr, bool force_flag)
{
	const auto it = find_child(child_ptr);
	if (it == _child_list.end())
	{
		return;
	}
	if (force_flag || !child_ptr->is_animating())
	{
		child_ptr->do_detach(*this);
		_child_list.erase(it);
		// Comes after the erase, because destroying the entry still lowers the child's count.
		child_ptr->destroy_if_released();
		return;
	}
	it->kill();
	if (!_registered_flag)
	{
		Animator::use_instance().insert(*this);
		_registered_flag = true;
	}
}

void PrimitiveContainer::do_clear(bool force_flag)
{
	for (auto it = _child_list.begin(); it != _child_list.end();)
	{
		Primitive* const child_ptr = it->get_primitive_ptr();
		// Stepping first keeps the iterator valid when do_remove erases the entry.
		++it;
		do_remove(child_ptr, force_flag);
	}
}

void PrimitiveContainer::tick(double /*time*/)
{
	bool running_flag = false;
	for (auto it = _child_list.begin(); it != _child_list.end();)
	{
		const bool dying_flag = it->is_dying();
		Primitive* const child_ptr = it->get_primitive_ptr();
		++it;
		if (dying_flag)
		{
			if (child_ptr->is_animating())
			{
				running_flag = true;
			}
			else
			{
				do_remove(child_ptr, true);
			}
		}
	}
	if (!running_flag)
	{
		unregister();
	}
}

void PrimitiveContainer::do_stop()
{
	Primitive::do_stop();
	for (auto it = _child_list.begin(); it != _child_list.end();)
	{
		const bool dying_flag = it->is_dying();
		Primitive* const child_ptr = it->get_primitive_ptr();
		++it;
		child_ptr->do_stop();
		if (dying_flag)
		{
			// The child has just been stopped, so there is nothing left to wait for.
			do_remove(child_ptr, true);
		}
	}
	unregister();
}

bool PrimitiveContainer::is_animating()
{
	// A registered container may still hold dying children, so it reports itself animating and its
	// own unforced removal waits for them.
	if (_registered_flag || Primitive::is_animating())
	{
		return true;
	}
	for (const PrimitivePtrOrder& entry : _child_list)
	{
		if (entry.get_primitive_ptr()->is_animating())
		{
			return true;
		}
	}
	return false;
}

void PrimitiveContainer::add_mark(GraphicContext& gc)
{
	if (_mark_enabled_flag)
	{
		// typeid gives the dynamic type, so a Layer and a LayerClip mark under different keys.
		gc.mark(&typeid(*this), _mark_value);
	}
}

void PrimitiveContainer::invalidate_children()
{
	for (const PrimitivePtrOrder& entry : _child_list)
	{
		Primitive* const child_ptr = entry.get_primitive_ptr();
		if (child_ptr->is_visible())
		{
			child_ptr->invalidate_all();
		}
	}
}

void PrimitiveContainer::display_children(GraphicContext& gc)
{
	kiva::Rect clip = gc.get().get_clip_bounding_box();
	gc.apply_inverse(clip.origin, false);
	gc.apply_inverse(clip.size, false);
	// A mirroring transform makes the size negative, while the overlap test needs ordered edges.
	clip = clip.standardize();
	float inv_px_x = 1;
	float inv_px_y = 1;
	gc.get_inv_px(inv_px_x, inv_px_y);
	for (auto it = _child_list.begin(); it != _child_list.end();)
	{
		Primitive* const child_ptr = it->get_primitive_ptr();
		++it;
		if (!child_ptr->is_visible())
		{
			continue;
		}
		if (child_ptr->has_bounding_box())
		{
			kiva::Rect box = child_ptr->get_bounding_box();
			box += kiva::Point(child_ptr->origin.x.get_cur_val(), child_ptr->origin.y.get_cur_val());
			const kiva::Margin& m = child_ptr->get_margin();
			box += kiva::Margin(m.left * inv_px_x, m.top * inv_px_y, m.right * inv_px_x, m.bottom * inv_px_y);
			// The negated form also skips NaN sizes; the margin is already in, so it can give an
			// empty box some area.
			if (!(box.size.width > 0) || !(box.size.height > 0))
			{
				continue;
			}
			// Strict, so touching edges do not count: a box ending at 10 and a clip starting at 10
			// fail on 10 > 10.
			const bool overlap_flag = std::min(box.get_right(), clip.get_right()) > std::max(box.get_left(), clip.get_left())
			                       && std::min(box.get_bottom(), clip.get_bottom()) > std::max(box.get_top(), clip.get_top());
			if (!overlap_flag)
			{
				continue;
			}
		}
		child_ptr->display(gc);
	}
}

void PrimitiveContainer::do_push_back_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr)
{
	Primitive* child_ptr = nullptr;
	if (len != sizeof(child_ptr))
	{
		return;
	}
	std::memcpy(&child_ptr, data_ptr, sizeof(child_ptr));
	static_cast<PrimitiveContainer*>(target_ptr)->do_push_back(child_ptr);
}

void PrimitiveContainer::do_remove_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr)
{
	Primitive* child_ptr = nullptr;
	if (len != sizeof(child_ptr) + 1)
	{
		return;
	}
	std::memcpy(&child_ptr, data_ptr, sizeof(child_ptr));
	static_cast<PrimitiveContainer*>(target_ptr)->do_remove(child_ptr, data_ptr [sizeof(child_ptr)] != 0);
}

}  // namespace kivak
}  // namespace zolt
