/*
 * Bundles form a tree in which a parent offers numbered slots, each with room for a frame and a
 * layer, and a child brings an embeddable frame, an embeddable primitive or both. Slots are
 * counted first, then set, and only then can children with such embeddables go in. Events run down
 * the same tree, through a bundle's own delegates and then its children, until one blocks them.
 * Parent and child links are plain pointers that unembed clears on both sides.
 */
#include "zolt/kiva/widget/Bundle.h"

#include "zolt/kival/Frame.h"
#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/zdbg/Log.h"

#include <typeinfo>

namespace zolt
{
namespace kiva
{

// Only the pointer is kept, so the text must stay valid as long as refusals may be logged.
Bundle::Bundle(const char* name_0)
: _name_0(name_0)
{
}

Bundle::~Bundle()
{
	_embeddable_frame_ptr = nullptr;
	_embeddable_primitive_ptr = nullptr;
	_slot_frame_arr.clear();
	_slot_layer_arr.clear();
	// With the slots and embeddables gone, these only unlink.
	try
	{
		// The loop ends because unembed erases the child it is given; children are unlinked, not
		// deleted.
		while (!_child_set.empty())
		{
			unembed(**_child_set.begin());
		}
		if (_parent_ptr != nullptr)
		{
			_parent_ptr->unembed(*this);
		}
	}
	catch (...)
	{
	}
}

void Bundle::set_nbr_slot(unsigned long n)
{
	// Both arrays keep the same length, which lets check_slot test just one of them. New slots
	// start as null, that is, unset.
	_slot_frame_arr.resize(n, nullptr);
	_slot_layer_arr.resize(n, nullptr);
}

bool Bundle::check_slot(unsigned long slot, const char* what_0) const
{
	if (slot < _slot_frame_arr.size())
	{
		return true;
	}
	ZOLT_LOG_ERROR("kiva Bundle %1%: %2% of slot %3% refused, %4% slots", (_name_0 != nullptr) ? _name_0 : "",
	               what_0, slot, _slot_frame_arr.size());
	return false;
}

void Bundle::set_slot(unsigned long slot, kival::Frame& frame)
{
	if (check_slot(slot, "set"))
	{
		_slot_frame_arr [slot] = &frame;
	}
}

void Bundle::set_slot(unsigned long slot, kivak::PrimitiveContainer& layer)
{
	if (check_slot(slot, "set"))
	{
		_slot_layer_arr [slot] = &layer;
	}
}

kival::Frame* Bundle::get_slot_frame(unsigned long slot) const
{
	// Null means either a slot out of range, which is logged, or one that was never set, which is
	// not.
	return check_slot(slot, "get") ? _slot_frame_arr [slot] : nullptr;
}

kivak::PrimitiveContainer* Bundle::get_slot_layer(unsigned long slot) const
{
	return check_slot(slot, "get") ? _slot_layer_arr [slot] : nullptr;
}

void Bundle::embed(Bundle& child, unsigned long slot)
{
	if (!check_slot(slot, "embed"))
	{
		return;
	}
	kival::Frame* const frame_ptr = _slot_frame_arr [slot];
	kivak::PrimitiveContainer* const layer_ptr = _slot_layer_arr [slot];
	// Both halves are checked before anything is inserted, so a refused embed leaves the child and
	// the slot as they were. A child with neither embeddable passes even for an unset slot.
	if ((child._embeddable_frame_ptr != nullptr && frame_ptr == nullptr)
	 || (child._embeddable_primitive_ptr != nullptr && layer_ptr == nullptr))
	{
		ZOLT_LOG_ERROR("kiva Bundle %1%: embed into unset slot %2% refused", (_name_0 != nullptr) ? _name_0 : "", slot);
		return;
	}
	if (child._embeddable_frame_ptr != nullptr)
	{
		frame_ptr->insert_top(*child._embeddable_frame_ptr);
	}
	if (child._embeddable_primitive_ptr != nullptr)
	{
		layer_ptr->push_back(*child._embeddable_primitive_ptr);
	}
	child._parent_ptr = this;
	child._parent_slot = slot;
	_child_set.insert(&child);
}

void Bundle::unembed(Bundle& child)
{
	const unsigned long slot = child._parent_slot;
	// The slot is tested again because set_nbr_slot or the destructor may have shortened the
	// arrays since embed; the links below are cleared in any case.
	if (child._embeddable_frame_ptr != nullptr && slot < _slot_frame_arr.size() && _slot_frame_arr [slot] != nullptr)
	{
		_slot_frame_arr [slot]->remove(*child._embeddable_frame_ptr);
	}
	if (child._embeddable_primitive_ptr != nullptr && slot < _slot_layer_arr.size() && _slot_layer_arr [slot] != nullptr)
	{
		_slot_layer_arr [slot]->remove(*child._embeddable_primitive_ptr);
	}
	child._parent_ptr = nullptr;
	child._parent_slot = _no_slot;
	_child_set.erase(&child);
}

void Bundle::process_event(EventBase& event)
{
	const std::type_info& type = typeid(event);
	for (const util::Delegate& delegate : _delegate_set)
	{
		// Types must match exactly: a delegate registered for a base class does not receive a
		// derived event.
		if (delegate.is_set() && delegate.get_param_type_ptr() != nullptr && *delegate.get_param_type_ptr() == type)
		{
			// The handler takes the most derived object, which is where a cast to void* leads.
			delegate.get_proc()(delegate.get_receiver_ptr(), dynamic_cast<void*>(&event));
		}
		if (event.is_blocked())
		{
			return;
		}
	}
	for (Bundle* child_ptr : _child_set)
	{
		child_ptr->process_event(event);
		// A block set deep in one child's subtree ends the walk at each level above, so later
		// siblings do not see the event.
		if (event.is_blocked())
		{
			return;
		}
	}
}

}  // namespace kiva
}  // namespace zolt
