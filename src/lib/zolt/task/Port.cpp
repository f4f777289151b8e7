#include "zolt/task/Port.h"

#include "zolt/zdbg/LogMgr.h"

namespace zolt
{
namespace task
{

Port::~Port()
{
	while (Event::CellType* const cell_ptr = _queue.dequeue())
	{
		zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_INFO, "event dropped in port dtor", __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
		cell_ptr->_val.return_cell();
	}
}

void Port::send(Event& evt)
{
	_queue.enqueue(evt.get_cell());
	_sync.signal(1);
}

Event Port::recv()
{
	Event copy;
	_sync.wait(-1);
	Event::CellType* const cell_ptr = _queue.dequeue();
	if (cell_ptr != nullptr)
	{
		copy = cell_ptr->_val;
		// The copy now carries the event; the port keeps no use of it.
		cell_ptr->_val.return_cell();
	}
	return copy;
}

}  // namespace task
}  // namespace zolt
