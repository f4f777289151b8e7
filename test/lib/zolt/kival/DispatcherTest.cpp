/*
 * Checks which bound handler an EventDispatcherStandard calls for an event, given its type, pass,
 * button, click count and payload type. HandlerFrame owns a dispatcher built on itself, and its
 * handlers append their names to log; a case binds some of them, dispatches an Event and compares
 * the names that take() returns. Since take() also empties the log, each comparison sees just what
 * ran since the previous one. The last case turns to counting: a frame's event type counters
 * reflect the bindings its dispatcher had when it was added.
 */
#include "zolt/kival/EventDispatcherStandard.h"
#include "zolt/kival/FrameSignal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zolt::kival;

namespace
{

// The two empty types serve only as typeid keys for looking up a conduct handler.
struct ConductX {};
struct ConductY {};
struct PayloadP { int v; };

// A frame whose handlers log their own names.
class HandlerFrame : public Frame
{
public:
	// d is declared before log and so is built first; no handler may run during construction,
	// because log does not exist yet.
	HandlerFrame() : Frame("handlers"), d(*this) {}

	void single(Event&) { log.push_back("single"); }
	void twice(Event&) { log.push_back("twice"); }
	void moved(Event&) { log.push_back("moved"); }
	void cursor(Event&) { log.push_back("cursor"); }
	void catch_focus(Event&) { log.push_back("catch"); }
	void key0(Event&) { log.push_back("key0"); }
	void key1(Event&) { log.push_back("key1"); }
	void key2(Event&) { log.push_back("key2"); }
	void conduct_x(Event&) { log.push_back("x"); }
	void conduct_none(Event&) { log.push_back("none"); }
	void custom_p(Event&) { log.push_back("p"); }
	void dropped(Event&) { log.push_back("dropped"); }
	void lost(Event&) { log.push_back("lost"); }

	std::vector<std::string> take()
	{
		// The swap leaves log empty, so names from one dispatch cannot leak into the next
		// comparison.
		std::vector<std::string> r;
		r.swap(log);
		return r;
	}

