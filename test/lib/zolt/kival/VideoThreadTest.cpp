#include "TestFrames.h"
#include "../util/LogCapture.h"

#include "zolt/kival/Clock.h"
#include "zolt/kival/Primitive.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/VideoThreadImpl.h"

#include "platform/agl/AGL.h"
#include "platform/corevideo/CoreVideo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace zolt::kival;
using zolt::kiva::Rect;
using zolt::kiva::Size;

namespace
{

class CountingPrimitive : public Primitive
{
public:
	void draw(GraphicContextInterface&) override
	{
		++nbr_draws;
		if (throw_once.exchange(false))
		{
			throw std::runtime_error("draw failed");
		}
	}
	void request_invalidate_all() override {}
	std::atomic<int> nbr_draws { 0 };
	std::atomic<bool> throw_once { false };
};

// Fails while asked to, and leaves its view dirty each time, as an animation would: every frame
// draws it again.
class FailingPrimitive : public Primitive
{
public:
	explicit FailingPrimitive(View& view)
	: _view(view)
	{
	}
	void draw(GraphicContextInterface&) override
	{
		++nbr_draws;
		_view.invalidate(Rect(0, 0, 1, 1));
		if (failing)
		{
			throw std::runtime_error("draw failed");
		}
	}
	void request_invalidate_all() override {}
	std::atomic<int> nbr_draws { 0 };
	std::atomic<bool> failing { true };

private:
	View& _view;
};

class InitCounter : public ClockListener
{
public:
	void init(double) override { ++nbr_init; }
	void tick(double) override { ++nbr_tick; }
	std::atomic<int> nbr_init { 0 };
	std::atomic<int> nbr_tick { 0 };
};

// The video thread in step mode: frames run only when a waiter or the test asks for one.
class VideoThreadTest : public ::testing::Test
{
protected:
	VideoThreadTest()
	{
		zolt_cv_set_step_mode(true);
		_vt.run();
	}
	~VideoThreadTest() override
	{
		_vt.stop();
		zolt_cv_set_step_mode(false);
	}

	zolt::kival::test::MainLoopFixture _main;
	VideoThread& _vt = VideoThread::use_instance();
};

}  // namespace

