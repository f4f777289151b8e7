// The process-wide GUI application: runs and quits the main GUI run loop, sets the standard
// cursors and receives the application-level notifications of the platform layer.
#pragma once

#include "zolt/kival/carbon/HIDEvent.h"
#include "zolt/kiva/Point.h"
#include "zolt/util/Delegate.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{

// A declaration is enough, as links are only compared by address here and never dereferenced.
class CursorLink;

class Application
{
public:
	enum StdCursor
	{
		StdCursor_ARROW = 0,
		StdCursor_ARROW_POPUP,
		StdCursor_HAND_POINTING,
		StdCursor_IBEAM,
		StdCursor_RESIZE_VERTICAL
	};

	// Passed to req_signal by non-const reference, so a receiver can write into value or
	// hid_event_arr and the sender can read the change afterwards.
	class Event
	{
	public:
		virtual ~Event() = default;
		int32_t value = 0;
		std::vector<HIDEvent> hid_event_arr;
	};

	// link_ptr is the key of the record and is not owned by it.
	struct CursorRecord
	{
		const CursorLink* link_ptr;
		bool obscured;
	};

	static Application& use_instance();

	Application(const Application& other) = delete;
	Application& operator=(const Application& other) = delete;
	virtual ~Application() = default;

	bool run();
	bool request_quit();
	void process_command(const std::string& name);
	void req_signal(Event& event);

	void set(int std_cursor);
	void set_cursor_arrow();
	void set_cursor_arrow_popup();
	void set_cursor_hand_pointing();
	void set_cursor_ibeam();
	void set_cursor_resize_vertical();
	void set_cursor(const std::string& name, const kiva::Point& hot_spot);

	CursorRecord* find_cursor(const CursorLink* link_ptr);
	void obscure_cursor(const CursorLink* link_ptr);
	// Tells that some record was obscured, not which one; the obscured member of a record answers
	// that.
	bool is_cursor_obscured() const { return _cursor_obscured_flag; }

	util::Delegate _signal_delegate;

protected:
	// Protected, so outside code goes through use_instance, while derived classes can still be
	// built.
	Application() = default;
	virtual bool do_process_command(const std::string& name);

private:
	// A std::list keeps its elements in place, so pointers from find_cursor survive the insertion
	// or removal of other records.
	std::list<CursorRecord> _cursor_record_list;
	bool _cursor_obscured_flag = false;
};

}  // namespace kival
}  // namespace zolt
