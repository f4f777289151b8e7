// Bundles over a frame tree and a primitive tree, the bundle view of a window with its planes,
// the deferred widget layout and the tool tip.
#include "zolt/kiva/widget/AspectWidget.h"
#include "zolt/kiva/widget/BundleView.h"
#include "zolt/kiva/widget/Constants.h"
#include "zolt/kiva/widget/PrimToolTip.h"
#include "zolt/kiva/widget/WidgetEmbedderBase.h"
#include "zolt/kiva/widget/WidgetLayoutManager.h"
#include "zolt/kival/Frame.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"
#include "zolt/kivak/RectFilled.h"
#include "zolt/kivak/View.h"

#include "../../kival/RecordingContext.h"
#include "../../kival/TestFrames.h"
#include "../../kival/TextFixture.h"
#include "../../kivak/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace zolt::kiva;
using zolt::kivak::test::replay;

namespace
{

void expect_rect(const Rect& r, float x, float y, float w, float h)
{
	EXPECT_FLOAT_EQ(r.origin.x, x);
	EXPECT_FLOAT_EQ(r.origin.y, y);
	EXPECT_FLOAT_EQ(r.size.width, w);
	EXPECT_FLOAT_EQ(r.size.height, h);
}

// A bundle whose embeddables and one slot are its own frame and layer.
struct Part : Bundle
{
	explicit Part(const char* name_0) : Bundle(name_0), frame(name_0)
	{
		set_embeddable(frame);
		set_embeddable(static_cast<zolt::kivak::Primitive&>(layer));
		set_nbr_slot(1);
		set_slot(0, frame);
		set_slot(0, static_cast<zolt::kivak::PrimitiveContainer&>(layer));
	}
	~Part() override { replay(); }
	zolt::kival::Frame frame;
	zolt::kivak::Layer layer;
};

// Logs the events it receives; blocks them when asked.
struct Handler
{
	Handler(std::vector<std::string>& log, const char* name_0, bool block_flag = false)
	: _log(log), _name_0(name_0), _block_flag(block_flag) {}
	void on_view(EventBundleView& e) { take(e, ":view"); }
	void on_base(EventBase& e) { take(e, ":base"); }
	void take(EventBase& e, const char* what_0)
	{
		_log.push_back(std::string(_name_0) + what_0);
		if (_block_flag)
		{
			e.block();
		}
	}
	std::vector<std::string>& _log;
	const char* _name_0;
	bool _block_flag;
};

zolt::util::Delegate view_delegate(Handler& h)
{
	return zolt::util::Delegate::make<Handler, EventBundleView, &Handler::on_view>(h);
}

class BundleTest : public zolt::kivak::test::SceneTest
{
protected:
	zolt::kival::test::MainLoopFixture _main;
};

TEST_F(BundleTest, EmbedJoinsBothTreesAndUnembedLeavesThem)
{
	Part parent("parent");
	Part child("child");
	parent.embed(child, 0);
	replay();
	EXPECT_EQ(child.get_parent(), &parent);
	EXPECT_EQ(child.get_parent_slot(), 0u);
	EXPECT_EQ(child.frame.get_parent_list().size(), 1u);
	ASSERT_EQ(child.layer.get_parents().size(), 1u);
	EXPECT_EQ(child.layer.get_parents() [0], static_cast<zolt::kivak::Primitive*>(&parent.layer));
	parent.unembed(child);
	replay();
	EXPECT_EQ(child.get_parent(), nullptr);
	EXPECT_EQ(child.get_parent_slot(), Bundle::_no_slot);
	EXPECT_TRUE(child.frame.get_parent_list().empty());
	EXPECT_TRUE(child.layer.get_parents().empty());
	EXPECT_TRUE(parent.get_children().empty());
}

// Slot numbers at or past the count: nothing is stored or embedded, reads give null.
TEST_F(BundleTest, SlotsAtOrPastTheCountAreRefused)
{
	zolt::kival::Frame other("other");
	zolt::kivak::Layer other_layer;
	Part parent("parent");
	Part child("child");
	replay();
	for (unsigned long slot : { 1UL, 2UL, Bundle::_no_slot })
	{
		parent.set_slot(slot, other);
		parent.set_slot(slot, static_cast<zolt::kivak::PrimitiveContainer&>(other_layer));
		EXPECT_EQ(parent.get_slot_frame(slot), nullptr) << slot;
		EXPECT_EQ(parent.get_slot_layer(slot), nullptr) << slot;
		parent.embed(child, slot);
		EXPECT_EQ(child.get_parent(), nullptr) << slot;
		EXPECT_TRUE(parent.get_children().empty()) << slot;
	}
	EXPECT_TRUE(zolt::kivak::test::list_atoms().empty());
	EXPECT_TRUE(child.frame.get_parent_list().empty());
	EXPECT_EQ(parent.get_nbr_slot(), 1u);
	EXPECT_EQ(parent.get_slot_frame(0), &parent.frame);
}

// With the slots forgotten, unembedding only unlinks: frame and layer stay where they are.
TEST_F(BundleTest, UnembedPastTheSlotCountOnlyUnlinks)
{
	Part parent("parent");
	Part child("child");
	parent.embed(child, 0);
	replay();
	parent.set_nbr_slot(0);
	EXPECT_EQ(parent.get_slot_frame(0), nullptr);
	EXPECT_EQ(child.frame.get_parent_list().size(), 1u) << "the slot's contents are left alone";
	parent.unembed(child);
	replay();
	EXPECT_EQ(child.get_parent(), nullptr);
	EXPECT_TRUE(parent.get_children().empty());
	EXPECT_EQ(child.frame.get_parent_list().size(), 1u);
	EXPECT_EQ(child.layer.get_parents().size(), 1u);
	parent.frame.remove(child.frame);
	parent.layer.remove(child.layer);
}

// Delegates see events of exactly their type; a block stops the bundle's later delegates and
// the descent into its children.
TEST_F(BundleTest, EventsGoByExactTypeAndStopWhenBlocked)
{
	struct Case
	{
		bool block_parent;
		std::vector<std::string> expected;
	};
	const Case cases [] = {
		{ false, { "parent:view", "child:view" } },
		{ true, { "parent:view" } },
	};
	for (const Case& c : cases)
	{
		std::vector<std::string> log;
		Part parent("parent");
		Part child("child");
		parent.embed(child, 0);
		Handler hp(log, "parent", c.block_parent);
		Handler hc(log, "child");
		Handler base(log, "base");
		parent.add(view_delegate(hp));
		parent.add(zolt::util::Delegate::make<Handler, EventBase, &Handler::on_base>(base));
		child.add(view_delegate(hc));
		EventBundleView event(EventBundleView::Type_LAYOUT_CHANGED);
		parent.process_event(event);
		EXPECT_EQ(log, c.expected) << c.block_parent;
		EXPECT_EQ(event.is_blocked(), c.block_parent);
		parent.unembed(child);
	}
}

class BundleViewTest : public BundleTest
{
protected:
	BundleViewTest() : _window_uptr(zolt::kival::Window::create_no_decoration_window("bundle"))
	{
		_window_uptr->set_bounds(Size(200, 100));
	}
	~BundleViewTest() override
	{
		replay();
		_main.pump();
	}
	std::unique_ptr<zolt::kival::Window> _window_uptr;
};

TEST_F(BundleViewTest, FourPlanesStackedOverlayOnTopWithTheToolTip)
{
	BundleView bv(*_window_uptr);
	bv.run();
	replay();
	ASSERT_EQ(bv.get_nbr_slot(), 4u);
	zolt::kival::Frame& root_frame = bv.use_view().use_root_frame();
	EXPECT_EQ(root_frame.get_mark(), 0x726f6f74u);
	EXPECT_EQ(bv.get_embeddable_frame(), &root_frame);
	EXPECT_EQ(bv.get_embeddable_primitive(), static_cast<zolt::kivak::Primitive*>(&bv.use_layer_view().use_root()));

	std::vector<std::string> frames_top_down;
	for (auto it = root_frame.get_child_list().rbegin(); it != root_frame.get_child_list().rend(); ++it)
	{
		frames_top_down.push_back(it->get_frame_ptr()->get_name());
	}
	const std::vector<std::string> expected_frames = { "View::plane_overlay", "View::plane_popup", "View::plane_dialog",
	                                                    "View::plane_workspace" };
	EXPECT_EQ(frames_top_down, expected_frames);

	std::vector<std::string> layers_drawn;
	for (const auto& entry : bv.use_layer_view().use_root().get_children())
	{
		layers_drawn.push_back(entry.get_primitive_ptr()->get_name());
	}
	const std::vector<std::string> expected_layers = { "View::plane_workspace", "View::plane_dialog",
	                                                    "View::plane_popup", "View::plane_overlay" };
	EXPECT_EQ(layers_drawn, expected_layers);
	for (unsigned long slot = 0; slot < 4; ++slot)
	{
		EXPECT_EQ(bv.get_slot_frame(slot)->get_name(), expected_layers [slot]);
		EXPECT_EQ(bv.get_slot_layer(slot)->get_name(), expected_layers [slot]);
	}
	const auto& tip_parents = bv.use_tool_tip().get_parents();
	ASSERT_EQ(tip_parents.size(), 1u);
	EXPECT_EQ(tip_parents [0], static_cast<zolt::kivak::Primitive*>(bv.get_slot_layer(3)));
	EXPECT_EQ(bv.get_slot_frame(4), nullptr);

	// No video thread: the clear is applied at once.
	ASSERT_FALSE(zolt::kival::VideoThread::use_instance().is_running());
	EXPECT_FALSE(bv.stop()) << "no time-out";
	EXPECT_TRUE(bv.use_layer_view().use_root().get_children().empty());
	EXPECT_TRUE(bv.use_layer_view().use_root().get_parents().empty());
}

TEST_F(BundleViewTest, AResizeGivesEveryPlaneTheRootsBoundsAndOneEvent)
{
	BundleView bv(*_window_uptr);
	std::vector<std::string> log;
	Part child("child");
	bv.embed(child, BundleView::Plane_WORKSPACE);
	Handler h(log, "child");
	Handler base(log, "base");
	child.add(view_delegate(h));
	child.add(zolt::util::Delegate::make<Handler, EventBase, &Handler::on_base>(base));
	// As the GUI view does: the root frame first, then the bundle view.
	bv.use_view().use_root_frame().set_bounds(Size(320, 240));
	bv.view_layout_changed();
	const Size root = bv.use_view().use_root_frame().get_bounds();
	EXPECT_FLOAT_EQ(root.width, 320);
	EXPECT_FLOAT_EQ(root.height, 240);
	for (unsigned long slot = 0; slot < 4; ++slot)
	{
		const Size s = bv.get_slot_frame(slot)->get_bounds();
		EXPECT_FLOAT_EQ(s.width, 320) << slot;
		EXPECT_FLOAT_EQ(s.height, 240) << slot;
	}
	EXPECT_EQ(log, std::vector<std::string> { "child:view" });
	bv.unembed(child);
	bv.stop();
}

struct Widget : WidgetEmbedderBase
{
	explicit Widget(std::vector<Widget*>& order) : _order(order) {}
	void do_layout() override
	{
		_order.push_back(this);
		if (_again_ptr != nullptr)
		{
			WidgetLayoutManager::use_instance().request_layout(*_again_ptr);
			_again_ptr = nullptr;
		}
	}
	std::vector<Widget*>& _order;
	Widget* _again_ptr = nullptr;
};

// Pending widgets run by address, each once; one re-added behind the walk runs in the same pass,
// one before it waits for the next. A disabled manager leaves the set alone.
TEST(WidgetLayoutManagerTest, PendingLayoutsRunInAddressOrder)
{
	WidgetLayoutManager& mgr = WidgetLayoutManager::use_instance();
	mgr.post_process();
	EXPECT_TRUE(mgr.get_pending().empty());
	std::vector<Widget*> order;
	Widget w [3] = { Widget(order), Widget(order), Widget(order) };
	w [1]._again_ptr = &w [2];
	w [2]._again_ptr = &w [0];
	mgr.request_layout(w [2]);
	mgr.request_layout(w [1]);
	mgr.request_layout(w [1]);
	mgr.enable(false);
	mgr.post_process();
	EXPECT_EQ(mgr.get_pending().size(), 2u);
	mgr.enable(true);
	mgr.post_process();
	EXPECT_EQ(order, (std::vector<Widget*> { &w [1], &w [2] }));
	ASSERT_EQ(mgr.get_pending().size(), 1u);
	EXPECT_EQ(*mgr.get_pending().begin(), &w [0]);
	mgr.post_process();
	EXPECT_EQ(order.back(), &w [0]);
	EXPECT_TRUE(mgr.get_pending().empty());
}

TEST(ToolTipBox, WidthIsTheTextPlus34AndTheNinePiecesStartAt61)
{
	struct Case
	{
		float text_width;
		float box_width;
		bool sprung;
	};
	const Case cases [] = {
		{ 0, 34, false },
		{ 26.9f, 60.9f, false },
		{ 27, 61, true },
		{ 100, 134, true },
		{ std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), false },
	};
	for (const Case& c : cases)
	{
		const Rect box = PrimToolTip::compute_box(c.text_width);
		EXPECT_FLOAT_EQ(box.origin.x, -10);
		EXPECT_FLOAT_EQ(box.origin.y, -8);
		EXPECT_FLOAT_EQ(box.size.height, 36);
		if (std::isnan(c.box_width))
		{
			EXPECT_TRUE(std::isnan(box.size.width));
		}
		else
		{
			EXPECT_NEAR(box.size.width, c.box_width, 1e-4f) << c.text_width;
		}
		EXPECT_EQ(PrimToolTip::is_sprung(box.size.width), c.sprung) << c.text_width;
	}
}

