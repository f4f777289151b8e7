// Views in windows of the Carbon stand-in, driven through the platform road: the driver sends
// Carbon events to the window, its handlers hand them to the view's system view, whose input
// state the view diffs into GUI events for its frames.
#include "TestFrames.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/HIToolboxInternal.h"
#include "platform/cocoa/WindowServer.h"
#include "zolt/kival/FrameBin.h"
#include "zolt/kival/Primitive.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/Window.h"
#include "zolt/kival/carbon/ViewImpl.h"
#include "zolt/kival/carbon/WindowImpl.h"
#include "zolt/kival/carbon/ApplicationImpl.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <memory>

using namespace zolt::kival;
using namespace zolt::kival::test;
using KPoint = zolt::kiva::Point;
using KSize = zolt::kiva::Size;
namespace drv = platform::carbon;

namespace
{

std::pair<float, float> wh(const KSize& s)
{
	return { s.width, s.height };
}

std::pair<float, float> xy(const KPoint& p)
{
	return { p.x, p.y };
}

int count(const Log& log, const std::string& entry)
{
	return int(std::count(log.begin(), log.end(), entry));
}

class WindowViewTest : public ::testing::Test
{
protected:
	WindowViewTest()
	: _window(Window::create_no_decoration_window("test"))
	{
		_window->set_bounds(KSize(200, 100));
		_window->show();
		_view = std::make_unique<View>(*_window);
		settle();
	}

	~WindowViewTest() override
	{
		for (auto& f : _frames)
		{
			f->remove_from_parents();
		}
		FrameBin::use_instance().recycle();
		drv::reset_driver();
		zolt_set_current_key_modifiers(0);
	}

	void settle()
	{
		zolt_dispatch_posted_events();
		_main.pump();
	}

	// A frame of the view's root, removed when the test ends.
	LogFrame& add_frame(const char* name_0, float x, float y, float w, float h)
	{
		_frames.push_back(std::make_unique<LogFrame>(name_0, _log, x, y, w, h));
		return *_frames.back();
	}

	void insert(LogFrame& f)
	{
		f.done();
		_view->use_root_frame().insert_top(f);
	}

	WindowRef sys() { return _window->get_system_window(); }

