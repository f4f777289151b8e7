// The dispatcher every frame type uses: six typed dispatchers (mouse, keyboard, user input,
// conduct, custom, data) holding member functions of the frame type T by event type, pass,
// button, click and payload type. Bind in the frame's constructor, then Frame::add.
#pragma once

#include "zolt/kival/Event.h"
#include "zolt/kival/EventDispatcher.h"
#include "zolt/kival/EventTypeCounter.h"

#include <algorithm>
#include <functional>
#include <map>
#include <typeinfo>

namespace zolt
{
namespace kival
{

// Handles mouse events in the focus and spatial passes. Button handlers sit in tables indexed by
// pass, button - 1 and click - 1, and click_cycle folds higher click counts back onto the bound
// ones. get_cnt() and dispatch() must fold in the same way, or the counter would announce clicks
// that reach no handler.
template <class T>
class EventDispatcherStandardMouse : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event&);

	explicit EventDispatcherStandardMouse(T& frame) : _frame(frame) {}

	void get_cnt(EventTypeCounter& cnt) override
	{
		for (int pass = 0; pass < 2; ++pass)
		{
			const Event::Pass p = Event::Pass(pass);
			for (int b = 0; b < 2; ++b)
			{
				const int c = click_cycle [b];
				for (int l = 0; l < 3; ++l)
				{
					// Clicks beyond the cycle wrap round: with a cycle of 2, clicks 1, 2 and 3
					// read slots 0, 1 and 0, so a handler for click 1 is also counted for click 3.
					// A cycle of 0 would divide by zero, hence the plain index.
					const int slot = (c < 1) ? l : l % c;
					if (_pressed [pass] [b] [slot] != nullptr)
					{
						cnt.add_mouse_button_state_changed(p, b + 1, l + 1);
					}
					if (_released [pass] [b] [slot] != nullptr)
					{
						cnt.add_mouse_button_state_changed(p, b + 1, l + 1);
					}
					// The counter takes no click number for moves, so one drag handler may be
					// added several times: with a cycle of 1, three times per pass.
					if (_dragged [pass] [b] [slot] != nullptr)
					{
						cnt.add_mouse_moved(p, b + 1);
					}
				}
			}
			// Button 0 denotes a move with no button pressed, the case that dispatch() sends to
			// _moved.
			if (_moved [pass] != nullptr)
			{
				cnt.add_mouse_moved(p, 0);
			}
			if (_wheel [pass] != nullptr)
			{
				cnt.add_mouse_wheel_moved(p);
			}
		}
		// These two handlers have no pass of their own: one binding serves both passes that
		// dispatch() lets through.
		if (_catch_capture != nullptr)
		{
			cnt.add_mouse_catch_capture();
		}
		if (_cursor != nullptr)
		{
			cnt.add_mouse_cursor();
		}
	}

	void dispatch(Event& event) override
	{
		// The tables have two pass entries, so a broadcast event must leave before its pass, 2, is
		// used as an index.
		if (event.pass < Event::Pass_FOCUS || event.pass >= Event::Pass_BROADCAST)
		{
			return;
		}
		const int pass = event.pass;
		switch (event.type)
		{
		case Event::Type_MOUSE_MOVED:
			if (!event.mouse.pressed)
			{
				call(_moved [pass], event);
			}
			else
			{
				call_button(_dragged [pass], event);
			}
			break;
		case Event::Type_MOUSE_BUTTON_PRESSED:
			call_button(_pressed [pass], event);
			break;
		case Event::Type_MOUSE_BUTTON_RELEASED:
			call_button(_released [pass], event);
			break;
		case Event::Type_MOUSE_WHEEL_MOVED:
			call(_wheel [pass], event);
			break;
		case Event::Type_MOUSE_CATCH_CAPTURE:
			call(_catch_capture, event);
			break;
		case Event::Type_MOUSE_CURSOR:
			call(_cursor, event);
			break;
		default:
			break;
		}
	}

