// The layer kit's ready-made primitives, their drawing routines and the view that connects a
// scene to a kival view.
#include "zolt/kival/Image.h"
#include "zolt/kival/LabelString.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/kivak/Bitmap.h"
#include "zolt/kivak/CachePool.h"
#include "zolt/kivak/Layer.h"
#include "zolt/kivak/LayerClip.h"
#include "zolt/kivak/PrimitiveHelper.h"
#include "zolt/kivak/RectFilled.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/kivak/View.h"

#include "../kival/RecordingContext.h"
#include "../kival/TestFrames.h"
#include "../kival/TextFixture.h"
#include "SceneFixture.h"

#include "platform/corevideo/CoreVideo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace zolt::kivak;
using zolt::kiva::Margin;
using zolt::kiva::Point;
using zolt::kiva::Rect;
using zolt::kiva::Size;
using zolt::kivak::test::frame;
using zolt::kival::test::RecordingContext;

namespace
{

// A root that records what reaches it.
struct Root : PrimitiveContainer
{
	std::vector<Rect> _inv;
	void invalidate(const Rect& rect, const Margin&) override { _inv.push_back(rect); }
};

struct Canvas : RecordingContext
{
	Canvas() : RecordingContext(Size(100, 50)) { set_clip_rect(Rect(0, 0, 100, 50)); }
	std::vector<Rect> boxes(const std::string& what) const
	{
		std::vector<Rect> out;
		for (const Call& c : calls)
		{
			if (c.what == what)
			{
				out.push_back(c.dst);
			}
		}
		return out;
	}
};

void expect_rect(const Rect& r, float x, float y, float w, float h)
{
	EXPECT_FLOAT_EQ(r.origin.x, x);
	EXPECT_FLOAT_EQ(r.origin.y, y);
	EXPECT_FLOAT_EQ(r.size.width, w);
	EXPECT_FLOAT_EQ(r.size.height, h);
}

// An opaque picture of w x h pixels.
void fill_bitmap(zolt::kival::Bitmap& bmp, unsigned long w, unsigned long h)
{
	bmp.resize(w, h);
	for (unsigned long i = 0; i < w * h; ++i)
	{
		bmp [i] = 0xffffffffu;
	}
}

// The installer's own code only translates; a scaled context is made here from the form fields.
struct ScaleTransform : zolt::kiva::AffineTransform
{
	explicit ScaleTransform(float k) : AffineTransform(false)
	{
		_identity = (k == 1);
		_translation_hint = (k == 1);
		_xx = k;
		_yy = k;
	}
};

class LayerKit : public zolt::kivak::test::SceneTest
{
protected:
	Root _root;
};

TEST_F(LayerKit, ClipLayerDrawsInsideItsRectangleOnlyAndReportsOnlyItsPart)
{
	RectFilled inside;
	RectFilled outside;
	LayerClip clip;  // after its children: it lets go of them when it goes
	_root.push_back(clip);
	clip.push_back(inside);
	clip.push_back(outside);
	clip.clip_size = Size(50, 40);
	inside.origin = Point(5, 5);
	inside.size = Size(10, 10);
	inside.color = zolt::kival::Color(1.f, 0.f, 0.f, 1.f);
	outside.color = zolt::kival::Color(1.f, 0.f, 0.f, 1.f);
	outside.origin = Point(60, 0);
	outside.size = Size(10, 10);
	frame(0.0);
	{
		Canvas c;
		GraphicContext gc(c);
		_root.display_children(gc);
		const std::vector<Rect> fills = c.boxes("fill rect");
		ASSERT_EQ(fills.size(), 1u);  // the second child lies outside the clip rectangle
		expect_rect(fills [0], 5, 5, 10, 10);
	}

	// The child out of the clip reports an empty area; the one inside its own box.
	_root._inv.clear();
	outside.do_invalidate(outside.get_bounding_box(), Margin::_zero);
	inside.do_invalidate(inside.get_bounding_box(), Margin::_zero);
	ASSERT_EQ(_root._inv.size(), 2u);
	EXPECT_TRUE(_root._inv [0].is_empty());
	expect_rect(_root._inv [1], 5, 5, 10, 10);

	// Moved past the context's clip, the layer draws none of its children.
	clip.origin = Point(200, 0);
	frame(0.1);
	{
		Canvas c;
		GraphicContext gc(c);
		clip.display(gc);
		EXPECT_TRUE(c.calls.empty());
	}
	_root.do_clear(true);
	clip.do_clear(true);
}

TEST_F(LayerKit, LayerHasNoBoxAndInvalidatesEverythingOnceWhenHidden)
{
	RectFilled empty;
	Layer layer;
	_root.push_back(layer);
	layer.push_back(empty);  // size (0, 0)
	empty.color = zolt::kival::Color(1.f, 0.f, 0.f, 1.f);
	frame(0.0);
	EXPECT_FALSE(layer.has_bounding_box());
	_root._inv.clear();
	layer.visibility = false;
	frame(0.1);
	ASSERT_EQ(_root._inv.size(), 1u);
	EXPECT_FALSE(_root._inv [0] != Rect::_infinity);

	layer.visibility = true;
	frame(0.2);
	Canvas c;
	GraphicContext gc(c);
	_root.display_children(gc);
	EXPECT_TRUE(c.boxes("fill rect").empty());  // the empty rectangle is skipped
	_root.do_clear(true);
	layer.do_clear(true);
}

TEST_F(LayerKit, ReplacedPictureMovesTheBoxAndInvalidatesOldAndNew)
{
	zolt::kivak::Bitmap pic;
	_root.push_back(pic);
	std::vector<uint32_t> small(4 * 3, 0xffffffffu);
	pic.bitmap.width = 4;
	pic.bitmap.height = 3;
	pic.bitmap.data = small.data();
	pic.bitmap.signal();
	frame(0.0);
	expect_rect(pic.get_bounding_box(), 0, 0, 4, 3);

	_root._inv.clear();
	std::vector<uint32_t> big(20 * 10, 0xffffffffu);
	pic.bitmap.width = 20;
	pic.bitmap.height = 10;
	pic.bitmap.data = big.data();
	pic.bitmap.signal();
	frame(0.1);
	expect_rect(pic.get_bounding_box(), 0, 0, 20, 10);
	ASSERT_GE(_root._inv.size(), 2u);
	expect_rect(_root._inv [0], 0, 0, 4, 3);
	expect_rect(_root._inv [1], 0, 0, 20, 10);

	Canvas c;
	GraphicContext gc(c);
	pic.display(gc);
	const std::vector<Rect> draws = c.boxes("draw");
	ASSERT_EQ(draws.size(), 1u);
	expect_rect(draws [0], 0, 0, 20, 10);
	_root.do_clear(true);
}

// Nine pieces of a 12 x 12 picture with 4-pixel borders.
class NinePiece : public LayerKit
{
protected:
	NinePiece()
	{
		fill_bitmap(_bmp, 12, 12);
		_sprung = zolt::kival::SprungImage(_canvas, _bmp, Rect(4, 4, 4, 4), zolt::kival::SprungMode_STRETCH,
		                                   zolt::kival::SprungMode_STRETCH, zolt::kival::FilterMode_LINEAR);
	}
	Canvas _canvas;
	zolt::kival::Bitmap _bmp;
	zolt::kival::SprungImage _sprung;
};

TEST_F(NinePiece, BordersScaleWithTheContextOrKeepTheirPixels)
{
	struct Case
	{
		float scale;
		bool scale_borders;
		Rect rect;
		float col [4];  // device x of the grid
	};
	const Case cases [] = {
		{ 1, true, Rect(10, 0, 20, 20), { 10, 14, 26, 30 } },
		{ 2, true, Rect(10, 0, 20, 20), { 20, 28, 52, 60 } },
		{ 2, false, Rect(10, 0, 20, 20), { 20, 24, 56, 60 } },
		// Smaller than its borders: the middle column runs backwards; nothing is clamped.
		{ 1, true, Rect(0, 0, 6, 6), { 0, 4, 2, 6 } },
	};
	for (const Case& k : cases)
	{
		_canvas.calls.clear();
		GraphicContext gc(_canvas);
		gc.use_transform() = ScaleTransform(k.scale);
		PrimitiveHelper::display(gc, _sprung, k.rect, k.scale_borders, false);
		const std::vector<Rect> draws = _canvas.boxes("draw");
		ASSERT_EQ(draws.size(), 9u) << k.scale;
		for (int col = 0; col < 3; ++col)
		{
			const float x0 = std::min(k.col [col], k.col [col + 1]);
			const float x1 = std::max(k.col [col], k.col [col + 1]);
			// Unscaled borders go along unit directions of the fast inverse square root (0.2 % off).
			EXPECT_NEAR(draws [col].origin.x, x0, 0.02) << k.scale << " " << k.scale_borders << " column " << col;
			EXPECT_NEAR(draws [col].get_right(), x1, 0.02) << k.scale << " " << k.scale_borders << " column " << col;
		}
	}
	_canvas.calls.clear();
	GraphicContext gc(_canvas);
	PrimitiveHelper::display(gc, _sprung, Rect(0, 0, 0, 10), true, false);
	EXPECT_TRUE(_canvas.calls.empty());
}

TEST_F(NinePiece, AnUnscaledImageKeepsItsPixelSizeAndSnaps)
{
	zolt::kival::Bitmap bmp;
	fill_bitmap(bmp, 8, 6);
	const zolt::kival::Image image(_canvas, bmp, zolt::kival::SprungMode_STRETCH, zolt::kival::SprungMode_STRETCH,
	                               zolt::kival::FilterMode_LINEAR);
	struct Case
	{
		bool scale;
		bool snap;
		Rect expected;
	};
	const Case cases [] = {
		{ true, false, Rect(3, 2.2f, 24, 18) },
		{ false, false, Rect(3, 2.2f, 8, 6) },
		{ false, true, Rect(3, 2, 8, 6) },
	};
	for (const Case& k : cases)
	{
		_canvas.calls.clear();
		GraphicContext gc(_canvas);
		gc.use_transform() = ScaleTransform(3);
		PrimitiveHelper::display(gc, image, Point(1, 2.2f / 3), k.scale, k.snap);
		const std::vector<Rect> draws = _canvas.boxes("draw");
		ASSERT_EQ(draws.size(), 1u);
		// The unit directions come from the fast inverse square root (0.2 % off).
		EXPECT_NEAR(draws [0].origin.x, k.expected.origin.x, 0.02);
		EXPECT_NEAR(draws [0].origin.y, k.expected.origin.y, 0.02);
		EXPECT_NEAR(draws [0].size.width, k.expected.size.width, 0.02);
		EXPECT_NEAR(draws [0].size.height, k.expected.size.height, 0.02);
	}
}

// Records where the kival context is translated to.
struct TranslateSpy : Canvas
{
	std::vector<Point> _moves;
	void concat_translate(float dx, float dy) override
	{
		_moves.push_back(Point(dx, dy));
		Canvas::concat_translate(dx, dy);
	}
};

class LabelDrawing : public zolt::kival::test::TextTest
{
};

TEST_F(LabelDrawing, AlignMovesTheLabelLeftByWholePixels)
{
	const zolt::kival::LabelString label("DejaVuSans", 12, "Install folder", zolt::kival::Color(1.f, 0.f, 0.f, 0.f));
	const float width = label.get_typographic_bounds().size.width;
	ASSERT_GT(width, 10.f);
	std::vector<float> xs;
	for (float align : { 0.f, 0.5f, 1.f })
	{
		TranslateSpy spy;
		GraphicContext gc(spy);
		gc.translate(20.25f, 10.f);
		PrimitiveHelper::display(gc, label, Point(0, 0), align);
		ASSERT_EQ(spy._moves.size(), 1u);
		EXPECT_EQ(spy._moves [0].x, std::floor(spy._moves [0].x)) << "whole pixels";
		xs.push_back(spy._moves [0].x);
		zolt::kival::FontManager::use_instance().get_font("DejaVuSans", 12).release(spy.engine());
	}
	EXPECT_EQ(xs [0] - xs [1], std::floor(0.5f * width));
	EXPECT_EQ(xs [0] - xs [2], std::floor(width));
}

// A scene on a kival view drawn by the video thread in step mode.
class LayerKitView : public ::testing::Test
{
protected:
	LayerKitView()
	{
		zolt_cv_set_step_mode(true);
		_vt.run();
	}
	~LayerKitView() override
	{
		_vt.stop();
		zolt_cv_set_step_mode(false);
	}
	void draw_frame()
	{
		_vt.request_vbr();
		_vt.wait_vbr();
	}