	EventDispatcherStandard<HandlerFrame> d;
	std::vector<std::string> log;
};

// Sets each mouse field the button cases depend on, because they reuse one Event across
// dispatches. pressed is true for any type other than a release.
void set_button(Event& e, Event::Type type, int pass, int button, int click)
{
	e.type = type;
	e.pass = Event::Pass(pass);
	e.mouse.button = button;
	e.mouse.click_count = click;
	e.mouse.pressed = (type != Event::Type_MOUSE_BUTTON_RELEASED);
}

TEST(DispatcherTest, ClickCycleSelectsTheSlot)
{
	HandlerFrame f;
	f.d._mouse.bind_mouse_button_pressed(1, 1, 1, &HandlerFrame::single);
	f.d._mouse.bind_mouse_button_pressed(1, 1, 2, &HandlerFrame::twice);
	// Binding click 2 has widened the cycle of button 1, kept at index 0, to two slots.
	EXPECT_EQ(f.d._mouse.click_cycle [0], 2);
	Event e;
	// The slot is (click - 1) % 2: click 3 gives 0 and runs single again, click 4 gives 1 and runs
	// twice. Entry 0 is a filler that is never compared.
	const char* const expected [] = { "single", "single", "twice", "single", "twice" };
	for (int click = 0; click <= 4; ++click)
	{
		set_button(e, Event::Type_MOUSE_BUTTON_PRESSED, 1, 1, click);
		f.d.dispatch(e);
		if (click == 0)
		{
			// (0 - 1) mod 2 truncates to -1: no slot.
			EXPECT_TRUE(f.take().empty());
			continue;
		}
		EXPECT_EQ(f.take(), std::vector<std::string>({ expected [click] })) << click;
	}
	HandlerFrame g;
	// With one slot the cycle is 1, and (click - 1) % 1 is 0 for each click, even for click 0, so
	// single runs five times.
	g.d._mouse.bind_mouse_button_pressed(1, 1, 1, &HandlerFrame::single);
	for (int click = 0; click <= 4; ++click)
	{
		set_button(e, Event::Type_MOUSE_BUTTON_PRESSED, 1, 1, click);
		g.d.dispatch(e);
		EXPECT_EQ(g.take(), std::vector<std::string>({ "single" })) << click;
	}
	// Button 3 has no binding, and the handler of button 1 does not stand in for it.
	set_button(e, Event::Type_MOUSE_BUTTON_PRESSED, 1, 3, 1);
	g.d.dispatch(e);
	EXPECT_TRUE(g.take().empty());
}

TEST(DispatcherTest, MouseHandlersFollowPressedFlagAndNeverRunInBroadcast)
{
	HandlerFrame f;
	f.d._mouse.bind_mouse_moved(1, &HandlerFrame::moved);
	f.d._mouse.bind_mouse_cursor(&HandlerFrame::cursor);
	Event e;
	e.type = Event::Type_MOUSE_MOVED;
	e.pass = Event::Pass_SPATIAL;
	// A move with a button held is not a plain move, so the moved handler stays silent until
	// pressed is false.
	e.mouse.pressed = true;
	e.mouse.button = 1;
	e.mouse.click_count = 1;
	f.d.dispatch(e);
	EXPECT_TRUE(f.take().empty());
	e.mouse.pressed = false;
	f.d.dispatch(e);
	EXPECT_EQ(f.take(), std::vector<std::string>({ "moved" }));
	e.type = Event::Type_MOUSE_CURSOR;
	e.pass = Event::Pass_BROADCAST;
	f.d.dispatch(e);
	EXPECT_TRUE(f.take().empty());
	e.pass = Event::Pass_SPATIAL;
	f.d.dispatch(e);
	EXPECT_EQ(f.take(), std::vector<std::string>({ "cursor" }));
}

TEST(DispatcherTest, KeyboardByPassAndCatchFocusOnlyForItsFrame)
{
	HandlerFrame a;
	HandlerFrame b;
	for (HandlerFrame* f : { &a, &b })
	{
		f->d._keyboard.bind_key_pressed(0, &HandlerFrame::key0);
		f->d._keyboard.bind_key_pressed(1, &HandlerFrame::key1);
		f->d._keyboard.bind_key_pressed(2, &HandlerFrame::key2);
		f->d._keyboard.bind_keyboard_catch_focus(&HandlerFrame::catch_focus);
	}
	Event e;
	e.type = Event::Type_KEY_PRESSED;
	// The broadcast pass has the number 2, so of the three bound handlers only key2 runs.
	e.pass = Event::Pass_BROADCAST;
	a.d.dispatch(e);
	EXPECT_EQ(a.take(), std::vector<std::string>({ "key2" }));
	e.type = Event::Type_KEYBOARD_CATCH_FOCUS;
	e.keyboard_catch_focus.state = 1;
	// Both dispatchers get the same event, but a handler runs only if the event names its own
	// frame and the state is set. That is why b stays silent, and a does too once the state is 0.
	e.keyboard_catch_focus.frame = &a;
	a.d.dispatch(e);
	b.d.dispatch(e);
	EXPECT_EQ(a.take(), std::vector<std::string>({ "catch" }));
	EXPECT_TRUE(b.take().empty());
	e.keyboard_catch_focus.state = 0;
	a.d.dispatch(e);
	EXPECT_TRUE(a.take().empty());
}

TEST(DispatcherTest, ConductFallsBackToNoneAndCustomHasNoCatchAll)
{
	HandlerFrame f;
	typedef EventDispatcherStandard<HandlerFrame>::ConductNone None;
	f.d._conduct.bind_conduct_changed<ConductX>(1, &HandlerFrame::conduct_x);
	// ConductNone is the fallback for a pass: it runs when the changed conduct has no handler for
	// that pass.
	f.d._conduct.bind_conduct_changed<None>(1, &HandlerFrame::conduct_none);
	f.d._conduct.bind_conduct_changed<None>(2, &HandlerFrame::conduct_none);
	f.d._custom.bind_custom_sent<PayloadP>(2, &HandlerFrame::custom_p);
	f.d._data.bind_data_dropped(1, &HandlerFrame::dropped);
	Event e;
	// Each row gives event type, pass, type key and the handlers expected to run. Types 12 and 13
	// look the key up as conduct and as custom payload, type 14 needs no key, and an empty list
	// means that no handler may run.
	const struct { int type; int pass; const std::type_info* t; std::vector<std::string> expected; } cases [] =
	{
		{ 12, 1, &typeid(ConductX), { "x" } },
		{ 12, 2, &typeid(ConductX), { "none" } },  // X has an entry, but not for pass 2
		{ 12, 1, &typeid(ConductY), { "none" } },
		{ 12, 0, &typeid(ConductX), {} },
		{ 13, 2, &typeid(PayloadP), { "p" } },
		{ 13, 1, &typeid(PayloadP), {} },
		{ 13, 2, &typeid(ConductY), {} },
		{ 14, 1, nullptr, { "dropped" } },
		{ 14, 0, nullptr, {} },
		{ 15, 1, nullptr, {} }
	};
	for (const auto& c : cases)
	{
		e.type = Event::Type(c.type);
		e.pass = Event::Pass(c.pass);
		// Both keys are set for each row; the event type decides which one the dispatcher reads.
		e.conduct_change.conduct_type = c.t;
		e.custom.payload_type = c.t;
		f.d.dispatch(e);
		EXPECT_EQ(f.take(), c.expected) << c.type << " pass " << c.pass;
	}
	// The rows pointed payload_type at type information with no payload stored. It must be null
	// again before e is destroyed, whatever the order of the rows.
	e.custom.payload_type = nullptr;
}

// Counts of the four frame types of the installer's widgets, bound as they bind them.
class TextFieldLike : public Frame
{
public:
	TextFieldLike() : Frame("text"), d(*this)
	{
		auto& m = d._mouse;
		m.click_cycle [0] = 2;
		d._keyboard.bind_key_pressed(0, &TextFieldLike::h);
		d._keyboard.bind_key_repeated(0, &TextFieldLike::h);
		d._keyboard.bind_key_released(0, &TextFieldLike::h);
		d._keyboard.bind_character_typed(0, &TextFieldLike::h);
		d._keyboard.bind_keyboard_catch_focus(&TextFieldLike::h);
		m.bind_mouse_button_pressed(0, 1, 1, &TextFieldLike::h);
		m.bind_mouse_button_pressed(1, 1, 1, &TextFieldLike::h);
		m.bind_mouse_button_pressed(0, 1, 2, &TextFieldLike::h);
		m.bind_mouse_button_pressed(1, 1, 2, &TextFieldLike::h);
		m.bind_mouse_button_released(0, 1, 1, &TextFieldLike::h);
		m.bind_mouse_button_released(0, 1, 2, &TextFieldLike::h);
		m.bind_mouse_button_released(1, 1, 2, &TextFieldLike::h);
		m.bind_mouse_dragged(0, 1, 1, &TextFieldLike::h);
		m.bind_mouse_moved(0, &TextFieldLike::h);
		d._user_input.bind_user_input_lost(&TextFieldLike::h);
		// Comes last because add() takes over the counts as they stand at that moment.
		add(d);
	}
	void h(Event&) {}
	EventDispatcherStandard<TextFieldLike> d;
};

TEST(DispatcherTest, CountsOfTheTextFieldAndSignalBindings)
{
	// Each pair is a counter index and its count; an index that is not listed must be 0. The pairs
	// 16, 18, 20 and 22 come from the four key and character bindings on pass 0.
	const struct { const char* name; std::vector<std::pair<int, int>> nonzero; } cases [] =
	{
		{ "text", { { 0, 1 }, { 1, 2 }, { 4, 3 }, { 5, 7 }, { 16, 1 }, { 18, 1 }, { 20, 1 }, { 22, 1 }, { 24, 1 }, { 25, 1 } } },
		{ "signal", { { 0, 1 }, { 1, 3 }, { 4, 2 }, { 5, 4 }, { 15, 1 }, { 25, 1 } } }
	};
	TextFieldLike text;
	FrameSignal signal;
	for (const auto& c : cases)
	{
		// Nothing is bound on signal here, so its counts come from what FrameSignal sets up for
		// itself.
		const EventTypeCounter& cnt = (std::string(c.name) == "text") ? text.get_event_type_cnt() : signal.get_event_type_cnt();
		// Going through the whole range also catches a binding that raises a counter it should not
		// touch.
		for (int i = 0; i < EventTypeCounter::NBR_CNT; ++i)
		{
			int expected = 0;
			for (const auto& nz : c.nonzero)
			{
				if (nz.first == i)
				{
					expected = nz.second;
				}
			}
			EXPECT_EQ(cnt.get(i), expected) << c.name << " counter " << i;
		}
	}
	// A binding made after add is called but not counted.
	text.d._mouse.bind_mouse_wheel_moved(1, &TextFieldLike::h);
	// Counter 12 is the one for wheel moves outside the broadcast pass.
	EXPECT_EQ(text.get_event_type_cnt().get(12), 0);
}

}  // namespace
