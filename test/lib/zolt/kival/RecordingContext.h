// A graphic context that records what reaches its back-end hooks, over an engine that sends
// nothing to GL.
#pragma once

#include "zolt/kival/GraphicContextBase.h"
#include "zolt/kival/Image.h"
#include "zolt/kival/opengl/OpenGLEngine.h"
#include "zolt/kiva/Path.h"
#include "zolt/kiva/Quad.h"

#include <string>
#include <vector>

namespace zolt::kival::test
{

// Records what reaches the back-end hooks.
class RecordingContext : public GraphicContextBase
{
public:
	// One hook call. Fields that a hook has no value for keep their defaults, so alpha tells
	// something only for "draw" and dst only for rectangles and quads.
	struct Call
	{
		std::string what;
		kiva::Rect dst;
		Color color;
		float alpha = 0;
	};

	explicit RecordingContext(kiva::Size size = kiva::Size(100, 50)) : _engine(nullptr), _size(size)
	{
		OpenGLEngine::Strategy npot;
		npot.npot = npot.npot_repeat = true;
		_engine.set_strategy(npot);
	}

	std::vector<Call> calls;
	int updates = 0;
	// The same object that do_use_engine() hands to the base class, so changes made through it
	// reach the context.
	OpenGLEngine& engine() { return _engine; }

protected:
	OpenGLEngine& do_use_engine() override { return _engine; }
	// Counted apart, so that calls lists just fills, strokes, draws and reads.
	void do_update_context(const GraphicState&) override { ++updates; }
	const kiva::Size& do_get_context_size() override { return _size; }
	void do_fill(const kiva::Path&, const Color& c) override { calls.push_back({ "fill path", {}, c }); }
	void do_fill(const kiva::Rect& r, const Color& c) override { calls.push_back({ "fill rect", r, c }); }
	void do_fill(const kiva::Quad& q, const Color& c) override
	{
		Call call { "fill quad", {}, c };
		// Only the bounding box is kept: a rotated quad records the same dst as the upright
		// rectangle around it.
		q.get_bounding_box(call.dst);
		calls.push_back(call);
	}
	void do_stroke(const kiva::Path&, const Color& c) override { calls.push_back({ "stroke", {}, c }); }
	// Told apart from the colour overload by its name in the log. The image and the source quad
	// are not recorded.
	void do_draw(const Image&, const kiva::Quad& dst, const kiva::Quad&, float alpha) override
	{
		Call call { "draw", {}, {}, alpha };
		dst.get_bounding_box(call.dst);
		calls.push_back(call);
	}
	void do_draw(const Image&, const kiva::Quad& dst, const kiva::Quad&, const Color& c) override
	{
		Call call { "draw colour", {}, c };
		dst.get_bounding_box(call.dst);
		calls.push_back(call);
	}
	void do_read(Bitmap&) override { calls.push_back({ "read", {}, {} }); }

private:
	OpenGLEngine _engine;
	kiva::Size _size;
};

}  // namespace zolt::kival::test
