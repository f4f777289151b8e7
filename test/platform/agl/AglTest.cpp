// Exercises the AGL layer with real GL contexts: pixel formats, the thread a context belongs to,
// destruction, swap interval, renderer information, and the way of drawn pixels into a window. To
// draw, a test attaches a view to a context, makes the context current and updates it, which gives
// it a buffer of the view's size. A swap then carries the drawing to where zw_aglGetPixels and the
// window's picture show it. The macro must stand before the includes, since the GL headers declare
// the framebuffer functions used below only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/agl/AGL.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "platform/cocoa/WindowServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

// AGL_RGBA stands alone, the two sizes are each followed by their value, and AGL_NONE ends the
// list. The alpha bits are what lets a buffer be transparent.
const GLint _attribs [] = { AGL_RGBA, AGL_ALPHA_SIZE, 8, AGL_STENCIL_SIZE, 8, AGL_NONE };

// Owns one context for a scope. The pixel format is needed only while the context is made, so it
// is given back at once.
struct Context
{
	Context()
	{
		AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, _attribs);
		ctx = aglCreateContext(pix, nullptr);
		aglDestroyPixelFormat(pix);
	}
	~Context()
	{
		// Let go of first, so that the context is not current on this thread when it is destroyed.
		// ctx may be null here, as one test destroys the context itself.
		aglSetCurrentContext(nullptr);
		aglDestroyContext(ctx);
	}
	AGLContext ctx = nullptr;
};

// A 40 × 30 window with one view at frame.
void open_view(const HIRect& frame, WindowRef& w, HIViewRef& view)
{
	const Rect bounds { 0, 0, 30, 40 };  // top, left, bottom, right
	// A failed ASSERT leaves just this function, so callers wrap the call in
	// ASSERT_NO_FATAL_FAILURE to stop as well.
	ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &w), noErr);
	ASSERT_EQ(HIObjectCreate(CFSTR("com.apple.hiview"), nullptr, &view), noErr);
	HIViewAddSubview(HIViewGetRoot(w), view);
	HIViewSetFrame(view, &frame);
}

TEST(Agl, PixelFormatsRefuseUnknownAttributes)
{
	const GLint bad [] = { AGL_RGBA, 9999, AGL_NONE };
	EXPECT_EQ(aglCreatePixelFormat(bad), nullptr);
	EXPECT_EQ(aglGetError(), GLenum(AGL_BAD_ATTRIBUTE));
	EXPECT_EQ(aglGetError(), GLenum(AGL_NO_ERROR));  // cleared by reading
	EXPECT_EQ(aglCreateContext(nullptr, nullptr), nullptr);
	EXPECT_EQ(aglGetError(), GLenum(AGL_BAD_PIXELFMT));
	EXPECT_STREQ(aglErrorString(AGL_BAD_CONTEXT), "invalid context");
}

TEST(Agl, ContextIsCurrentOnTheFirstThreadOnlyWithACompatibilityProfile)
{
	Context c;
	ASSERT_NE(c.ctx, nullptr);
	ASSERT_TRUE(aglSetCurrentContext(c.ctx));
	EXPECT_EQ(aglGetCurrentContext(), c.ctx);
	// Fixed-function entry points work: a compatibility context.
	const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
	EXPECT_NE(version.find("Compatibility"), std::string::npos) << version;
	// Starts as true, so the refusal seen below must come from the call. The error is read on the
	// thread that caused it.
	GLboolean other_ok = GL_TRUE;
	GLenum other_error = 0;
	std::thread([&] {
		other_ok = aglSetCurrentContext(c.ctx);
		other_error = aglGetError();
	}).join();
	EXPECT_FALSE(other_ok);
	EXPECT_EQ(other_error, GLenum(AGL_BAD_CONTEXT));
	EXPECT_EQ(aglGetCurrentContext(), c.ctx);
}

