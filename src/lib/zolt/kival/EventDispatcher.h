// A frame's dispatcher: tells the frame which event classes it handles and calls the frame's
// member function for an event.
#pragma once

namespace zolt
{
namespace kival
{

class Event;
class EventTypeCounter;

class EventDispatcher
{
public:
	virtual ~EventDispatcher() = default;
	virtual void get_cnt(EventTypeCounter& cnt) = 0;
	virtual void dispatch(Event& event) = 0;
};

}  // namespace kival
}  // namespace zolt
