/*
 * Routes an event to its observer's loop, or back to the pool when detached.
 */
#include "zolt/task/Observer.h"

#include "zolt/task/Event.h"
#include "zolt/task/RunLoopManager.h"

namespace zolt
{
namespace task
{

Observer::Observer(const char* name_0)
: _name_0(name_0)
{
}

void Observer::detach(RunLoopBase& loop)
{
	if (_loop_ptr == &loop)
	{
		_loop_ptr = nullptr;
	}
}

void Observer::send(Event& evt)
{
	if (_loop_ptr == nullptr)
	{
		evt.return_cell();
		return;
	}
	// process_event pops this before the receiver reads its own values.
	evt.push_front(this);
	RunLoopManager::use_instance().send(_loop_ptr, evt);
}

}  // namespace task
}  // namespace zolt
