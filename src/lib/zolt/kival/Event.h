// The GUI event of a view: one record, reset before every action and sent from the root frame
// down the frame tree in up to three passes. It carries the path of frames passed through, a
// stack of transforms (each frame sees positions in its own coordinates), the conduct and mark
// stacks, and the flags with which handlers stop it.
#pragma once

#include "zolt/kival/ConductChange.h"
#include "zolt/kival/ConductStack.h"
#include "zolt/kival/Custom.h"
#include "zolt/kival/Data.h"
#include "zolt/kival/Key.h"
#include "zolt/kival/KeyboardCatchFocus.h"
#include "zolt/kival/MarkStack.h"
#include "zolt/kival/Mouse.h"
#include "zolt/kival/Timer.h"
#include "zolt/kiva/AffineTransform.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zolt
{
namespace kival
{

class Frame;

class Event
{
public:
	enum Type : int32_t
	{
		Type_NONE = -1,
		Type_MOUSE_MOVED = 0,
		Type_MOUSE_BUTTON_PRESSED,
		Type_MOUSE_BUTTON_RELEASED,
		Type_MOUSE_WHEEL_MOVED,
		Type_MOUSE_CATCH_CAPTURE,
		Type_MOUSE_CURSOR,
		Type_KEY_PRESSED,
		Type_KEY_REPEATED,
		Type_KEY_RELEASED,
		Type_CHARACTER_TYPED,
		Type_KEYBOARD_CATCH_FOCUS,
		Type_USER_INPUT_LOST,
		Type_CONDUCT_CHANGED,
		Type_CUSTOM_SENT,
		Type_DATA_DROPPED,
		Type_DEBUG
	};

	enum Pass : int32_t
	{
		Pass_FOCUS = 0,
		Pass_SPATIAL,
		Pass_BROADCAST
	};

	enum Direction : int32_t
	{
		Direction_TOP_BOTTOM = 0,
		Direction_BOTTOM_TOP
	};

	typedef std::pair<Frame*, uint32_t> Step;
	typedef std::vector<Step> FramePath;

	class State
	{
	public:
		State() : transform(true) {}
		kiva::AffineTransform transform;
	};

	Event();
	Event(const Event& other) = delete;
	Event& operator=(const Event& other) = delete;
	virtual ~Event() = default;

	void reset();

	void block();
	bool is_blocked() const { return blocked; }
	void skip_passes() { passes_skipped = true; }
	bool are_passes_skipped() const { return passes_skipped; }
	void deflect(bool flag) { deflected = flag; }
	bool is_deflected() const { return deflected; }
	bool is_mapping_changed() const { return blocked; }
	bool is_spatial() const;
	bool is_propagation_stopped() const;
	bool is_target_frame_path() const;

	size_t push(Frame& frame);
	size_t pop();
	const FramePath& get_frame_path() const { return frame_path; }

	void save();
	void restore();
	void translate(float x, float y);
	const kiva::AffineTransform& get_affine_transform() const { return state_stack.back().transform; }
	// View to frame coordinates.
	kiva::Size apply_transform(const kiva::Size& s) const;
	// Frame to view coordinates.
	kiva::Point apply_inverse_transform(const kiva::Point& p) const;

	void mark(const std::type_info* type_ptr, unsigned int m);
	void debug_print() {}

	Type type = Type_NONE;
	Direction direction = Direction_TOP_BOTTOM;
	uint32_t ordinal = 0;
	FramePath target_path;
	Pass pass = Pass_BROADCAST;
	Mouse mouse;
	bool mouse_in_view = true;
	Frame* capture_target = nullptr;
	Key key;
	std::string characters;
	KeyboardCatchFocus keyboard_catch_focus;
	Timer timer;
	Custom custom;
	ConductChange conduct_change;
	Data data;
	bool blocked = false;
	bool passes_skipped = false;
	bool deflected = false;
	std::vector<State> state_stack;
	ConductStack conduct_stack;
	MarkStack mark_stack;
	FramePath frame_path;
};

}  // namespace kival
}  // namespace zolt