	MainLoopFixture _main;
	std::unique_ptr<Window> _window;
	std::unique_ptr<View> _view;
	Log _log;
	std::vector<std::unique_ptr<LogFrame>> _frames;
};

TEST_F(WindowViewTest, ViewFillsItsWindowAndFollowsResizes)
{
	EXPECT_EQ(wh(_view->get_bounds()), wh(KSize(200, 100)));
	EXPECT_EQ(wh(_view->use_root_frame().get_bounds()), wh(KSize(200, 100)));
	int layouts = 0;
	struct Counter
	{
		int& n;
		void hit() { ++n; }
	} counter { layouts };
	_view->_layout_delegate = zolt::util::Delegate::make<Counter, &Counter::hit>(counter);
	drv::resize_window(sys(), 320, 150);
	EXPECT_EQ(wh(_window->get_bounds()), wh(KSize(320, 150)));
	EXPECT_EQ(wh(_view->get_bounds()), wh(KSize(320, 150)));
	EXPECT_EQ(wh(_view->use_root_frame().get_bounds()), wh(KSize(320, 150)));
	EXPECT_GE(layouts, 1);
	_view->_layout_delegate.reset();
}

TEST_F(WindowViewTest, NoDecorationWindowsAreSimpleAndUndecorated)
{
	WindowImpl& impl = _window->use_impl();
	EXPECT_EQ(impl.get_window_class(), 18u);
	EXPECT_EQ(impl.get_attributes(), (1u << 25) | (1u << 19));
	EXPECT_EQ(WindowImpl::get(sys()), &impl);
	EXPECT_EQ(ViewImpl::get(_view->get_impl_ptr()->get_system_view()), _view->get_impl_ptr());
	// The name makes no difference.
	for (const char* name_0 : { "", "another name" })
	{
		std::unique_ptr<Window> other(Window::create_no_decoration_window(name_0));
		EXPECT_EQ(other->use_impl().get_window_class(), 18u) << name_0;
		EXPECT_EQ(other->use_impl().get_attributes(), (1u << 25) | (1u << 19)) << name_0;
	}
}

TEST_F(WindowViewTest, InjectedMouseReachesFramesInOrder)
{
	LogFrame& a = add_frame("a", 0, 0, 50, 50);
	a.bind_move(1);
	a.bind_press(1);
	a.bind_drag(1);
	a.bind_release(1);
	insert(a);
	drv::move_mouse_to(sys(), 10, 10);
	drv::press_mouse(sys(), kEventMouseButtonPrimary);
	drv::move_mouse_to(sys(), 20, 12);
	drv::release_mouse(sys(), kEventMouseButtonPrimary);
	// The press comes after a zero-delta move to where it is.
	const Log expected { "a:move1", "a:move1", "a:press1", "a:drag1", "a:release1" };
	Log seen;
	std::copy_if(_log.begin(), _log.end(), std::back_inserter(seen),
	             [](const std::string& s) { return s.find(":enter") == std::string::npos; });
	EXPECT_EQ(seen, expected);
	EXPECT_EQ(xy(KPoint(a._last_location)), xy(KPoint(20, 12)));
}

TEST_F(WindowViewTest, ButtonsFromTheSystemsButtonsAndTheControlKey)
{
	struct Case
	{
		EventMouseButton button;
		UInt32 modifiers;
		int expected;  // 0: no press reported
	};
	const Case cases[] = {
		{ kEventMouseButtonPrimary, 0, 1 },
		{ kEventMouseButtonPrimary, controlKey, 2 },
		{ kEventMouseButtonSecondary, 0, 2 },
		{ kEventMouseButtonTertiary, 0, 0 },
	};
	LogFrame& a = add_frame("a", 0, 0, 50, 50);
	a.bind_press_button(1, 1);
	a.bind_press_button(1, 2);
	insert(a);
	for (const Case& c : cases)
	{
		_log.clear();
		a._last_button = 0;
		drv::move_mouse_to(sys(), 5, 5);
		drv::press_mouse(sys(), c.button, c.modifiers);
		EXPECT_EQ(count(_log, "a:press1"), c.expected != 0 ? 1 : 0) << c.button;
		if (c.expected != 0)
		{
			EXPECT_EQ(a._last_button, c.expected);
		}
		const EventMouseButton released = c.modifiers != 0 ? EventMouseButton(kEventMouseButtonPrimary) : c.button;
		drv::release_mouse(sys(), released, c.modifiers);
	}
}

TEST_F(WindowViewTest, KeysAndTextReachTheFocus)
{
	LogFrame& a = add_frame("a", 0, 0, 50, 50);
	a.bind_press(1);
	a.bind_key(0, true);
	a.bind_chars(0);
	a._on_press = [&a](Event&) { a.acquire_keyboard_focus(); };
	insert(a);
	drv::move_mouse_to(sys(), 5, 5);
	drv::press_mouse(sys(), kEventMouseButtonPrimary);
	drv::release_mouse(sys(), kEventMouseButtonPrimary);
	settle();
	ASSERT_EQ(_view->get_keyboard_focus_frame_ptr(), &a);
	EXPECT_TRUE(drv::press_key(sys(), 0x08, cmdKey));  // Command+C, handled by the focus
	EXPECT_EQ(a._last_key, Key::Command + Key(KeyChar(2)));
	drv::type_text(sys(), "ab");
	EXPECT_EQ(count(_log, "a:chars:ab"), 1);
}

TEST_F(WindowViewTest, ModifierChangesReportPressesAndReleasesOnce)
{
	LogFrame& a = add_frame("a", 0, 0, 200, 100);
	a.bind_key(2);
	a.bind_key_release(2);
	insert(a);
	struct Step
	{
		UInt32 modifiers;
		int presses;
		int releases;
	};
	const Step steps[] = { { shiftKey, 1, 0 }, { shiftKey, 1, 0 }, { 0, 1, 1 } };
	for (const Step& s : steps)
	{
		drv::change_modifiers(sys(), s.modifiers);
		EXPECT_EQ(count(_log, "a:key2"), s.presses) << s.modifiers;
		EXPECT_EQ(count(_log, "a:key_release2"), s.releases) << s.modifiers;
	}
}

TEST_F(WindowViewTest, WheelWithoutPressReachesTheViewUnderTheMouse)
{
	LogFrame& a = add_frame("a", 0, 0, 50, 50);
	a.bind_wheel(1);
	insert(a);
	drv::move_mouse_to(sys(), 10, 10);
	drv::scroll_wheel(sys(), kEventMouseWheelAxisY, 3);
	drv::scroll_wheel(sys(), kEventMouseWheelAxisX, -2);
	EXPECT_EQ(count(_log, "a:wheel1"), 2);
	EXPECT_EQ(xy(a._last_wheel), xy(KPoint(-2, 0)));
}

TEST_F(WindowViewTest, DroppedFilesArriveAsFileUrlItemsAndTheNextDragStartsEmpty)
{
	LogFrame& a = add_frame("a", 0, 0, 100, 100);
	a.bind_dropped(1);
	insert(a);
	drv::drop_files(sys(), 20, 30, { "file:///tmp/a.wav", "file:///tmp/b.wav" });
	ASSERT_EQ(count(_log, "a:dropped1"), 1);
	ASSERT_EQ(a._last_data.items.size(), 2u);
	const Data::Bytes& first = a._last_data.items.front().at("public.file-url");
	EXPECT_EQ(std::string(first.begin(), first.end()), "file:///tmp/a.wav");
	EXPECT_EQ(xy(KPoint(a._last_location)), xy(KPoint(0, 0)));  // not a press: the location is not logged
	drv::drop_files(sys(), 20, 30, { "file:///tmp/c.wav" });
	ASSERT_EQ(count(_log, "a:dropped1"), 2);
	ASSERT_EQ(a._last_data.items.size(), 1u);
	const Data::Bytes& only = a._last_data.items.front().at("public.file-url");
	EXPECT_EQ(std::string(only.begin(), only.end()), "file:///tmp/c.wav");
}

TEST_F(WindowViewTest, ADroppedClippingGivesItemsWithoutEntries)
{
	LogFrame& a = add_frame("a", 0, 0, 100, 100);
	a.bind_dropped(1);
	insert(a);
	drv::drop_items(sys(), 20, 30, { { { fcc("utf8"), "some text" } }, { { fcc("utf8"), "more" }, { fcc("TEXT"), "more" } } });
	ASSERT_EQ(count(_log, "a:dropped1"), 1);
	ASSERT_EQ(a._last_data.items.size(), 2u);
	for (const Data::Item& item : a._last_data.items)
	{
		EXPECT_TRUE(item.empty());
	}
}

// The view that took the press keeps the drag beyond its bounds: a move, then an exit.
TEST_F(WindowViewTest, ADragOutOfTheViewReportsTheMoveThenTheExit)
{
	// Wider than the view: the frame is still under the pointer once it is out of the view.
	LogFrame& a = add_frame("a", 0, 0, 400, 100);
	a.bind_press(1);
	a.bind_drag(1);
	insert(a);
	drv::move_mouse_to(sys(), 10, 10);
	drv::press_mouse(sys(), kEventMouseButtonPrimary);
	_log.clear();
	drv::move_mouse_to(sys(), 250, 50);
	const Log expected { "a:drag1", "a:exit" };
	Log seen;
	std::copy_if(_log.begin(), _log.end(), std::back_inserter(seen),
	             [](const std::string& s) { return s.find(":enter") == std::string::npos; });
	EXPECT_EQ(seen, expected);
	drv::release_mouse(sys(), kEventMouseButtonPrimary);
}

TEST_F(WindowViewTest, CloseRequests)
{
	struct Refuser
	{
		bool refuse;
		std::vector<int> stages;
		void on(Window::CloseRequest& r)
		{
			stages.push_back(r.stage);
			if (refuse)
			{
				r.allow = false;
			}
		}
	};
	Refuser refuser { true, {} };
	_window->_close_delegate = zolt::util::Delegate::make<Refuser, Window::CloseRequest, &Refuser::on>(refuser);
	EXPECT_FALSE(drv::request_close(sys()));
	EXPECT_EQ(refuser.stages, std::vector<int>({ 0 }));
	ASSERT_NE(sys(), nullptr);
	EXPECT_TRUE(IsWindowVisible(sys()));
	refuser.refuse = false;
	WindowRef closing = sys();
	EXPECT_TRUE(drv::request_close(closing));
	EXPECT_EQ(refuser.stages, std::vector<int>({ 0, 0, 1 }));
	EXPECT_EQ(sys(), nullptr);
	EXPECT_EQ(drv::server_window(closing), nullptr);
	_window->_close_delegate.reset();
	// The view outlives its system view: it goes without touching it.
	_view.reset();
}

TEST_F(WindowViewTest, AWindowWithoutCloseDelegateCloses)
{
	_view.reset();
	EXPECT_TRUE(_window->req_close());
	EXPECT_FALSE(IsWindowVisible(sys()));
}

TEST_F(WindowViewTest, AResizeAfterTheViewIsGoneReachesNoView)
{
	HIViewRef system_view = _view->get_impl_ptr()->get_system_view();
	_view.reset();
	EXPECT_EQ(ViewImpl::get(system_view), nullptr);
	drv::resize_window(sys(), 120, 80);
	drv::move_mouse_to(sys(), 10, 10);
	drv::press_mouse(sys(), kEventMouseButtonPrimary);
	EXPECT_EQ(wh(_window->get_bounds()), wh(KSize(120, 80)));
}

TEST_F(WindowViewTest, InputWhileTheGuiLoopIsProcessingIsDroppedNotQueued)
{
	LogFrame& a = add_frame("a", 0, 0, 50, 50);
	a.bind_press(1);
	a.bind_release(1);
	insert(a);
	drv::move_mouse_to(sys(), 10, 10);
	zolt::task::RunLoopGui& loop = zolt::task::RunLoopGui::use_instance();
	ASSERT_TRUE(loop.process_pre());
	drv::press_mouse(sys(), kEventMouseButtonPrimary);
	drv::release_mouse(sys(), kEventMouseButtonPrimary);
	loop.process_post();
	EXPECT_EQ(count(_log, "a:press1"), 0);
	drv::move_mouse_to(sys(), 12, 10);
	EXPECT_EQ(count(_log, "a:press1"), 0);
	EXPECT_EQ(count(_log, "a:release1"), 0);
	drv::press_mouse(sys(), kEventMouseButtonPrimary);
	EXPECT_EQ(count(_log, "a:press1"), 1);
	drv::release_mouse(sys(), kEventMouseButtonPrimary);
}

TEST_F(WindowViewTest, WritesTheWindowsPng)
{
	const std::string path = ::testing::TempDir() + "window_view_test.png";
	std::string err;
	ASSERT_TRUE(drv::write_png(sys(), path, err)) << err;
	std::vector<uint32_t> pixels;
	int w = 0;
	int h = 0;
	ASSERT_TRUE(platform::cocoa::read_png(path, pixels, w, h, err)) << err;
	EXPECT_EQ(w, 200);
	EXPECT_EQ(h, 100);
	std::remove(path.c_str());
}

}  // namespace

