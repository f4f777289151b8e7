/*
 * Keeps 33 tallies of event handlers, one slot per event class, with most classes split by whether
 * the pass is the broadcast one. The add methods raise single slots, increment and decrement merge
 * or withdraw a whole set, and does_support maps a live event to its slot to see whether a handler
 * was counted there. The slot numbers in the add methods and in index_of are written out
 * separately, so a change to one side must be made on the other.
 */
#include "zolt/kival/EventTypeCounter.h"

namespace zolt
{
namespace kival
{

void EventTypeCounter::increment(const EventTypeCounter& other)
{
	for (int i = 0; i < NBR_CNT; ++i)
	{
		_cnt_arr [i] += other._cnt_arr [i];
	}
}

void EventTypeCounter::decrement(const EventTypeCounter& other)
{
	// There is no floor at zero, so a set may be withdrawn only after it was added, and with the
	// same counts.
	for (int i = 0; i < NBR_CNT; ++i)
	{
		_cnt_arr [i] -= other._cnt_arr [i];
	}
}

void EventTypeCounter::add_mouse_moved(Event::Pass pass, int button)
{
	// Slots 0 to 3: a held button adds 1 and the broadcast pass adds 2, so a broadcast handler for
	// moves with a button down lands in slot 3.
	++_cnt_arr [(button != 0 ? 1 : 0) + 2 * p2(pass)];
}

void EventTypeCounter::add_mouse_button_state_changed(Event::Pass pass, int button, int click)
{
	// Slots 4 to 11. Button 2 with click 2 on the broadcast pass gives 4 + 1 + 2 + 4 = 11; buttons
	// 0 and 1 share a slot, and so do clicks 0 and 1.
	++_cnt_arr [4 + (click > 1 ? 1 : 0) + 2 * (button > 1 ? 1 : 0) + 4 * p2(pass)];
}

void EventTypeCounter::add_mouse_wheel_moved(Event::Pass pass) { ++_cnt_arr [12 + p2(pass)]; }
void EventTypeCounter::add_mouse_catch_capture() { ++_cnt_arr [14]; }
void EventTypeCounter::add_mouse_cursor() { ++_cnt_arr [15]; }
void EventTypeCounter::add_key_pressed(Event::Pass pass) { ++_cnt_arr [16 + p2(pass)]; }
void EventTypeCounter::add_key_repeated(Event::Pass pass) { ++_cnt_arr [18 + p2(pass)]; }
void EventTypeCounter::add_key_released(Event::Pass pass) { ++_cnt_arr [20 + p2(pass)]; }
void EventTypeCounter::add_character_typed(Event::Pass pass) { ++_cnt_arr [22 + p2(pass)]; }
void EventTypeCounter::add_keyboard_catch_focus() { ++_cnt_arr [24]; }
void EventTypeCounter::add_user_input_lost() { ++_cnt_arr [25]; }
void EventTypeCounter::add_conduct_changed(Event::Pass pass) { ++_cnt_arr [26 + p2(pass)]; }
void EventTypeCounter::add_custom_sent(Event::Pass pass) { ++_cnt_arr [28 + p2(pass)]; }
void EventTypeCounter::add_data_dropped(Event::Pass pass) { ++_cnt_arr [30 + p2(pass)]; }

int EventTypeCounter::index_of(const Event& event)
{
	const int b = p2(event.pass);
	switch (event.type)
	{
	case Event::Type_MOUSE_MOVED:
		return (event.mouse.pressed ? 1 : 0) + 2 * b;
	case Event::Type_MOUSE_BUTTON_PRESSED:
	case Event::Type_MOUSE_BUTTON_RELEASED:
		return 4 + (event.mouse.click_count > 1 ? 1 : 0) + 2 * (event.mouse.button > 1 ? 1 : 0) + 4 * b;
	case Event::Type_MOUSE_WHEEL_MOVED:     return 12 + b;
	case Event::Type_MOUSE_CATCH_CAPTURE:   return 14;
	case Event::Type_MOUSE_CURSOR:          return 15;
	case Event::Type_KEY_PRESSED:           return 16 + b;
	case Event::Type_KEY_REPEATED:          return 18 + b;
	case Event::Type_KEY_RELEASED:          return 20 + b;
	case Event::Type_CHARACTER_TYPED:       return 22 + b;
	case Event::Type_KEYBOARD_CATCH_FOCUS:  return 24;
	case Event::Type_USER_INPUT_LOST:       return 25;
	case Event::Type_CONDUCT_CHANGED:       return 26 + b;
	case Event::Type_CUSTOM_SENT:           return 28 + b;
	case Event::Type_DATA_DROPPED:          return 30 + b;
	case Event::Type_DEBUG:                 return 32;
	default:                                return -1;
	}
}

bool EventTypeCounter::does_support(const Event& event) const
{
	const int index = index_of(event);
	// The sign test must come first, because -1 would read before the array.
	return index >= 0 && _cnt_arr [index] != 0;
}

bool EventTypeCounter::is_zero() const
{
	for (int i = 0; i < NBR_CNT; ++i)
	{
		if (_cnt_arr [i] != 0)
		{
			return false;
		}
	}
	return true;
}

bool EventTypeCounter::operator==(const EventTypeCounter& other) const
{
	for (int i = 0; i < NBR_CNT; ++i)
	{
		if (_cnt_arr [i] != other._cnt_arr [i])
		{
			return false;
		}
	}
	return true;
}

}  // namespace kival
}  // namespace zolt