	// pass 0 or 1, button 1 or 2, click 1 to 3; other values bind nothing.
	void bind_mouse_button_pressed(int pass, int button, int click, Proc proc) { bind_button(_pressed, pass, button, click, proc); }
	void bind_mouse_button_released(int pass, int button, int click, Proc proc) { bind_button(_released, pass, button, click, proc); }
	void bind_mouse_dragged(int pass, int button, int click, Proc proc) { bind_button(_dragged, pass, button, click, proc); }
	void bind_mouse_moved(int pass, Proc proc)
	{
		if (pass == 0 || pass == 1)
		{
			_moved [pass] = proc;
		}
	}
	void bind_mouse_wheel_moved(int pass, Proc proc)
	{
		if (pass == 0 || pass == 1)
		{
			_wheel [pass] = proc;
		}
	}
	void bind_mouse_catch_capture(Proc proc) { _catch_capture = proc; }
	void bind_mouse_cursor(Proc proc) { _cursor = proc; }

	// Highest click number bound for each button, 0 while nothing is bound. Presses, releases and
	// drags of both passes share it, so binding a double click for one of them changes how click
	// counts fold for the others.
	int click_cycle [2] = { 0, 0 };

private:
	typedef Proc ButtonArr [2] [2] [3];

	void bind_button(ButtonArr& arr, int pass, int button, int click, Proc proc)
	{
		if (pass < 0 || pass > 1 || button < 1 || button > 2 || click < 1 || click > 3)
		{
			return;
		}
		arr [pass] [button - 1] [click - 1] = proc;
		// The cycle only grows: binding null over a handler empties its slot but does not shorten
		// the cycle. A press bound to click 1 and a release bound to click 2 give a cycle of 2, so
		// on a second click the press finds an empty slot.
		click_cycle [button - 1] = std::max(click_cycle [button - 1], click);
	}

	void call(Proc proc, Event& event)
	{
		if (proc != nullptr)
		{
			(_frame.*proc)(event);
		}
	}

	// Picks the handler of the current pass by button and folded click count. Buttons other than 1
	// and 2 are ignored.
	void call_button(Proc (&arr) [2] [3], Event& event)
	{
		const int button = event.mouse.button;
		if (button < 1 || button > 2)
		{
			return;
		}
		const int c = click_cycle [button - 1];
		// Nothing is bound for this button, and the modulo below needs a divisor of at least 1.
		if (c < 1)
		{
			return;
		}
		// With a cycle of 2, click count 3 gives (3 - 1) % 2 = 0, so a third click runs the
		// handler of click 1; with a cycle of 3 it gives 2 and runs that of click 3.
		const int slot = (event.mouse.click_count - 1) % c;
		// Binding keeps the cycle within 3, but click_cycle is public and the click count comes
		// from the event, so the index is checked before use.
		if (slot < 0 || slot > 2)
		{
			return;
		}
		call(arr [button - 1] [slot], event);
	}

	// Held by reference, so the frame must outlive its dispatcher.
	T& _frame;
	ButtonArr _pressed = {};
	ButtonArr _released = {};
	ButtonArr _dragged = {};
	Proc _moved [2] = {};
	Proc _wheel [2] = {};
	Proc _catch_capture = nullptr;
	Proc _cursor = nullptr;
};

