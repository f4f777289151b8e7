// Turns a platform view's input state into calls of the view's input operations, one per
// difference from the state last reported, in a fixed order: motion before buttons (a press
// comes after a zero-delta move to its position), keyboard before characters, the flags last.
#pragma once

#include "zolt/kival/carbon/SystemEvent.h"

namespace zolt
{
namespace kival
{

class View;

class SystemEventMgr
{
public:
	explicit SystemEventMgr(View& view) : _view(view) {}
	SystemEventMgr(const SystemEventMgr& other) = delete;
	SystemEventMgr& operator=(const SystemEventMgr& other) = delete;
	virtual ~SystemEventMgr() = default;

	// True when a keyboard or character call reported the event as handled. Both states lose
	// their transient fields afterwards.
	bool process(SystemEvent& evt);
	// The key action is the same and the keys differ: modifier by modifier, then the key.
	bool handle_key(const SystemEvent& evt);

private:
	View& _view;
	SystemEvent _last;
};

}  // namespace kival
}  // namespace zolt
