/*
 * Reports input by comparing the incoming state with the last one and settling one difference per
 * turn of a loop until both are equal. Each branch copies its field into the stored state before
 * it calls the view, so the loop moves forward and a change is reported once. Key changes without
 * a new key action are split up by handle_key(). After the loop the one-time fields are cleared in
 * both states.
 */
#include "zolt/kival/carbon/SystemEventMgr.h"

#include "zolt/kival/View.h"
#include "zolt/zdbg/Log.h"

#include <cmath>

namespace zolt
{
namespace kival
{

// Position, buttons and key survive because they describe a lasting state that the next event is
// compared with.
void SystemEvent::reset_transient()
{
	layout_changed_flag = false;
	mouse_exited_flag = false;
	mouse_moved_flag = false;
	data_dropped_flag = false;
	keyboard_focus_lost_flag = false;
	key_action = 0;
	characters.clear();
	wheel = kiva::Point(0, 0);
}

namespace
{

bool is_finite(const kiva::Point& p)
{
	return std::isfinite(p.x) && std::isfinite(p.y);
}

bool same(const kiva::Point& a, const kiva::Point& b)
{
	return a.x == b.x && a.y == b.y;
}

}  // namespace

bool SystemEvent::operator==(const SystemEvent& other) const
{
	return same(position, other.position) && button_1 == other.button_1 && button_2 == other.button_2
	    && key == other.key && key_action == other.key_action && characters == other.characters
	    && same(wheel, other.wheel) && layout_changed_flag == other.layout_changed_flag
	    && mouse_exited_flag == other.mouse_exited_flag && mouse_moved_flag == other.mouse_moved_flag
	    && data_dropped_flag == other.data_dropped_flag
	    && keyboard_focus_lost_flag == other.keyboard_focus_lost_flag;
}

bool SystemEventMgr::process(SystemEvent& evt)
{
	SystemEvent& last = _last;
	bool handled = false;
	const kiva::Point zero(0, 0);
	while (last != evt)
	{
		if (!is_finite(evt.position) || !is_finite(evt.wheel))
		{
			// Never equal to anything, it would be diffed forever: the last one stays.
			ZOLT_LOG_WARNING("SystemEventMgr::process(): non-finite position or wheel dropped.");
			// The event is repaired, not the stored state, so its valid half still counts: a NaN
			// position with a wheel of (0, 3) still reports the wheel.
			evt.position = is_finite(evt.position) ? evt.position : last.position;
			evt.wheel = is_finite(evt.wheel) ? evt.wheel : last.wheel;
		}
		else if (!same(last.position, evt.position))
		{
			// The delta needs the old position, so it is taken before the store: from (10, 10) to
			// (14, 7) it is (4, -3).
			const kiva::Point delta(evt.position.x - last.position.x, evt.position.y - last.position.y);
			last.position = evt.position;
			_view.mouse_moved(evt.position, delta);
		}
		else if (last.button_1 != evt.button_1 || last.button_2 != evt.button_2)
		{
			// If both buttons differ, button 1 is reported now and button 2 on the next turn.
			const int button = last.button_1 != evt.button_1 ? 1 : 2;
			int32_t& stored = button == 1 ? last.button_1 : last.button_2;
			const int32_t incoming = button == 1 ? evt.button_1 : evt.button_2;
			stored = incoming;
			// A nonzero value is the click count, so 2 is a press that belongs to a double click.
			if (incoming != 0)
			{
				_view.mouse_moved(evt.position, zero);
				_view.mouse_button_pressed(button, incoming);
			}
			else
			{
				_view.mouse_button_released(button);
			}
		}
		else if (last.key_action != evt.key_action)
		{
			// The key is stored along with the action, which keeps the branch for a changed key
			// from reporting it again.
			last.key = evt.key;
			last.key_action = evt.key_action;
			switch (evt.key_action)
			{
			case 1: handled |= _view.key_pressed(evt.key); break;
			case 2: handled |= _view.key_repeated(evt.key); break;
			case 3: handled |= _view.key_released(evt.key); break;
			default: break;
			}
		}
		else if (last.key != evt.key)
		{
			handled |= handle_key(evt);
		}
		else if (last.characters != evt.characters)
		{
			last.characters = evt.characters;
			handled |= _view.characters_typed(evt.characters);
		}
		else if (!same(last.wheel, evt.wheel))
		{
			last.wheel = evt.wheel;
			_view.mouse_wheel_moved(evt.wheel);
		}
		else if (last.layout_changed_flag != evt.layout_changed_flag)
		{
			// The flags are false in the stored state after a completed call, so a difference here
			// means the event has raised the flag.
			last.layout_changed_flag = evt.layout_changed_flag;
			_view.view_layout_changed();
		}
		else if (last.mouse_moved_flag != evt.mouse_moved_flag)
		{
			last.mouse_moved_flag = evt.mouse_moved_flag;
			_view.mouse_moved(evt.position, zero);
		}
		else if (last.data_dropped_flag != evt.data_dropped_flag)
		{
			last.data_dropped_flag = evt.data_dropped_flag;
			_view.mouse_data_dropped(evt.position, zero);
		}
		else if (last.mouse_exited_flag != evt.mouse_exited_flag)
		{
			last.mouse_exited_flag = evt.mouse_exited_flag;
			_view.mouse_exited_view(evt.position, zero);
		}
		else
		{
			// The other fields have been compared by now, so only the focus flag can differ.
			last.keyboard_focus_lost_flag = evt.keyboard_focus_lost_flag;
			_view.keyboard_focus_lost();
		}
	}
	// Without this, typing "a" twice would report it once, as the second event would equal the
	// stored state.
	last.reset_transient();
	evt.reset_transient();
	return handled;
}

// Going from plain A to shift-B makes three calls: a press for the shift modifier, then a release
// and a press for the changed key. Key::None on either side leaves out its half of that pair. The
// result is false in every case, so these calls never mark the event as handled.
bool SystemEventMgr::handle_key(const SystemEvent& evt)
{
	Key& stored = _last.key;
	const Key& in = evt.key;
	bool* const stored_flags[] = { &stored.shift, &stored.alt, &stored.command };
	const bool in_flags[] = { in.shift, in.alt, in.command };
	for (int i = 0; i < 3; ++i)
	{
		if (*stored_flags[i] != in_flags[i])
		{
			*stored_flags[i] = in_flags[i];
			if (in_flags[i])
			{
				_view.key_pressed(in);
			}
			else
			{
				_view.key_released(in);
			}
		}
	}
	if (stored.code != in.code || stored.ch != in.ch)
	{
		if (stored != Key::None)
		{
			_view.key_released(in);
		}
		stored = in;
		if (in != Key::None)
		{
			_view.key_pressed(in);
		}
	}
	stored = in;
	return false;
}

}  // namespace kival
}  // namespace zolt