// Handles keys and typed characters in all three passes, broadcast included, unlike the mouse
// tables. There is one handler per pass and event type; the handler itself must look at which key
// it was.
template <class T>
class EventDispatcherStandardKeyboard : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event&);

	explicit EventDispatcherStandardKeyboard(T& frame) : _frame(frame) {}

	void get_cnt(EventTypeCounter& cnt) override
	{
		for (int pass = 0; pass < 3; ++pass)
		{
			const Event::Pass p = Event::Pass(pass);
			if (_pressed [pass] != nullptr) { cnt.add_key_pressed(p); }
			if (_repeated [pass] != nullptr) { cnt.add_key_repeated(p); }
			if (_released [pass] != nullptr) { cnt.add_key_released(p); }
			if (_typed [pass] != nullptr) { cnt.add_character_typed(p); }
		}
		if (_catch_focus != nullptr)
		{
			cnt.add_keyboard_catch_focus();
		}
	}

	void dispatch(Event& event) override
	{
		const int pass = event.pass;
		// Guards the index into the three-entry tables. The catch-focus case does not use it,
		// because its single handler is independent of the pass.
		const bool pass_ok = (pass >= 0 && pass < 3);
		switch (event.type)
		{
		case Event::Type_KEY_PRESSED:     if (pass_ok) { call(_pressed [pass], event); } break;
		case Event::Type_KEY_REPEATED:    if (pass_ok) { call(_repeated [pass], event); } break;
		case Event::Type_KEY_RELEASED:    if (pass_ok) { call(_released [pass], event); } break;
		case Event::Type_CHARACTER_TYPED: if (pass_ok) { call(_typed [pass], event); } break;
		case Event::Type_KEYBOARD_CATCH_FOCUS:
			// The event names one frame, and dispatchers of other frames ignore it. The cast turns
			// T* into the Frame* stored in the event, so T must derive from Frame and be complete
			// where this is instantiated.
			if (event.keyboard_catch_focus.state == 1
			    && event.keyboard_catch_focus.frame == static_cast<Frame*>(&_frame))
			{
				call(_catch_focus, event);
			}
			break;
		default:
			break;
		}
	}

	void bind_key_pressed(int pass, Proc proc) { bind(_pressed, pass, proc); }
	void bind_key_repeated(int pass, Proc proc) { bind(_repeated, pass, proc); }
	void bind_key_released(int pass, Proc proc) { bind(_released, pass, proc); }
	void bind_character_typed(int pass, Proc proc) { bind(_typed, pass, proc); }
	void bind_keyboard_catch_focus(Proc proc) { _catch_focus = proc; }

private:
	// A pass outside 0 to 2 binds nothing; binding null removes the handler.
	static void bind(Proc (&arr) [3], int pass, Proc proc)
	{
		if (pass >= 0 && pass < 3)
		{
			arr [pass] = proc;
		}
	}
	void call(Proc proc, Event& event)
	{
		if (proc != nullptr)
		{
			(_frame.*proc)(event);
		}
	}

	T& _frame;
	Proc _pressed [3] = {};
	Proc _repeated [3] = {};
	Proc _released [3] = {};
	Proc _typed [3] = {};
	Proc _catch_focus = nullptr;
};

// Holds a single handler for lost user input, called in whichever pass the event arrives.
template <class T>
class EventDispatcherStandardUserInput : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event&);

	explicit EventDispatcherStandardUserInput(T& frame) : _frame(frame) {}

	void get_cnt(EventTypeCounter& cnt) override
	{
		if (_lost != nullptr)
		{
			cnt.add_user_input_lost();
		}
	}
	void dispatch(Event& event) override
	{
		if (event.type == Event::Type_USER_INPUT_LOST && _lost != nullptr)
		{
			(_frame.*_lost)(event);
		}
	}
	void bind_user_input_lost(Proc proc) { _lost = proc; }

private:
	T& _frame;
	Proc _lost = nullptr;
};

// Handles dropped data in the spatial and broadcast passes; a drop in the focus pass is ignored.
template <class T>
class EventDispatcherStandardData : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event&);

	explicit EventDispatcherStandardData(T& frame) : _frame(frame) {}

	void get_cnt(EventTypeCounter& cnt) override
	{
		if (_dropped [0] != nullptr) { cnt.add_data_dropped(Event::Pass_SPATIAL); }
		if (_dropped [1] != nullptr) { cnt.add_data_dropped(Event::Pass_BROADCAST); }
	}
	void dispatch(Event& event) override
	{
		if (event.type != Event::Type_DATA_DROPPED)
		{
			return;
		}
		if (event.pass == Event::Pass_SPATIAL || event.pass == Event::Pass_BROADCAST)
		{
			// Passes 1 and 2 map to slots 0 and 1, as in bind_data_dropped().
			const Proc proc = _dropped [event.pass - 1];
			if (proc != nullptr)
			{
				(_frame.*proc)(event);
			}
		}
	}
	// pass 1 or 2.
	void bind_data_dropped(int pass, Proc proc)
	{
		if (pass == 1 || pass == 2)
		{
			_dropped [pass - 1] = proc;
		}
	}

