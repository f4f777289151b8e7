// A view of a window drawn by the video thread on Mesa: its own AGL context, current on the
// video thread only, and its pixels presented into the window.
#include "../TestFrames.h"

#include "zolt/kival/Color.h"
#include "zolt/kival/Primitive.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"

#include "platform/agl/AGL.h"
#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/corevideo/CoreVideo.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace zolt::kival;

namespace
{

using Rect = zolt::kiva::Rect;
using Size = zolt::kiva::Size;

// Records which thread and context ran the last draw. The thread id and the context are plain
// fields; only the counter is atomic, so a reader has to look at the counter first.
class FillPrimitive : public Primitive
{
public:
	void draw(GraphicContextInterface& gc) override
	{
		drawing_thread = std::this_thread::get_id();
		current = aglGetCurrentContext();
		gc.set_fill_color(Color(1.f, 0.f, 0.f, 1.f));  // opaque blue
		gc.fill(Rect(0, 0, 40, 30));
		gc.set_fill_color(Color(1.f, 1.f, 0.f, 0.f));
		gc.fill(Rect(10, 5, 4, 3));
		// Counted last: a reader that sees the new count also sees the thread id and context
		// stored above.
		++nbr_draws;
	}
	void request_invalidate_all() override {}

	std::atomic<int> nbr_draws { 0 };
	std::thread::id drawing_thread;
	AGLContext current = nullptr;
};

TEST(ViewDrawing, TheVideoThreadDrawsIntoTheViewsWindow)
{
	zolt_cv_set_step_mode(true);
	zolt::kival::test::MainLoopFixture main;
	VideoThread& vt = VideoThread::use_instance();
	vt.run();
	{
		std::unique_ptr<Window> window_uptr(Window::create_no_decoration_window("gl"));
		Window& window = *window_uptr;
		window.set_bounds(Size(40, 30));
		window.show();
		View view(window);
		view.set_bounds(Size(40, 30));
		FillPrimitive prim;
		view.bind(prim);
		main.pump();
		// One frame is requested and waited for, so the checks below run after a draw and need no
		// sleep.
		vt.request_vbr();
		vt.wait_vbr();
		ASSERT_GE(prim.nbr_draws.load(), 1);
		EXPECT_NE(prim.drawing_thread, std::this_thread::get_id());
		ASSERT_NE(prim.current, nullptr);
		EXPECT_EQ(aglGetCurrentContext(), nullptr);  // never current here
		// The context is still current on the video thread, so taking it here has to fail, with
		// AGL_BAD_CONTEXT as the reason.
		EXPECT_FALSE(aglSetCurrentContext(prim.current));
		EXPECT_EQ(aglGetError(), GLenum(AGL_BAD_CONTEXT));

		const std::string path = zolt::test::make_temp_dir("view") + "/w.png";
		std::string err;
		ASSERT_TRUE(platform::carbon::write_png(window.get_system_window(), path, err)) << err;
		std::vector<uint32_t> px;
		int w = 0;
		int h = 0;
		ASSERT_TRUE(platform::cocoa::read_png(path, px, w, h, err)) << err;
		ASSERT_EQ(w, 40);
		ASSERT_EQ(h, 30);
		// Drops the top byte, so that pixels compare as 0xRRGGBB.
		const auto at = [&](int x, int y) { return px [size_t(y * w + x)] & 0xFFFFFFu; };
		EXPECT_EQ(at(0, 0), 0x0000FFu);
		EXPECT_EQ(at(39, 29), 0x0000FFu);
		// The red rectangle covers x 10 to 13 and y 5 to 7: (13, 7) is its last pixel, (14, 7) and
		// (13, 8) lie just outside. An image upside down would have it at y 22 to 24 and fail
		// here.
		EXPECT_EQ(at(10, 5), 0xFF0000u);
		EXPECT_EQ(at(13, 7), 0xFF0000u);
		EXPECT_EQ(at(14, 7), 0x0000FFu);
		EXPECT_EQ(at(13, 8), 0x0000FFu);
		// prim is declared after view and so is destroyed before it; unbinding here ends the link
		// while both are alive.
		view.unbind(prim);
		vt.deactivate(view);
	}
	vt.stop();
	main.pump();  // nothing left for the loop to drop at exit
	zolt_cv_set_step_mode(false);
}

}  // namespace
