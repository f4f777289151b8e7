// A window of the offscreen server with one view and an AGL context on it, and the drawing
// engine and window context over that context, on the test's thread.
#pragma once

#include "zolt/kival/Image.h"
#include "zolt/kival/opengl/OpenGLContext.h"
#include "zolt/kival/opengl/OpenGLEngine.h"

#include "platform/agl/AGL.h"
#include "platform/carbon/hitoolbox/HIToolbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace zolt::kival::test
{

// Objects built on the window, such as images and caches, must be declared after it so that they
// are destroyed while its context exists.
class GlWindow
{
public:
	GlWindow(int width, int height)
	{
		// A Carbon Rect is ordered top, left, bottom, right, hence height before width.
		const Rect bounds { 0, 0, short(height), short(width) };
		CreateNewWindow(kDocumentWindowClass, 0, &bounds, &_window);
		HIObjectCreate(CFSTR("com.apple.hiview"), nullptr, &_view);
		HIViewAddSubview(HIViewGetRoot(_window), _view);
		const HIRect frame { { 0, 0 }, { CGFloat(width), CGFloat(height) } };
		HIViewSetFrame(_view, &frame);
		static const GLint attribs [] = { AGL_RGBA, AGL_ALPHA_SIZE, 8, AGL_STENCIL_SIZE, 8, AGL_NONE };
		AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, attribs);
		_ctx = aglCreateContext(pix, nullptr);
		// The context no longer needs the pixel format once it is created.
		aglDestroyPixelFormat(pix);
		aglSetHIViewRef(_ctx, _view);
		// The context is made current before the engine is built, since GL calls act on the
		// current context.
		aglSetCurrentContext(_ctx);
		aglUpdateContext(_ctx);
		_engine = std::make_unique<OpenGLEngine>(_ctx);
		_gc = std::make_unique<OpenGLContext>(*_engine);
		_gc->set_context_size(kiva::Size(float(width), float(height)));
	}
	~GlWindow()
	{
		// Teardown runs backwards: the window context refers to the engine, and the engine must go
		// while its AGL context is still current and alive.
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

}  // namespace zolt::kival::test