namespace
{

TEST_F(VideoThreadTest, ViewIsSetUpBeforeItsFirstSizeAndDrawnEachDirtyFrame)
{
	ASSERT_TRUE(_vt.is_running());
	View view;
	EXPECT_TRUE(view.use_gl().is_ready());
	CountingPrimitive prim;
	view.bind(prim);
	view.set_bounds(Size(100, 50));
	_vt.request_vbr();
	_vt.wait_vbr();  // the frame that took the size has drawn
	EXPECT_FLOAT_EQ(view.use_gl().get_size().width, 100);
	EXPECT_EQ(prim.nbr_draws.load(), 1);

	// A throwing draw costs that frame only.
	prim.throw_once = true;
	view.set_bounds(Size(120, 50));
	_vt.request_vbr();
	_vt.wait_vbr();
	EXPECT_EQ(prim.nbr_draws.load(), 2);
	view.set_bounds(Size(130, 50));
	_vt.request_vbr();
	_vt.wait_vbr();
	EXPECT_EQ(prim.nbr_draws.load(), 3);

	_vt.deactivate(view);
	view.set_bounds(Size(140, 50));
	_vt.request_vbr();
	_vt.wait_vbr();
	EXPECT_EQ(prim.nbr_draws.load(), 3);  // out of the draw set
	view.unbind(prim);
}

// A view's engine stands only on a context that was made (in the race-detector build a stub that
// sends nothing to GL); a view whose context was refused has no engine, draws nothing, says so once.
TEST_F(VideoThreadTest, NoEngineOnAContextNeverMade)
{
	const struct
	{
		bool refused;
		int draws;
	} cases [] = { { false, 1 }, { true, 0 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.refused ? "context refused" : "context made");
		zolt::test::LogCapture log;
		zw_aglRefuseContexts(c.refused ? GL_TRUE : GL_FALSE);
		View view;
		zw_aglRefuseContexts(GL_FALSE);
		ASSERT_TRUE(view.use_gl().is_ready());
		const AGLContext ctx = view.use_gl().get_agl_context();
		const OpenGLEngine* const engine_ptr = view.use_gl().get_engine();
		EXPECT_EQ(ctx == nullptr, c.refused);
		EXPECT_EQ(engine_ptr == nullptr, c.refused);
		if (engine_ptr != nullptr)
		{
			EXPECT_EQ(engine_ptr->get_agl_context(), ctx);
			EXPECT_EQ(engine_ptr->is_drawing(), zw_aglContextDraws(ctx) != GL_FALSE);
		}
		CountingPrimitive prim;
		view.bind(prim);
		view.set_bounds(Size(40, 30));
		_vt.request_vbr();
		_vt.wait_vbr();
		view.invalidate(Rect(0, 0, 10, 10));
		_vt.request_vbr();
		_vt.wait_vbr();
		EXPECT_EQ(prim.nbr_draws.load(), 2 * c.draws);
		EXPECT_EQ(view.use_gl().get_nbr_draws(), 2 * c.draws);
		EXPECT_EQ(log.count_containing("no OpenGL context and draws nothing"), c.refused ? 1 : 0);
		_vt.deactivate(view);
		view.unbind(prim);
	}
}

// A view destroyed while still in the draw set leaves it in its destructor: later frames never
// touch it (were it drawn, the address sanitizer would stop on the freed view).
TEST_F(VideoThreadTest, AViewDestroyedWhileActiveIsNeverDrawnAgain)
{
	const struct
	{
		const char* name;
		bool bound;
	} cases [] = { { "bound and dirty", true }, { "nothing bound", false } };
	CountingPrimitive prim;  // outlives every view
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		const size_t before = _vt.use_impl().get_views().size();
		auto view_uptr = std::make_unique<View>();
		if (c.bound)
		{
			view_uptr->bind(prim);
		}
		view_uptr->set_bounds(Size(50, 20));
		_vt.request_vbr();
		_vt.wait_vbr();
		EXPECT_EQ(_vt.use_impl().get_views().size(), before + 1);
		if (c.bound)
		{
			view_uptr->invalidate(Rect(0, 0, 50, 20));  // still dirty when it goes
		}
		const int drawn = prim.nbr_draws.load();
		view_uptr.reset();  // no deactivate first
		EXPECT_EQ(_vt.use_impl().get_views().size(), before);
		for (int i = 0; i < 2; ++i)
		{
			_vt.request_vbr();
			_vt.wait_vbr();
		}
		EXPECT_EQ(prim.nbr_draws.load(), drawn);
	}
}

TEST_F(VideoThreadTest, OneVerticalBlankWaiterPerFrame)
{
	_vt.request_vbr();
	_vt.request_vbr();
	_vt.wait_vbr();
	_vt.wait_vbr();
	// Both answered, by two frames: a third wait needs a third request.
	_vt.request_vbr();
	_vt.wait_vbr();
	SUCCEED();
}

TEST_F(VideoThreadTest, StopThenRunInitialisesAgain)
{
	InitCounter listener;
	Clock::use_instance().add(listener, 0);
	_vt.request_vbr();
	_vt.wait_vbr();
	EXPECT_EQ(listener.nbr_init.load(), 1);
	EXPECT_GE(listener.nbr_tick.load(), 1);
	_vt.stop();
	EXPECT_FALSE(_vt.is_running());
	_vt.run();
	EXPECT_EQ(listener.nbr_init.load(), 2);
	_vt.request_vbr();
	_vt.wait_vbr();
	Clock::use_instance().remove(listener);
	_vt.request_vbr();
	_vt.wait_vbr();
}

// The frame that runs the stop also draws, and the draw fails: the thread is torn down all the
// same, so stop returns, and a later run sets it up again.
TEST_F(VideoThreadTest, AFrameThatFailsAfterTheStopStillTearsDown)
{
	View view;
	FailingPrimitive prim(view);
	view.bind(prim);
	view.set_bounds(Size(90, 40));  // dirty: the stop's frame draws it
	_vt.stop();  // returns only once the thread is torn down
	EXPECT_FALSE(_vt.is_running());
	const int failed = prim.nbr_draws.load();
	EXPECT_GE(failed, 1);  // the stepping of the stop may run a frame before the stop's own
	prim.failing = false;
	_vt.run();
	ASSERT_TRUE(_vt.is_running());
	_vt.request_vbr();
	_vt.wait_vbr();
	EXPECT_GT(prim.nbr_draws.load(), failed);
	_vt.deactivate(view);
	view.unbind(prim);
}