private:
	T& _frame;
	Proc _dropped [2] = {};
};

// Handlers by type identity, for passes 1 and 2.
template <class T>
class EventDispatcherStandardTyped
{
public:
	typedef void (T::*Proc)(Event&);
	struct ProcArrB
	{
		// Slot 0 is the spatial pass, slot 1 the broadcast pass. Both start null, so binding one
		// pass leaves the other without a handler.
		Proc proc [2] = {};
	};
	// Keys compare by address, so a lookup needs the same type_info object that bind() stored.
	// std::less guarantees a total order even for unrelated pointers.
	typedef std::map<const std::type_info*, ProcArrB, std::less<const std::type_info*>> ProcMap;

	// The handler of the pass for the type, or null.
	Proc find(const std::type_info* type_ptr, int pass) const
	{
		if (pass != 1 && pass != 2)
		{
			return nullptr;
		}
		// A lookup must not add entries, so this uses find() and not the subscript. An unknown or
		// null type yields no handler.
		const auto it = _map.find(type_ptr);
		return it == _map.end() ? nullptr : it->second.proc [pass - 1];
	}
	void bind(const std::type_info* type_ptr, int pass, Proc proc)
	{
		if (pass == 1 || pass == 2)
		{
			_map [type_ptr].proc [pass - 1] = proc;
		}
	}
	// The member pointer lets conduct and custom events share this loop. Each bound type adds once
	// per pass: three types bound for the spatial pass add three.
	void count(EventTypeCounter& cnt, void (EventTypeCounter::*add)(Event::Pass)) const
	{
		for (const auto& entry : _map)
		{
			if (entry.second.proc [0] != nullptr) { (cnt.*add)(Event::Pass_SPATIAL); }
			if (entry.second.proc [1] != nullptr) { (cnt.*add)(Event::Pass_BROADCAST); }
		}
	}

private:
	ProcMap _map;
};

// Handles conduct changes by conduct type, with a catch-all for types that have no handler of
// their own.
template <class T>
class EventDispatcherStandardConduct : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event&);
	// A tag and not a real conduct: a handler bound for it is the catch-all.
	class ConductNone {};

	explicit EventDispatcherStandardConduct(T& frame) : _frame(frame) {}

	void get_cnt(EventTypeCounter& cnt) override { _procs.count(cnt, &EventTypeCounter::add_conduct_changed); }
	void dispatch(Event& event) override
	{
		if (event.type == Event::Type_CONDUCT_CHANGED)
		{
			call_conduct_changed(event);
		}
	}
	void call_conduct_changed(Event& event)
	{
		static const std::type_info* const none_info_ptr = &typeid(ConductNone);
		Proc proc = _procs.find(event.conduct_change.conduct_type, event.pass);
		// The fallback is chosen per pass: a type bound only for pass 1 still gets the catch-all
		// in pass 2. Where a specific handler exists, the catch-all is not called as well.
		if (proc == nullptr)
		{
			proc = _procs.find(none_info_ptr, event.pass);
		}
		if (proc != nullptr)
		{
			(_frame.*proc)(event);
		}
	}
	template <class C>
	void bind_conduct_changed(int pass, Proc proc) { _procs.bind(&typeid(C), pass, proc); }

private:
	T& _frame;
	EventDispatcherStandardTyped<T> _procs;
};