struct Canvas : zolt::kival::test::RecordingContext
{
	Canvas() : RecordingContext(Size(200, 100)) { set_clip_rect(Rect(0, 0, 200, 100)); }
	size_t count(const std::string& what) const
	{
		size_t n = 0;
		for (const Call& c : calls)
		{
			n += (c.what == what) ? 1 : 0;
		}
		return n;
	}
};

class ToolTipDrawing : public zolt::kival::test::TextTest
{
protected:
	void SetUp() override
	{
		TextTest::SetUp();
		zolt::kivak::Animator::use_instance().tick(0.0);
		_bmp.resize(12, 12);
		for (unsigned long i = 0; i < 144; ++i)
		{
			_bmp [i] = 0xffffffffu;
		}
		_aspect.tool_tip_sprung = zolt::kival::SprungImage(_canvas, _bmp, Rect(4, 4, 4, 4), zolt::kival::SprungMode_STRETCH,
		                                                    zolt::kival::SprungMode_STRETCH, zolt::kival::FilterMode_LINEAR);
		_aspect.tool_tip_image = zolt::kival::Image(_canvas, _bmp, zolt::kival::SprungMode_STRETCH,
		                                            zolt::kival::SprungMode_STRETCH, zolt::kival::FilterMode_LINEAR);
		// Moved so that the whole box lies on the canvas.
		_tip.origin = Point(20, 20);
		next_frame();
	}
	void TearDown() override
	{
		zolt::kival::FontManager::use_instance().get_font(Constants::_default_font_0, PrimToolTip::_font_size).release(_canvas.engine());
	}
	void next_frame()
	{
		_time += 0.1;
		zolt::kivak::test::frame(_time);
	}
	void draw(bool with_aspect)
	{
		_canvas.calls.clear();
		zolt::kivak::GraphicContext gc(_canvas);
		if (with_aspect)
		{
			gc.use_aspect_stack().push({ &typeid(AspectWidget), &_aspect });
		}
		_tip.display(gc);
	}

