// The base of everything the layer kit draws: an animated origin and visibility, an optional
// bounding box with a margin in device pixels, its parents and the animated values it owns.
// The GUI side only records atoms; parents, children and drawn values change on the video side
// when the atoms are replayed.
//
// A primitive is released by recording remove_from_parents then set_destroyable; it is deleted on
// the video thread as soon as it is destroyable and has no parent left (at once, or when the
// last container lets it go after a deferred removal).
#pragma once

#include "zolt/kiva/Margin.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kivak/Animatable.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/kivak/TypeValues.h"

#include <vector>

namespace zolt
{
namespace kivak
{

class Primitive
{
public:
	// Translates the context by the primitive's origin for the scope of a display.
	class Auto
	{
	public:
		Auto(Primitive& prim, GraphicContext& gc);
		Auto(const Auto&) = delete;
		Auto& operator=(const Auto&) = delete;
		~Auto();

	private:
		Primitive& _prim;
		GraphicContext& _gc;
		float _saved_x = 0;
		float _saved_y = 0;
	};

	Primitive();
	Primitive(const Primitive&) = delete;
	Primitive& operator=(const Primitive&) = delete;

	// GUI side.
	virtual void stop();
	// Video side.
	virtual void init_display() {}
	virtual void restore_display() {}
	virtual void display(GraphicContext& /*gc*/) {}
	virtual void invalidate(const kiva::Rect& rect, const kiva::Margin& margin);
	virtual void do_stop();
	virtual bool is_animating();
	virtual bool is_visible();
	virtual bool was_visible();
	// GUI side.
	virtual void set_destroyable();
	virtual ~Primitive();
	// Video side.
	virtual void invalidate_all();
	virtual void do_notify_attached(Primitive& /*parent*/) {}
	virtual void do_notify_detaching(Primitive& /*parent*/) {}

	void set_name(const char* name_0) { _name_0 = name_0; }
	const char* get_name() const { return _name_0; }
	// GUI side.
	void remove_from_parents();
	// One atom that stops the primitive on the video side (do_stop, children included).
	void record_stop();

	void set_no_bounding_box() { _has_bounding_box_flag = false; }
	bool has_bounding_box() const { return _has_bounding_box_flag; }
	const kiva::Rect& get_bounding_box() const { return _bounding_box; }
	const kiva::Margin& get_margin() const { return _margin; }
	void set_bounding_box(const kiva::Rect& rect, const kiva::Margin& margin);

	void inc_ref_cnt() { ++_ref_cnt; }
	void dec_ref_cnt() { --_ref_cnt; }
	bool is_referenced() const { return _ref_cnt != 0; }

	void add_animatable(Animatable& anim) { _animatable_arr.push_back(&anim); }
	void remove_animatable(Animatable& anim);

	void do_attach(Primitive& parent);
	void do_detach(Primitive& parent);
	void do_remove_from_parents(bool force_flag);
	void do_invalidate(const kiva::Rect& rect, const kiva::Margin& margin);
	// Deletes the primitive when it is destroyable and no parent holds it. True when it did.
	bool destroy_if_released();

	const std::vector<Primitive*>& get_parents() const { return _parent_arr; }
	bool is_destroyable() const { return _destroyable_flag; }

	static void do_init_display_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);
	static void do_remove_from_parents_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);
	static void do_set_destroyable_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);
	static void do_stop_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);

	void nothing_changed() {}

private:
	void visibility_changed();
	void origin_changed();
	void origin_changed_prev();

	std::vector<Animatable*> _animatable_arr;

public:
	TypeBool<Primitive> visibility;
	TypePoint<Primitive> origin;

private:
	const char* _name_0 = nullptr;
	bool _has_bounding_box_flag = true;
	kiva::Rect _bounding_box;
	kiva::Margin _margin;
	bool _destroyable_flag = false;
	std::vector<Primitive*> _parent_arr;
	int _ref_cnt = 0;
	// Set while this primitive walks its parents, so a parent letting it go does not delete it.
	bool _removing_flag = false;
};

}  // namespace kivak
}  // namespace zolt