TEST(Agl, AContextDestroyedWhileCurrentOnAnotherThreadIsLetGoThereWithoutBeingRead)
{
	// A thread takes the context; the main thread destroys it while it is still current there;
	// the thread then lets go of it, and another thread ends with it current.
	for (const bool let_go_first : { true, false }) {
		Context c;
		ASSERT_NE(c.ctx, nullptr);
		std::mutex m;
		std::condition_variable cv;
		// 0 at the start, 1 once the thread holds the context, 2 once the main thread has
		// destroyed it. The thread reads c.ctx before step 1 only, so setting it to null later
		// does not race with that read.
		int step = 0;
		GLboolean taken = GL_FALSE;
		GLboolean let_go = GL_FALSE;
		std::thread user([&] {
			taken = aglSetCurrentContext(c.ctx);
			{
				std::unique_lock<std::mutex> lock(m);
				step = 1;
				cv.notify_all();
				// The predicate covers a notification sent before the wait begins, and spurious
				// wake-ups.
				cv.wait(lock, [&] { return step == 2; });
			}
			// On the second pass this is skipped, so the thread ends with the destroyed context
			// still current.
			if (let_go_first) let_go = aglSetCurrentContext(nullptr);
		});
		{
			std::unique_lock<std::mutex> lock(m);
			cv.wait(lock, [&] { return step == 1; });
		}
		EXPECT_TRUE(aglDestroyContext(c.ctx));
		// Keeps the destructor of Context from destroying it a second time.
		c.ctx = nullptr;
		{
			std::lock_guard<std::mutex> lock(m);
			step = 2;
		}
		cv.notify_all();
		// taken and let_go are plain variables, so they are read only after the join.
		user.join();
		EXPECT_TRUE(taken);
		if (let_go_first) { EXPECT_TRUE(let_go); }
	}
}

TEST(Agl, SwapIntervalAndRendererInfo)
{
	Context c;
	const GLint one = 1;
	const GLint two = 2;
	GLint v = -1;
	EXPECT_TRUE(aglSetInteger(c.ctx, AGL_SWAP_INTERVAL, &one));
	EXPECT_TRUE(aglGetInteger(c.ctx, AGL_SWAP_INTERVAL, &v));
	EXPECT_EQ(v, 1);
	// An interval of 1 is accepted and 2 is refused with an error.
	EXPECT_FALSE(aglSetInteger(c.ctx, AGL_SWAP_INTERVAL, &two));
	EXPECT_EQ(aglGetError(), GLenum(AGL_BAD_VALUE));

	AGLRendererInfo info = aglQueryRendererInfoForCGDirectDisplayIDs(nullptr, 0);
	ASSERT_NE(info, nullptr);
	GLint mem = -1;
	EXPECT_TRUE(aglDescribeRenderer(info, AGL_VIDEO_MEMORY, &mem));
	EXPECT_EQ(mem, 0);  // a software renderer has no video memory of its own
	EXPECT_FALSE(aglDescribeRenderer(info, 4242, &mem));
	EXPECT_EQ(aglGetError(), GLenum(AGL_BAD_PROPERTY));
	aglDestroyRendererInfo(info);
}