namespace
{

TEST_F(WindowViewTest, ActivationSendsThePointerWhereItIsNow)
{
	zolt::kival::ApplicationImpl::use_instance();
	LogFrame& a = add_frame("a", 0, 0, 100, 100);
	a.bind_move(1);
	insert(a);
	drv::move_mouse_to(sys(), 10, 10);
	ASSERT_EQ(xy(a._last_location), xy(KPoint(10, 10)));
	settle();
	// The pointer moved while another application was in front.
	Rect r {};
	GetWindowBounds(sys(), kWindowContentRgn, &r);
	platform::coregraphics::set_cursor_position(CGPointMake(r.left + 30, r.top + 20));
	_log.clear();
	EventRef e = nullptr;
	CreateEvent(nullptr, kEventClassApplication, kEventAppActivated, GetCurrentEventTime(), 0, &e);
	EXPECT_EQ(SendEventToEventTarget(e, GetApplicationEventTarget()), eventNotHandledErr);
	ReleaseEvent(e);
	settle();
	EXPECT_EQ(count(_log, "a:move1"), 1);
	EXPECT_EQ(xy(a._last_location), xy(KPoint(30, 20)));
}

}  // namespace

namespace
{

// The application goes to the back: every library view of every window loses its user input,
// once, between the GUI loop's notifications; not while the loop is processing an event.
TEST_F(WindowViewTest, DeactivationEndsTheUserInputOfEveryView)
{
	zolt::kival::ApplicationImpl::use_instance();
	LogFrame& a = add_frame("a", 0, 0, 100, 100);
	a.bind_lost();
	insert(a);
	const auto deactivate = [] {
		EventRef e = nullptr;
		CreateEvent(nullptr, kEventClassApplication, kEventAppDeactivated, GetCurrentEventTime(), 0, &e);
		const OSStatus status = SendEventToEventTarget(e, GetApplicationEventTarget());
		ReleaseEvent(e);
		return status;
	};
	const auto lost = [this] {
		return int(std::count_if(_log.begin(), _log.end(),
		                         [](const std::string& s) { return s.rfind("a:lost", 0) == 0; }));
	};
	EXPECT_EQ(deactivate(), eventNotHandledErr);
	EXPECT_EQ(lost(), 1);
	zolt::task::RunLoopGui& loop = zolt::task::RunLoopGui::use_instance();
	ASSERT_TRUE(loop.process_pre());
	EXPECT_EQ(deactivate(), eventNotHandledErr);
	loop.process_post();
	EXPECT_EQ(lost(), 1);
}

}  // namespace

