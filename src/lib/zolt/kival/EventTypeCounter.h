// Handler counts per event class, for a frame and everything below it. Propagation asks a
// child's counter before entering it and skips the whole subtree when it answers false.
#pragma once

#include "zolt/kival/Event.h"

#include <cstdint>

namespace zolt
{
namespace kival
{

class EventTypeCounter
{
public:
	enum { NBR_CNT = 33 };

	virtual ~EventTypeCounter() = default;

	void increment(const EventTypeCounter& other);
	void decrement(const EventTypeCounter& other);

	void add_mouse_moved(Event::Pass pass, int button);
	void add_mouse_button_state_changed(Event::Pass pass, int button, int click);
	void add_mouse_wheel_moved(Event::Pass pass);
	void add_mouse_catch_capture();
	void add_mouse_cursor();
	void add_key_pressed(Event::Pass pass);
	void add_key_repeated(Event::Pass pass);
	void add_key_released(Event::Pass pass);
	void add_character_typed(Event::Pass pass);
	void add_keyboard_catch_focus();
	void add_user_input_lost();
	void add_conduct_changed(Event::Pass pass);
	void add_custom_sent(Event::Pass pass);
	void add_data_dropped(Event::Pass pass);

	bool does_support(const Event& event) const;

	// The counter index of an event's class, or -1 for a type no counter covers.
	static int index_of(const Event& event);

	int32_t get(int index) const { return _cnt_arr [index]; }
	bool is_zero() const;
	bool operator==(const EventTypeCounter& other) const;

private:
	static int p2(Event::Pass pass) { return pass == Event::Pass_BROADCAST ? 1 : 0; }

	int32_t _cnt_arr [NBR_CNT] = {};
};

}  // namespace kival
}  // namespace zolt
