/*
 * Binds a pool cell to each event handed out and cleans the cell when its last use ends.
 */
#include "zolt/task/EventProvider.h"

namespace zolt
{
namespace task
{

EventProvider::EventProvider()
{
	_pool.expand_to(32);
}

EventProvider::~EventProvider()
{
	_pool.clear_all();
}

Event* EventProvider::get_event(const char* name_0)
{
	Event::CellType* const cell_ptr = _pool.take_cell();
	cell_ptr->_val.bind_cell(cell_ptr, name_0);
	return &cell_ptr->_val;
}

void EventProvider::return_event(Event& evt)
{
	Event::CellType* const cell_ptr = evt.get_cell();
	// Cleaned first, because a returned cell may be taken again at once.
	cell_ptr->_val.clean_cell();
	_pool.return_cell(cell_ptr);
}

}  // namespace task
}  // namespace zolt