namespace
{

using Kinds = std::vector<std::pair<UInt32, UInt32>>;

// The event classes and kinds of the handler installed on the target with the user data.
Kinds handled_kinds(EventTargetRef target, const void* user_ptr)
{
	Kinds kinds;
	for (EventHandlerRef h : target->handlers)
	{
		if (h->user_data == user_ptr)
		{
			for (const EventTypeSpec& t : h->types)
			{
				kinds.emplace_back(t.eventClass, t.eventKind);
			}
		}
	}
	return kinds;
}

TEST_F(WindowViewTest, HandlersTakeTheirTablesOfEvents)
{
	const UInt32 mous = fcc("mous");
	const UInt32 cntl = fcc("cntl");
	const UInt32 text = fcc("text");
	const UInt32 keyb = fcc("keyb");
	const Kinds view_kinds { { mous, 1 }, { mous, 2 }, { mous, 5 }, { mous, 6 }, { mous, 10 }, { cntl, 154 },
		                     { cntl, 18 }, { cntl, 19 }, { cntl, 20 }, { cntl, 21 }, { cntl, 23 }, { cntl, 24 },
		                     { cntl, 7 }, { text, 2 }, { keyb, 1 }, { keyb, 2 }, { keyb, 3 }, { keyb, 4 } };
	const Kinds window_kinds { { mous, 1 }, { mous, 2 }, { mous, 5 }, { mous, 6 }, { mous, 10 }, { fcc("wind"), 27 },
		                       { fcc("wind"), 72 } };
	const Kinds app_kinds { { fcc("appl"), 1 }, { fcc("appl"), 2 }, { text, 2 }, { fcc("cmds"), 1 },
		                    { keyb, 1 }, { keyb, 2 }, { keyb, 3 }, { keyb, 4 } };
	ViewImpl* const view_impl = _view->get_impl_ptr();
	EXPECT_EQ(handled_kinds(GetControlEventTarget(view_impl->get_system_view()), view_impl), view_kinds);
	EXPECT_EQ(handled_kinds(GetWindowEventTarget(sys()), &_window->use_impl()), window_kinds);
	ApplicationImpl& app = ApplicationImpl::use_instance();
	EXPECT_EQ(handled_kinds(GetApplicationEventTarget(), &app), app_kinds);
}

}  // namespace

