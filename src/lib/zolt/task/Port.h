// A mailbox on which one thread blocks until an event arrives. Any thread may send.
#pragma once

#include "zolt/conc/LockFreeQueue.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/task/Event.h"

namespace zolt
{
namespace task
{

class Port
{
public:
	Port() = default;
	virtual ~Port();
	Port(const Port&) = delete;
	Port& operator=(const Port&) = delete;

	// Never blocks.
	void send(Event& evt);
	// Blocks without time-out until an event is in the port; the copy holds the only use of it,
	// so the cell goes back to the pool when the copy goes.
	Event recv();

private:
	conc::LockFreeQueue<Event> _queue;
	sys::ThreadSync _sync;
};

}  // namespace task
}  // namespace zolt
