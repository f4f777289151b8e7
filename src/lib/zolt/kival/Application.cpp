/*
 * Forwards the application's life cycle to the GUI run loop and turns cursor requests into calls
 * on cursors held by CursorManager. A standard cursor passes from set through a named setter to
 * set_cursor, which looks the image up and makes it current. Obscuring works on a separate list of
 * records, found by the address of their link.
 */
#include "zolt/kival/Application.h"

#include "zolt/kival/Cursor.h"
#include "zolt/kival/CursorManager.h"
#include "zolt/task/RunLoopGui.h"

namespace zolt
{
namespace kival
{

Application& Application::use_instance()
{
	// Built on the first call; the language guarantees a single construction even if several
	// threads arrive together.
	static Application instance;
	return instance;
}

bool Application::run()
{
	return task::RunLoopGui::use_instance().run();
}

// The result is true whatever the loop does; it says that the request was made, not that the loop
// has ended.
bool Application::request_quit()
{
	task::RunLoopGui::use_instance().stop();
	return true;
}

void Application::process_command(const std::string& /*name*/)
{
}

bool Application::do_process_command(const std::string& /*name*/)
{
	return false;
}

void Application::req_signal(Event& event)
{
	_signal_delegate.signal(event);
}

// Takes a plain int, so values outside the enumeration can arrive: -1 or 7 gives the arrow, as
// StdCursor_ARROW itself does through the default case.
void Application::set(int std_cursor)
{
	switch (std_cursor)
	{
	case StdCursor_ARROW_POPUP:     set_cursor_arrow_popup(); break;
	case StdCursor_HAND_POINTING:   set_cursor_hand_pointing(); break;
	case StdCursor_IBEAM:           set_cursor_ibeam(); break;
	case StdCursor_RESIZE_VERTICAL: set_cursor_resize_vertical(); break;
	default:                        set_cursor_arrow(); break;
	}
}

void Application::set_cursor_arrow() { set_cursor("zolt.cursor.mac.arrow.png", kiva::Point(3, 4)); }
void Application::set_cursor_arrow_popup() { set_cursor("zolt.cursor.mac.arrow.popup.png", kiva::Point(3, 4)); }
void Application::set_cursor_hand_pointing() { set_cursor("zolt.cursor.mac.hand.pointing.png", kiva::Point(7, 2)); }
void Application::set_cursor_ibeam() { set_cursor("zolt.cursor.mac.ibeam.png", kiva::Point(3, 8)); }
void Application::set_cursor_resize_vertical() { set_cursor("zolt.cursor.mac.resize.vertical.png", kiva::Point(8, 8)); }

void Application::set_cursor(const std::string& name, const kiva::Point& hot_spot)
{
	Cursor* const cursor_ptr = CursorManager::use_instance().get(name, hot_spot);
	// When no cursor is found, the current one simply stays.
	if (cursor_ptr != nullptr)
	{
		cursor_ptr->set();
	}
}

// The scan does not stop at a match, so with duplicate links the last record wins; null means no
// record. The pointer leads into the list and holds until that record is erased.
Application::CursorRecord* Application::find_cursor(const CursorLink* link_ptr)
{
	CursorRecord* found = nullptr;
	for (CursorRecord& r : _cursor_record_list)
	{
		if (r.link_ptr == link_ptr)
		{
			found = &r;
		}
	}
	return found;
}

void Application::obscure_cursor(const CursorLink* link_ptr)
{
	CursorRecord* const r = find_cursor(link_ptr);
	if (r != nullptr)
	{
		r->obscured = true;
		_cursor_obscured_flag = true;
	}
}

}  // namespace kival
}  // namespace zolt