namespace
{

// Windows whose views the free-running video thread draws and presents from its own thread.
class WindowPresentTest : public ::testing::Test
{
protected:
	WindowPresentTest() { _vt.run(); }
	~WindowPresentTest() override
	{
		_vt.stop();
		_main.pump();
	}

	MainLoopFixture _main;
	VideoThread& _vt = VideoThread::use_instance();
};

// Leaves its view dirty after each draw, as an animation would: every frame presents.
class AnimatedPrimitive : public Primitive
{
public:
	explicit AnimatedPrimitive(View& view)
	: _view(view)
	{
	}
	void draw(GraphicContextInterface&) override
	{
		++nbr_draws;
		_view.invalidate(zolt::kiva::Rect(0, 0, 1, 1));
	}
	void request_invalidate_all() override {}
	std::atomic<int> nbr_draws { 0 };

private:
	View& _view;
};

// Windows resized and closed under views presenting on every frame: a new size makes the
// window's server window again (the old one is freed), a close disposes of the window while its
// view lives on, and no present reads what either freed.
TEST_F(WindowPresentTest, WindowsResizedAndClosedWhileTheirViewsPresent)
{
	ASSERT_TRUE(_vt.is_running());
	for (int w = 0; w < 12; ++w)
	{
		std::unique_ptr<Window> window(Window::create_no_decoration_window("presenting"));
		window->set_bounds(KSize(64, 48));
		window->show();
		auto view = std::make_unique<View>(*window);
		AnimatedPrimitive prim(*view);
		view->bind(prim);
		for (int i = 1; i <= 40; ++i)
		{
			window->set_bounds(KSize(float(64 + i % 5), float(48 + i % 3)));
			if (i % 10 == 0)
			{
				_vt.request_vbr();
				_vt.wait_vbr();
			}
		}
		EXPECT_GT(prim.nbr_draws.load(), 0);
		WindowRef closing = window->get_system_window();
		EXPECT_TRUE(drv::request_close(closing));
		EXPECT_EQ(drv::server_window(closing), nullptr);
		_vt.request_vbr();
		_vt.wait_vbr();
		view->unbind(prim);
		view.reset();
	}
}

}  // namespace