// Not running: births, deaths and waits act at once instead of waiting for a thread that is
// not there.
TEST(VideoThreadStoppedTest, RequestsActAtOnce)
{
	zolt::kival::test::MainLoopFixture main;
	VideoThread& vt = VideoThread::use_instance();
	ASSERT_FALSE(vt.is_running());
	vt.stop();
	vt.wait_vbr();
	{
		View view;
		EXPECT_TRUE(view.use_gl().is_ready());
		view.set_bounds(Size(10, 10));
		EXPECT_FLOAT_EQ(view.use_gl().get_size().width, 10);
		vt.deactivate(view);
	}
	main.pump();
}

// Not running, a view destroyed without a deactivate leaves the draw set at once and its
// destructor does not wait; the thread started afterwards never meets it.
TEST(VideoThreadStoppedTest, AViewDestroyedWhileActiveGoesAtOnce)
{
	zolt::kival::test::MainLoopFixture main;
	VideoThread& vt = VideoThread::use_instance();
	ASSERT_FALSE(vt.is_running());
	const size_t before = vt.use_impl().get_views().size();
	CountingPrimitive prim;
	{
		View view;
		view.bind(prim);
		view.set_bounds(Size(10, 10));
		EXPECT_EQ(vt.use_impl().get_views().size(), before + 1);
	}
	EXPECT_EQ(vt.use_impl().get_views().size(), before);
	zolt_cv_set_step_mode(true);
	vt.run();
	vt.request_vbr();
	vt.wait_vbr();
	vt.stop();
	zolt_cv_set_step_mode(false);
	EXPECT_EQ(prim.nbr_draws.load(), 0);
	main.pump();
}

TEST(ViewDrawingTest, InvalidationIsClippedAndWidenedToPixels)
{
	zolt::kival::test::MainLoopFixture main;
	View view;
	view.set_bounds(Size(100, 50));
	view.vt_draw(false);  // takes the whole-view dirty rectangle of the new size
	const struct { Rect in; bool any; Rect out; } cases [] =
	{
		{ Rect(90.5f, 40.2f, 20, 20), true, Rect(90, 40, 10, 10) },
		{ Rect(-5, -5, 10.5f, 10), true, Rect(0, 0, 6, 5) },
		{ Rect(200, 0, 10, 10), false, Rect() },
		{ Rect(10, 10, 0, 5), false, Rect() }
	};
	for (const auto& c : cases)
	{
		view.invalidate(c.in);
		if (!c.any)
		{
			EXPECT_TRUE(view.use_gl().get_dirty_arr().empty());
			continue;
		}
		ASSERT_EQ(view.use_gl().get_dirty_arr().size(), 1u);
		const Rect r = view.use_gl().get_dirty_arr().front();
		EXPECT_FLOAT_EQ(r.origin.x, c.out.origin.x);
		EXPECT_FLOAT_EQ(r.origin.y, c.out.origin.y);
		EXPECT_FLOAT_EQ(r.size.width, c.out.size.width);
		EXPECT_FLOAT_EQ(r.size.height, c.out.size.height);
		view.vt_draw(false);
	}
	VideoThread::use_instance().deactivate(view);
	main.pump();
}

// The view's own dirty list: a rectangle that overlaps one grows it, one outside the view is
// dropped, and only a new size starts the list again with the whole view.
TEST(ViewDrawingTest, DirtyRectanglesGrowOnOverlapAndANewSizeStartsOver)
{
	zolt::kival::test::MainLoopFixture main;
	View view;
	view.set_bounds(Size(50, 50));
	view.vt_draw(false);
	const ViewImplOpenGL& gl = view.use_gl();
	auto expect_rect = [](const Rect& r, float x, float y, float w, float h) {
		EXPECT_FLOAT_EQ(r.origin.x, x);
		EXPECT_FLOAT_EQ(r.origin.y, y);
		EXPECT_FLOAT_EQ(r.size.width, w);
		EXPECT_FLOAT_EQ(r.size.height, h);
	};
	view.invalidate(Rect(10, 10, 10, 10));
	view.invalidate(Rect(15, 15, 10, 10));
	ASSERT_EQ(gl.get_dirty_arr().size(), 1u);
	expect_rect(gl.get_dirty_arr().front(), 10, 10, 15, 15);
	view.invalidate(Rect(100, 100, 5, 5));
	view.invalidate(Rect(30, 30, 0, 5));
	ASSERT_EQ(gl.get_dirty_arr().size(), 1u);
	view.invalidate(Rect(40, 0, 20, 5));
	ASSERT_EQ(gl.get_dirty_arr().size(), 2u);
	expect_rect(gl.get_dirty_arr().back(), 40, 0, 10, 5);

	view.vt_update(Size(50, 50));
	EXPECT_EQ(gl.get_dirty_arr().size(), 2u) << "the same size keeps the list";
	view.vt_update(Size(60, 40));
	ASSERT_EQ(gl.get_dirty_arr().size(), 1u);
	expect_rect(gl.get_dirty_arr().front(), 0, 0, 60, 40);
	VideoThread::use_instance().deactivate(view);
	main.pump();
}

}  // namespace