	zolt::kival::test::MainLoopFixture _main;
	zolt::kival::VideoThread& _vt = zolt::kival::VideoThread::use_instance();
};

TEST_F(LayerKitView, InvalidationsReachTheViewAndClearEmptiesTheScene)
{
	zolt::kival::View kview;
	kview.set_bounds(Size(300, 200));
	// The master joins the clock at the next frame and drops what was sent before: it comes first,
	// as at the video thread's start-up.
	TransactionMaster::use_instance();
	draw_frame();
	View& view = View::create(kview);
	view.run();
	RectFilled* const box_ptr = new RectFilled;
	view.use_root().push_back(*box_ptr);
	box_ptr->size = Size(30, 20);
	box_ptr->set_destroyable();
	view.post_process();
	draw_frame();
	draw_frame();
	EXPECT_EQ(box_ptr->get_parents().size(), 1u);

	// Video-side calls, made here between frames.
	const std::vector<Rect>& dirty = kview.use_gl().get_dirty_arr();
	view.request_invalidate_all();
	EXPECT_FALSE(dirty.empty());
	if (!dirty.empty())
	{
		expect_rect(dirty.back(), 0, 0, 300, 200);
	}
	draw_frame();
	view.invalidate(Rect(10, 10, 5, 5), Margin(1, 2, 3, 4));
	EXPECT_FALSE(dirty.empty());
	if (!dirty.empty())
	{
		expect_rect(dirty.back(), 9, 8, 9, 11);
	}
	draw_frame();

	// The handshake: frames keep coming while the GUI thread waits for the replay.
	std::atomic<bool> done { false };
	std::thread frames([&] {
		while (!done)
		{
			draw_frame();
		}
	});
	view.clear();
	done = true;
	frames.join();
	EXPECT_TRUE(view.use_root().get_children().empty());
	EXPECT_TRUE(view.use_root().get_parents().empty());
	View::release(view);
	draw_frame();
	_vt.deactivate(kview);
}

// A view's engine going empties that engine's cache pools before the engine is deleted.
TEST_F(LayerKitView, TheEnginesCachesGoWithItsView)
{
	RecordingContext rec;
	CachePool& cp = CachePool::use_instance();
	CachePool::PoolArray* pools_ptr = nullptr;
	zolt::mem::SharedPtr<GraphicContext> watch;
	{
		zolt::kival::View kview;
		kview.set_bounds(Size(40, 30));
		draw_frame();
		zolt::kival::OpenGLEngine* const engine_ptr = kview.use_gl().get_engine();
		ASSERT_NE(engine_ptr, nullptr);
		pools_ptr = &cp.use(*engine_ptr);
		auto* const cell = (*pools_ptr) [2].take_cell();
		cell->_val._gc_sptr = zolt::mem::SharedPtr<GraphicContext>(new GraphicContext(rec));
		watch = cell->_val._gc_sptr;
		(*pools_ptr) [2].return_cell(cell);
		EXPECT_EQ(watch.get_use_count(), 2);
		_vt.deactivate(kview);
	}
	// The view's death gave its context back on the video thread.
	EXPECT_EQ((*pools_ptr) [2].get_nbr_zones(), 0);
	EXPECT_EQ(watch.get_use_count(), 1);
}

TEST(LayerKitViewAlone, ReleaseWithoutVideoThreadDetachesTheRootAtOnce)
{
	zolt::kival::test::MainLoopFixture main;
	ASSERT_FALSE(zolt::kival::VideoThread::use_instance().is_running());
	zolt::kival::View kview;
	View& view = View::create(kview);
	view.run();
	zolt::kivak::test::replay();
	ASSERT_EQ(view.use_root().get_parents().size(), 1u);
	View::release(view);  // clears first: the root no longer points at the view
	zolt::kivak::test::replay();
}

}  // namespace
