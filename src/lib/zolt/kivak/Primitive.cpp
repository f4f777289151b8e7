/*
 * Keeps the video-side links between a primitive and its parents, carries invalidations up them
 * and decides when the object is deleted. set_destroyable, remove_from_parents and record_stop
 * push atoms whose static procs cast the target back and act on it. An invalidation gains the
 * origin at each level and climbs through the parents' virtual invalidate. Losing the last parent
 * and becoming destroyable may come in either order; both lead to destroy_if_released, which
 * deletes the object once both hold.
 */
#include "zolt/kivak/Primitive.h"

#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/kivak/TransactionMaster.h"

#include <algorithm>

namespace zolt
{
namespace kivak
{

Primitive::Auto::Auto(Primitive& prim, GraphicContext& gc)
: _prim(prim)
, _gc(gc)
{
	_gc.translate(_saved_x, _saved_y, _prim.origin.x.get_cur_val(), _prim.origin.y.get_cur_val());
}

Primitive::Auto::~Auto()
{
	_gc.override_translate(_saved_x, _saved_y);
}

Primitive::Primitive()
: visibility(*this, &Primitive::visibility_changed)
, origin(*this, &Primitive::origin_changed, &Primitive::origin_changed_prev)
{
	// The derived part is not built yet, so init_display cannot be dispatched to it from here; the
	// atom calls it at replay.
	TransactionMaster::use().push(&do_init_display_proc, this, 0, nullptr);
	visibility.init(true);
	origin.x.init(0.f);
	origin.y.init(0.f);
}

Primitive::~Primitive() = default;

void Primitive::stop()
{
	for (Animatable* anim : _animatable_arr)
	{
		if (anim != nullptr)
		{
			anim->mt_stop();
		}
	}
}

void Primitive::do_stop()
{
	for (Animatable* anim : _animatable_arr)
	{
		if (anim != nullptr)
		{
			anim->vt_stop();
		}
	}
}

bool Primitive::is_animating()
{
	for (Animatable* anim : _animatable_arr)
	{
		if (anim != nullptr && anim->vt_is_animating())
		{
			return true;
		}
	}
	return false;
}

bool Primitive::is_visible()
{
	return visibility.get_cur_val();
}

bool Primitive::was_visible()
{
	return visibility.get_prev_val();
}

void Primitive::remove_animatable(Animatable& anim)
{
	// The slot is blanked, not erased, so a loop over the array stays valid; the loops above test
	// for null.
	const auto it = std::find(_animatable_arr.begin(), _animatable_arr.end(), &anim);
	if (it != _animatable_arr.end())
	{
		*it = nullptr;
	}
}

void Primitive::set_destroyable()
{
	TransactionMaster::use().push(&do_set_destroyable_proc, this, 0, nullptr);
}

void Primitive::remove_from_parents()
{
	const uint8_t force = 0;
	TransactionMaster::use().push(&do_remove_from_parents_proc, this, 1, &force);
}

void Primitive::record_stop()
{
	TransactionMaster::use().push(&do_stop_proc, this, 0, nullptr);
}

void Primitive::invalidate(const kiva::Rect& rect, const kiva::Margin& margin)
{
	if (is_visible() || was_visible())
	{
		do_invalidate(rect, margin);
	}
}

void Primitive::invalidate_all()
{
	if (is_visible() || was_visible())
	{
		do_invalidate(_bounding_box, _margin);
	}
}

void Primitive::do_invalidate(const kiva::Rect& rect, const kiva::Margin& margin)
{
	kiva::Rect moved = rect;
	// A rectangle at x = 10 with the origin at x = 5 reaches the parents at 15, in their units.
	moved += kiva::Point(origin.x.get_cur_val(), origin.y.get_cur_val());
	for (Primitive* parent_ptr : _parent_arr)
	{
		parent_ptr->invalidate(moved, margin);
	}
}

void Primitive::visibility_changed()
{
	if (is_visible() != was_visible())
	{
		invalidate_all();
	}
}

void Primitive::origin_changed()
{
	invalidate_all();
}

void Primitive::origin_changed_prev()
{
	invalidate_all();
}

void Primitive::set_bounding_box(const kiva::Rect& rect, const kiva::Margin& margin)
{
	const bool differs_flag = (rect != _bounding_box) || (margin != _margin) || !_has_bounding_box_flag;
	if (!differs_flag)
	{
		return;
	}
	// The old box is invalidated to wipe what was drawn there, the new one to draw it.
	if (is_visible())
	{
		do_invalidate(_bounding_box, _margin);
		do_invalidate(rect, margin);
	}
	_bounding_box = rect;
	_margin = margin;
	_has_bounding_box_flag = true;
}

void Primitive::do_attach(Primitive& parent)
{
	_parent_arr.push_back(&parent);
	// The parent must already be listed, or the invalidation would not reach it; do_detach
	// invalidates before erasing for the same reason.
	invalidate_all();
	do_notify_attached(parent);
}

void Primitive::do_detach(Primitive& parent)
{
	do_notify_detaching(parent);
	invalidate_all();
	const auto it = std::find(_parent_arr.begin(), _parent_arr.end(), &parent);
	if (it != _parent_arr.end())
	{
		_parent_arr.erase(it);
	}
}

void Primitive::do_remove_from_parents(bool force_flag)
{
	_removing_flag = true;
	size_t index = 0;
	while (index < _parent_arr.size())
	{
		const size_t nbr_before = _parent_arr.size();
		PrimitiveContainer* const cont_ptr = dynamic_cast<PrimitiveContainer*>(_parent_arr [index]);
		if (cont_ptr != nullptr)
		{
			cont_ptr->do_remove(this, force_flag);
		}
		// The index moves on only when the parent kept this primitive: if the first of two parents
		// lets go, the second slides to index 0.
		if (_parent_arr.size() == nbr_before)
		{
			++index;
		}
	}
	_removing_flag = false;
	// This may delete the object, so it must be the last statement.
	destroy_if_released();
}

bool Primitive::destroy_if_released()
{
	if (!_destroyable_flag || !_parent_arr.empty() || _removing_flag)
	{
		return false;
	}
	// Both calls are virtual and must come before the delete, while the derived parts still exist.
	do_stop();
	restore_display();
	delete this;
	return true;
}

void Primitive::do_init_display_proc(void* target_ptr, unsigned long /*len*/, const uint8_t* /*data_ptr*/)
{
	static_cast<Primitive*>(target_ptr)->init_display();
}

void Primitive::do_remove_from_parents_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr)
{
	const bool force_flag = (len >= 1 && data_ptr [0] != 0);
	static_cast<Primitive*>(target_ptr)->do_remove_from_parents(force_flag);
}

void Primitive::do_set_destroyable_proc(void* target_ptr, unsigned long /*len*/, const uint8_t* /*data_ptr*/)
{
	Primitive& prim = *static_cast<Primitive*>(target_ptr);
	prim._destroyable_flag = true;
	prim.destroy_if_released();
}

void Primitive::do_stop_proc(void* target_ptr, unsigned long /*len*/, const uint8_t* /*data_ptr*/)
{
	static_cast<Primitive*>(target_ptr)->do_stop();
}

}  // namespace kivak
}  // namespace zolt