namespace
{

// The free-running display link: frames come from its own 60 Hz thread.
class VideoThreadFreeRunningTest : public ::testing::Test
{
protected:
	VideoThreadFreeRunningTest() { vt.run(); }
	~VideoThreadFreeRunningTest() override
	{
		vt.stop();
		EXPECT_FALSE(vt.is_running());
		main.pump();
	}

	zolt::kival::test::MainLoopFixture main;
	VideoThread& vt = VideoThread::use_instance();
};

TEST_F(VideoThreadFreeRunningTest, ViewsAreDrawnAndWaitersReleased)
{
	ASSERT_TRUE(vt.is_running());
	{
		View view;
		CountingPrimitive prim;
		view.bind(prim);
		view.set_bounds(Size(64, 32));
		vt.request_vbr();
		vt.wait_vbr();
		vt.request_vbr();
		vt.wait_vbr();
		EXPECT_GE(prim.nbr_draws.load(), 1);
		vt.deactivate(view);
		view.unbind(prim);
	}
}

// The free-running thread draws a view on every frame up to its destruction, which comes without
// a deactivate: the frames after it leave the gone view alone.
TEST_F(VideoThreadFreeRunningTest, AViewDestroyedWhileFramesDrawIsLeftAlone)
{
	ASSERT_TRUE(vt.is_running());
	CountingPrimitive prim;  // outlives the view
	auto view_uptr = std::make_unique<View>();
	view_uptr->bind(prim);
	view_uptr->set_bounds(Size(64, 32));
	vt.request_vbr();
	vt.wait_vbr();
	// Something left to draw when the view goes: a new size, which the video thread takes as a
	// whole-view redraw (an invalidate is the video thread's own call).
	view_uptr->set_bounds(Size(64, 33));
	view_uptr.reset();
	const int drawn = prim.nbr_draws.load();
	for (int i = 0; i < 3; ++i)
	{
		vt.request_vbr();
		vt.wait_vbr();
	}
	EXPECT_EQ(prim.nbr_draws.load(), drawn);
}

}  // namespace

namespace
{

// The main thread binds, unbinds and resizes while the free-running video thread draws: the
// primitive and the size reach the video thread without a race (ThreadSanitizer tree).
TEST_F(VideoThreadFreeRunningTest, BindingAndResizingWhileFramesDraw)
{
	ASSERT_TRUE(vt.is_running());
	{
		View view;
		CountingPrimitive first;
		CountingPrimitive second;
		for (int i = 0; i < 300; ++i)
		{
			if (i % 3 == 2)
			{
				view.unbind(first);
			}
			else
			{
				view.bind(i % 3 == 0 ? first : second);
			}
			view.set_bounds(Size(float(40 + i % 9), 30));
			if (i % 50 == 0)
			{
				vt.request_vbr();
				vt.wait_vbr();
			}
		}
		view.bind(second);
		view.set_bounds(Size(77, 30));
		// The frame that answers has processed the last size and drawn with the last binding.
		vt.request_vbr();
		vt.wait_vbr();
		EXPECT_FLOAT_EQ(view.use_gl().get_size().width, 77);
		const int drawn = second.nbr_draws.load();
		view.set_bounds(Size(78, 30));
		vt.request_vbr();
		vt.wait_vbr();
		EXPECT_GT(second.nbr_draws.load(), drawn);
		vt.deactivate(view);
		view.unbind(second);
		// Nothing draws with the primitives once the view is out of the draw set.
		vt.request_vbr();
		vt.wait_vbr();
	}
}

}  // namespace
