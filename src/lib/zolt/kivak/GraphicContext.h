// The context every layer-kit display draws through: the kival context plus a stack of local
// transforms, with a mark stack and an aspect stack saved and restored along with it. Lives for
// one draw of a layer-kit view, on the video thread.
#pragma once

#include "zolt/kival/GraphicContextInterface.h"
#include "zolt/kival/MarkStack.h"
#include "zolt/kivak/AspectStack.h"
#include "zolt/kivak/GraphicState.h"

#include <typeinfo>
#include <vector>

namespace zolt
{
namespace kivak
{

typedef kival::MarkStack MarkStack;

class GraphicContext
{
public:
	explicit GraphicContext(kival::GraphicContextInterface& gc);
	GraphicContext(const GraphicContext&) = delete;
	GraphicContext& operator=(const GraphicContext&) = delete;
	virtual ~GraphicContext() = default;

	kival::GraphicContextInterface& get() { return _gc; }

	void save();
	// Balanced by the caller; the base state stays whatever happens.
	void restore();

	void apply(kiva::Point& p, bool snap_flag) const { cur().use_transform().apply(p, snap_flag); }
	void apply(kiva::Size& s, bool snap_flag) const { cur().use_transform().apply(s, snap_flag); }
	void apply(kiva::Rect& r, bool snap_flag) const { cur().use_transform().apply(r, snap_flag); }
	void apply_inverse(kiva::Point& p, bool snap_flag) const { cur().use_transform().apply_inverse(p, snap_flag); }
	void apply_inverse(kiva::Size& s, bool snap_flag) const { cur().use_transform().apply_inverse(s, snap_flag); }

	void translate(float x, float y) { cur().use_transform().translate(x, y); }
	void translate(float& saved_x, float& saved_y, float x, float y) { cur().use_transform().translate(saved_x, saved_y, x, y); }
	void override_translate(float x, float y) { cur().use_transform().override_translate(x, y); }

	kiva::AffineTransform& use_transform() { return cur().use_transform(); }
	void get_inv_px(float& x, float& y) { cur().get_inv_px(x, y); }

	void mark(const std::type_info* type_ptr, unsigned int value) { _mark_stack.set(type_ptr, value); }

	MarkStack& use_mark_stack() { return _mark_stack; }
	AspectStack& use_aspect_stack() { return _aspect_stack; }

private:
	GraphicState& cur() { return _state_stack.back(); }
	const GraphicState& cur() const { return _state_stack.back(); }

	kival::GraphicContextInterface& _gc;
	std::vector<GraphicState> _state_stack;
	AspectStack _aspect_stack;
	MarkStack _mark_stack;
};

}  // namespace kivak
}  // namespace zolt
