// A primitive holding an ordered list of children, drawn first to last. A child removed while it
// animates stays in the list, dying and still drawn, until the container's tick finds all its
// animations ended. A container deleted on the video thread lets go of its children first.
#pragma once

#include "zolt/kivak/AnimatorListener.h"
#include "zolt/kivak/Primitive.h"

#include <list>

namespace zolt
{
namespace kivak
{

class PrimitivePtrOrder
{
public:
	explicit PrimitivePtrOrder(Primitive* prim_ptr) : _prim_ptr(prim_ptr) { _prim_ptr->inc_ref_cnt(); }
	PrimitivePtrOrder(const PrimitivePtrOrder& other) : _prim_ptr(other._prim_ptr), _state(other._state) { _prim_ptr->inc_ref_cnt(); }
	PrimitivePtrOrder& operator=(const PrimitivePtrOrder&) = delete;
	virtual ~PrimitivePtrOrder() { _prim_ptr->dec_ref_cnt(); }

	Primitive* get_primitive_ptr() const { return _prim_ptr; }
	void kill() { _state = State_DYING; }
	void resurrect() { _state = State_ALIVE; }
	bool is_dying() const { return _state == State_DYING; }

private:
	enum State
	{
		State_ALIVE = 0,
		State_DYING
	};

	Primitive* _prim_ptr;
	State _state = State_ALIVE;
};

class PrimitiveContainer : public AnimatorListener, public virtual Primitive
{
public:
	typedef std::list<PrimitivePtrOrder> ChildList;

	PrimitiveContainer() = default;
	~PrimitiveContainer() override;

	// AnimatorListener.
	void tick(double time) override;

	// GUI side.
	void stop() override;
	void push_back(Primitive& child);
	void remove(Primitive& child);
	void set_destroyable() override { Primitive::set_destroyable(); }

	// Video side.
	void do_stop() override;
	bool is_animating() override;

	void enable_mark(unsigned int value)
	{
		_mark_enabled_flag = true;
		_mark_value = value;
	}
	void add_mark(GraphicContext& gc);
	ChildList::iterator find_child(Primitive* child_ptr);
	void invalidate_children();
	void display_children(GraphicContext& gc);
	void do_push_back(Primitive* child_ptr);
	void do_remove(Primitive* child_ptr, bool force_flag);
	void do_clear(bool force_flag);

	const ChildList& get_children() const { return _child_list; }
	bool is_registered() const { return _registered_flag; }

	static void do_push_back_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);
	static void do_remove_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);

private:
	void unregister();

	bool _mark_enabled_flag = false;
	unsigned int _mark_value = 0;
	ChildList _child_list;
	bool _registered_flag = false;
};

}  // namespace kivak
}  // namespace zolt
