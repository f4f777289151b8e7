// The process-wide pool of task events.
#pragma once

#include "zolt/conc/CellPool.h"
#include "zolt/task/Event.h"
#include "zolt/util/SingletonBase.h"

namespace zolt
{
namespace task
{

class EventProvider
: public util::SingletonBase<EventProvider>
{
public:
	static constexpr int _singleton_rank = 2;

	EventProvider();
	~EventProvider() override;

	Event* get_event(const char* name_0);
	// Cleans the event held by the cell of evt (evt may be a copy) and gives the cell back.
	void return_event(Event& evt);
	void release() {}

	int get_nbr_zones() const { return _pool.get_nbr_zones(); }

private:
	conc::CellPool<Event> _pool;
};

}  // namespace task
}  // namespace zolt