// Handles custom events by payload type. There is no catch-all, so a payload type without a
// handler is silently ignored, as is an event whose Custom was reset and has a null type.
template <class T>
class EventDispatcherStandardCustom : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event&);

	explicit EventDispatcherStandardCustom(T& frame) : _frame(frame) {}

	void get_cnt(EventTypeCounter& cnt) override { _procs.count(cnt, &EventTypeCounter::add_custom_sent); }
	void dispatch(Event& event) override
	{
		if (event.type == Event::Type_CUSTOM_SENT)
		{
			call_custom_sent(event);
		}
	}
	void call_custom_sent(Event& event)
	{
		const Proc proc = _procs.find(event.custom.payload_type, event.pass);
		if (proc != nullptr)
		{
			(_frame.*proc)(event);
		}
	}
	// C must be the type the sender gave to Custom::set(), since the match is exact and a base
	// class does not catch derived payloads. The handler can then read the payload with get<C>().
	template <class C>
	void bind_custom_sent(int pass, Proc proc) { _procs.bind(&typeid(C), pass, proc); }

private:
	T& _frame;
	EventDispatcherStandardTyped<T> _procs;
};

// Joins the six dispatchers behind one interface. They are public members, so that a frame binds
// its handlers on them directly, while get_cnt() and dispatch() go through this class.
template <class T>
class EventDispatcherStandard : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event&);
	typedef typename EventDispatcherStandardConduct<T>::ConductNone ConductNone;

	// The frame is only stored here and not used, so a frame may pass *this from its own
	// constructor.
	explicit EventDispatcherStandard(T& frame)
	: _mouse(frame), _keyboard(frame), _user_input(frame), _conduct(frame), _custom(frame), _data(frame), _frame(frame)
	{
	}

	// Reports the bindings as they are at the time of the call; a handler bound later is missing
	// from the counts.
	void get_cnt(EventTypeCounter& cnt) override
	{
		_mouse.get_cnt(cnt);
		_keyboard.get_cnt(cnt);
		_user_input.get_cnt(cnt);
		_conduct.get_cnt(cnt);
		_custom.get_cnt(cnt);
		_data.get_cnt(cnt);
	}

	void dispatch(Event& event) override
	{
		// Each event type goes to exactly one dispatcher, and a type added to Event needs a case
		// here to reach a handler.
		switch (event.type)
		{
		case Event::Type_MOUSE_MOVED:
		case Event::Type_MOUSE_BUTTON_PRESSED:
		case Event::Type_MOUSE_BUTTON_RELEASED:
		case Event::Type_MOUSE_WHEEL_MOVED:
		case Event::Type_MOUSE_CATCH_CAPTURE:
		case Event::Type_MOUSE_CURSOR:
			_mouse.dispatch(event);
			break;
		case Event::Type_KEY_PRESSED:
		case Event::Type_KEY_REPEATED:
		case Event::Type_KEY_RELEASED:
		case Event::Type_CHARACTER_TYPED:
		case Event::Type_KEYBOARD_CATCH_FOCUS:
			_keyboard.dispatch(event);
			break;
		case Event::Type_USER_INPUT_LOST:
			_user_input.dispatch(event);
			break;
		case Event::Type_CONDUCT_CHANGED:
			// The type is already known here, so the conduct and custom handlers are called
			// without the test in their dispatch().
			_conduct.call_conduct_changed(event);
			break;
		case Event::Type_CUSTOM_SENT:
			_custom.call_custom_sent(event);
			break;
		case Event::Type_DATA_DROPPED:
			_data.dispatch(event);
			break;
		// Type_NONE and Type_DEBUG end here without a handler.
		default:
			break;
		}
	}

	EventDispatcherStandardMouse<T> _mouse;
	EventDispatcherStandardKeyboard<T> _keyboard;
	EventDispatcherStandardUserInput<T> _user_input;
	EventDispatcherStandardConduct<T> _conduct;
	EventDispatcherStandardCustom<T> _custom;
	EventDispatcherStandardData<T> _data;

private:
	[[maybe_unused]] T& _frame;
};

}  // namespace kival
}  // namespace zolt
