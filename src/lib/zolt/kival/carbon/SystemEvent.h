// The input state a platform view reports: where the mouse is, which buttons are down, the last
// key state, and what happened since the last report (text, wheel, flags).
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kival/Key.h"

#include <cstdint>
#include <string>

namespace zolt
{
namespace kival
{

class SystemEvent
{
public:
	virtual ~SystemEvent() = default;

	// Clears what is reported once: the flags, the key action, the characters and the wheel.
	void reset_transient();
	// Floating-point fields compare ordered: a NaN coordinate equals nothing.
	bool operator==(const SystemEvent& other) const;
	bool operator!=(const SystemEvent& other) const { return !(*this == other); }

	kiva::Point position;
	int32_t button_1 = 0;  // click count while down, 0 up
	int32_t button_2 = 0;
	Key key;
	int32_t key_action = 0;  // 0 none, 1 pressed, 2 repeated, 3 released
	std::string characters;
	kiva::Point wheel;
	bool layout_changed_flag = false;
	bool mouse_exited_flag = false;
	bool mouse_moved_flag = false;
	bool data_dropped_flag = false;
	bool keyboard_focus_lost_flag = false;
};

}  // namespace kival
}  // namespace zolt