TEST(Agl, PresentPutsTheViewsPixelsInItsWindow)
{
	WindowRef w = nullptr;
	HIViewRef view = nullptr;
	// The view covers x 10 to 29 and y 5 to 14 of the window.
	ASSERT_NO_FATAL_FAILURE(open_view(HIRect { { 10, 5 }, { 20, 10 } }, w, view));
	{
		Context c;
		ASSERT_TRUE(aglSetHIViewRef(c.ctx, view));
		ASSERT_TRUE(aglSetCurrentContext(c.ctx));
		ASSERT_TRUE(aglUpdateContext(c.ctx));
		GLint pw = 0;
		GLint ph = 0;
		ASSERT_NE(zw_aglGetPixels(c.ctx, &pw, &ph), nullptr);
		EXPECT_EQ(pw, 20);
		EXPECT_EQ(ph, 10);
		glClearColor(1, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		// The top row of the view green (GL rows run bottom up).
		glEnable(GL_SCISSOR_TEST);
		// Row 9 counted from the bottom is the top one of the ten rows.
		glScissor(0, 9, 20, 1);
		glClearColor(0, 1, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		aglSwapBuffers(c.ctx);
		EXPECT_EQ(aglGetError(), GLenum(AGL_NO_ERROR));
	}
	// The context is gone by now, so the picture shows that the window keeps the pixels by itself.
	const std::string path = zolt::test::make_temp_dir("agl") + "/w.png";
	std::string err;
	ASSERT_TRUE(platform::carbon::write_png(w, path, err)) << err;
	std::vector<uint32_t> px;
	int width = 0;
	int height = 0;
	ASSERT_TRUE(platform::cocoa::read_png(path, px, width, height, err)) << err;
	ASSERT_EQ(width, 40);
	ASSERT_EQ(height, 30);
	// Drops the alpha byte, leaving 0xRRGGBB.
	const auto at = [&](int x, int y) { return px [size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFFu; };
	// Window row 5 is the view's green top row and row 6 the first red one. The last three checks
	// lie one pixel outside the left, right and bottom edges.
	EXPECT_EQ(at(10, 5), 0x00FF00u);
	EXPECT_EQ(at(29, 5), 0x00FF00u);
	EXPECT_EQ(at(10, 6), 0xFF0000u);
	EXPECT_EQ(at(29, 14), 0xFF0000u);
	EXPECT_NE(at(9, 10), 0xFF0000u);
	EXPECT_NE(at(30, 10), 0xFF0000u);
	EXPECT_NE(at(15, 15), 0xFF0000u);
	DisposeWindow(w);
}

TEST(Agl, ResizeStartsTransparentAndSwapReadsTheViewsOwnBuffer)
{
	WindowRef w = nullptr;
	HIViewRef view = nullptr;
	ASSERT_NO_FATAL_FAILURE(open_view(HIRect { { 0, 0 }, { 20, 10 } }, w, view));
	{
		Context c;
		ASSERT_TRUE(aglSetHIViewRef(c.ctx, view));
		ASSERT_TRUE(aglSetCurrentContext(c.ctx));
		ASSERT_TRUE(aglUpdateContext(c.ctx));
		glClearColor(1, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		aglSwapBuffers(c.ctx);
		GLint pw = 0;
		GLint ph = 0;
		const uint32_t* px = zw_aglGetPixels(c.ctx, &pw, &ph);
		ASSERT_NE(px, nullptr);
		// Alpha is the top byte, then red, green and blue: opaque red.
		EXPECT_EQ(px [0], 0xFFFF0000u);

		// A new size: a transparent buffer, and the caller's clear state left alone.
		const HIRect smaller { { 0, 0 }, { 8, 6 } };
		HIViewSetFrame(view, &smaller);
		// Settings that would show up if the update cleared the new buffer with them: blue, and
		// limited to one pixel. The buffer must come out fully transparent and both settings must
		// survive.
		glClearColor(0, 0, 1, 1);
		glEnable(GL_SCISSOR_TEST);
		glScissor(0, 0, 1, 1);
		ASSERT_TRUE(aglUpdateContext(c.ctx));
		px = zw_aglGetPixels(c.ctx, &pw, &ph);
		ASSERT_NE(px, nullptr);
		ASSERT_EQ(pw, 8);
		ASSERT_EQ(ph, 6);
		// 48 is 8 * 6, the whole buffer.
		EXPECT_TRUE(std::all_of(px, px + 48, [](uint32_t p) { return p == 0; }));
		GLfloat clear [4] = {};
		glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
		EXPECT_EQ(clear [2], 1.f);
		EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
		// With the scissor off, the clear fills the view's buffer with blue, the colour expected
		// after the swap.
		glDisable(GL_SCISSOR_TEST);
		glViewport(0, 0, 8, 6);
		glClear(GL_COLOR_BUFFER_BIT);

		// Swapping with a framebuffer of the caller's bound reads the view's buffer, and keeps
		// the caller's binding.
		GLuint tex = 0;
		glGenTextures(1, &tex);
		glBindTexture(GL_TEXTURE_2D, tex);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
		GLuint fbo = 0;
		glGenFramebuffersEXT(1, &fbo);
		glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
		glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, tex, 0);
		ASSERT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
		// Green goes into the caller's framebuffer only. If the swap read whatever is bound, the
		// pixels would be green instead of 0xFF0000FF.
		glClearColor(0, 1, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		aglSwapBuffers(c.ctx);
		EXPECT_EQ(aglGetError(), GLenum(AGL_NO_ERROR));
		px = zw_aglGetPixels(c.ctx, &pw, &ph);
		EXPECT_TRUE(std::all_of(px, px + 48, [](uint32_t p) { return p == 0xFF0000FFu; }));
		GLint bound = 0;
		glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
		EXPECT_EQ(GLuint(bound), fbo);
		glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
		glDeleteFramebuffersEXT(1, &fbo);
		glDeleteTextures(1, &tex);
		EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
	}
	DisposeWindow(w);
}

}  // namespace