	Canvas _canvas;
	zolt::kival::Bitmap _bmp;
	AspectWidget _aspect;
	PrimToolTip _tip;
	double _time = 0;
};

TEST_F(ToolTipDrawing, EmptyLabelTakesThePlainPictureAndNothingIsDrawnWithoutTheAspect)
{
	const Rect before = _tip.get_bounding_box();
	_tip.label.assign(std::string());
	next_frame();
	expect_rect(_tip.get_bounding_box(), before.origin.x, before.origin.y, before.size.width, before.size.height);
	_tip.label.assign(std::string("x"));
	next_frame();
	_tip.label.assign(std::string());
	next_frame();
	expect_rect(_tip.get_bounding_box(), -10, -8, 34, 36);
	draw(true);
	ASSERT_EQ(_canvas.count("draw"), 1u);
	expect_rect(_canvas.calls [0].dst, 10, 12, 34, 36);
	draw(false);
	EXPECT_TRUE(_canvas.calls.empty());
}

TEST_F(ToolTipDrawing, ALongLabelTakesTheNinePiecesAndItsText)
{
	_tip.label.assign(std::string("Choose the install folder"));
	next_frame();
	const Rect box = _tip.get_bounding_box();
	EXPECT_GT(box.size.width, 61.f);
	draw(true);
	EXPECT_EQ(_canvas.count("draw"), 9u);
	EXPECT_GT(_canvas.count("draw colour"), 10u) << "the glyphs";
	draw(false);
	EXPECT_TRUE(_canvas.calls.empty());
}

}  // namespace
