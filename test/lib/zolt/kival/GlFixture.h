// A window of the offscreen server with one view and an AGL context on it, and the drawing
// engine and window context over that context, on the test's thread. A recording context for
// the graphic-context arithmetic, over an engine that sends nothing.
#pragma once

#include "zolt/kival/GraphicContextBase.h"
#include "zolt/kival/Image.h"
#include "zolt/kival/opengl/OpenGLContext.h"
#include "zolt/kival/opengl/OpenGLEngine.h"
#include "zolt/kiva/Path.h"
#include "zolt/kiva/Quad.h"

#include "platform/agl/AGL.h"
#include "platform/carbon/hitoolbox/HIToolbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zolt::kival::test
{

// Owns the window, the AGL context and both drawing objects. Construction makes its context
// current on the calling thread, and destruction leaves the thread with no current context, even
// if another GlWindow was in use there.
class GlWindow
{
public:
	GlWindow(int width, int height)
	{
		// A Carbon Rect is ordered top, left, bottom, right, so the height comes before the width:
		// 300 by 200 gives { 0, 0, 200, 300 }. The sides are shorts.
		const Rect bounds { 0, 0, short(height), short(width) };
		CreateNewWindow(kDocumentWindowClass, 0, &bounds, &_window);
		HIObjectCreate(CFSTR("com.apple.hiview"), nullptr, &_view);
		HIViewAddSubview(HIViewGetRoot(_window), _view);
		const HIRect frame { { 0, 0 }, { CGFloat(width), CGFloat(height) } };
		HIViewSetFrame(_view, &frame);
		// AGL_RGBA is a flag without a value; the two sizes are each followed by their number of
		// bits, and AGL_NONE ends the list.
		static const GLint attribs [] = { AGL_RGBA, AGL_ALPHA_SIZE, 8, AGL_STENCIL_SIZE, 8, AGL_NONE };
		AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, attribs);
		_ctx = aglCreateContext(pix, nullptr);
		aglDestroyPixelFormat(pix);
		aglSetHIViewRef(_ctx, _view);
		// GL calls go to the thread's current context, so this comes before the engine and the
		// drawing context are built.
		aglSetCurrentContext(_ctx);
		aglUpdateContext(_ctx);
		_engine = std::make_unique<OpenGLEngine>(_ctx);
		_gc = std::make_unique<OpenGLContext>(*_engine);
		_gc->set_context_size(kiva::Size(float(width), float(height)));
	}
	~GlWindow()
	{
		// Reverse order of construction: the drawing context was built on the engine, and both go
		// while the AGL context is still current. The context and the window follow.
		_gc.reset();
		_engine.reset();
		aglSetCurrentContext(nullptr);
		aglDestroyContext(_ctx);
		DisposeWindow(_window);
	}

	OpenGLEngine& engine() { return *_engine; }
	OpenGLContext& gc() { return *_gc; }
	WindowRef window() const { return _window; }

private:
	WindowRef _window = nullptr;
	HIViewRef _view = nullptr;
	AGLContext _ctx = nullptr;
	std::unique_ptr<OpenGLEngine> _engine;
	std::unique_ptr<OpenGLContext> _gc;
};

// Records what reaches the back-end hooks.
class RecordingContext : public GraphicContextBase
{
public:
	// A hook fills only what it is given and the rest keeps its default, so alpha means something
	// for "draw" alone.
	struct Call
	{
		std::string what;
		kiva::Rect dst;
		Color color;
		float alpha = 0;
	};

	explicit RecordingContext(kiva::Size size = kiva::Size(100, 50)) : _engine(nullptr), _size(size)
	{
		// By default images of any size need neither padding nor software tiling. A test that
		// wants those replaces the strategy through engine() before it creates its images.
		OpenGLEngine::Strategy npot;
		npot.npot = npot.npot_repeat = true;
		_engine.set_strategy(npot);
	}

	std::vector<Call> calls;
	int updates = 0;
	OpenGLEngine& engine() { return _engine; }

protected:
	OpenGLEngine& do_use_engine() override { return _engine; }
	void do_update_context(const GraphicState&) override { ++updates; }
	const kiva::Size& do_get_context_size() override { return _size; }
	void do_fill(const kiva::Path&, const Color& c) override { calls.push_back({ "fill path", {}, c }); }
	void do_fill(const kiva::Rect& r, const Color& c) override { calls.push_back({ "fill rect", r, c }); }
	void do_fill(const kiva::Quad& q, const Color& c) override
	{
		Call call { "fill quad", {}, c };
		q.get_bounding_box(call.dst);
		calls.push_back(call);
	}
	void do_stroke(const kiva::Path&, const Color& c) override { calls.push_back({ "stroke", {}, c }); }
	// Keeps the bounding box of the destination and drops the image and the source quad, so a test
	// can tell where a piece lands but not which part of the texture it shows.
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
