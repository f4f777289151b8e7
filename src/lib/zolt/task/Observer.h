// A named receiver of events on a run loop. The owner binds the delegates to its own methods and
// adds the observer to a loop; any thread may then send() events to it, which are delivered on
// the loop's thread.
#pragma once

#include "zolt/util/Delegate.h"

namespace zolt
{
namespace task
{

class Event;
class RunLoopBase;

class Observer
{
public:
	explicit Observer(const char* name_0);
	virtual ~Observer() {}
	Observer(const Observer&) = delete;
	Observer& operator=(const Observer&) = delete;

	void set_order(float order) { _order = order; }
	float get_order() const { return _order; }
	const char* get_name() const { return _name_0; }
	RunLoopBase* get_loop() const { return _loop_ptr; }

	void attach(RunLoopBase& loop) { _loop_ptr = &loop; }
	void detach(RunLoopBase& loop);

	void receive_enter() { _enter_delegate.signal(); }
	void receive_exit() { _exit_delegate.signal(); }
	void receive_pre() { _pre_delegate.signal(); }
	void receive_post() { _post_delegate.signal(); }
	void receive_event(Event& evt) { _event_delegate.signal(evt); }

	// Posts evt to this observer on its loop. A detached observer or a loop that is not current
	// queues nothing, and the event goes back to the pool.
	void send(Event& evt);

	util::Delegate _enter_delegate;
	util::Delegate _exit_delegate;
	util::Delegate _pre_delegate;
	util::Delegate _post_delegate;
	util::Delegate _event_delegate;

private:
	const char* _name_0;
	RunLoopBase* _loop_ptr = nullptr;
	float _order = 0;
};

}  // namespace task
}  // namespace zolt
