// A bundle keeps a frame tree and a primitive tree in step. It owns nothing: it names the frame
// and the primitive that stand for it in a parent (its embeddables) and offers numbered slots,
// each a frame and a layer, into which other bundles are embedded in one step. Bundle events go
// down the tree to the delegates registered for their exact type. Main thread only.
//
// Slot numbers at or past the slot count are refused: setting and embedding do nothing, reading
// gives null, and each refusal is logged.
#pragma once

#include "zolt/kiva/widget/EventBase.h"
#include "zolt/util/Delegate.h"

#include <set>
#include <vector>

namespace zolt
{
namespace kival
{
class Frame;
}
namespace kivak
{
class Primitive;
class PrimitiveContainer;
}

namespace kiva
{

class Bundle
{
public:
	static constexpr unsigned long _no_slot = ~0UL;

	explicit Bundle(const char* name_0);
	Bundle(const Bundle&) = delete;
	Bundle& operator=(const Bundle&) = delete;
	virtual ~Bundle();

	void set_embeddable(kival::Frame& frame) { _embeddable_frame_ptr = &frame; }
	void set_embeddable(kivak::Primitive& prim) { _embeddable_primitive_ptr = &prim; }
	kival::Frame* get_embeddable_frame() const { return _embeddable_frame_ptr; }
	kivak::Primitive* get_embeddable_primitive() const { return _embeddable_primitive_ptr; }

	// New slots are empty; slots past n are forgotten, their contents left as they are.
	void set_nbr_slot(unsigned long n);
	unsigned long get_nbr_slot() const { return (unsigned long)_slot_frame_arr.size(); }
	void set_slot(unsigned long slot, kival::Frame& frame);
	void set_slot(unsigned long slot, kivak::PrimitiveContainer& layer);
	kival::Frame* get_slot_frame(unsigned long slot) const;
	kivak::PrimitiveContainer* get_slot_layer(unsigned long slot) const;

	void embed(Bundle& child, unsigned long slot);
	void unembed(Bundle& child);

	// A delegate taking a reference to an event class receives the events of exactly that class.
	void add(const util::Delegate& delegate) { _delegate_set.insert(delegate); }
	void remove(const util::Delegate& delegate) { _delegate_set.erase(delegate); }
	void process_event(EventBase& event);

	const char* get_name() const { return _name_0; }
	Bundle* get_parent() const { return _parent_ptr; }
	unsigned long get_parent_slot() const { return _parent_slot; }
	const std::set<Bundle*>& get_children() const { return _child_set; }

private:
	bool check_slot(unsigned long slot, const char* what_0) const;

	Bundle* _parent_ptr = nullptr;
	unsigned long _parent_slot = _no_slot;
	const char* _name_0;
	std::set<Bundle*> _child_set;
	kival::Frame* _embeddable_frame_ptr = nullptr;
	kivak::Primitive* _embeddable_primitive_ptr = nullptr;
	std::vector<kival::Frame*> _slot_frame_arr;
	std::vector<kivak::PrimitiveContainer*> _slot_layer_arr;
	std::set<util::Delegate> _delegate_set;
};

}  // namespace kiva
}  // namespace zolt
