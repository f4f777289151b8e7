/*
 * Moves the current transaction into a pooled token, queues it, and replays it on the video thread
 * at the clock tick. A token goes from the pool to the queue and back, and its buffers keep their
 * capacity for the next sender.
 */
#include "zolt/kivak/TransactionMaster.h"

#include "zolt/kival/VideoThread.h"
#include "zolt/zdbg/Log.h"

#include <cassert>

namespace zolt
{
namespace kivak
{

TransactionMaster::TransactionMaster()
: _thread_id(sys::ThreadMgr::get_current_thread_id())
{
	_pool.expand_to(_initial_room);
	kival::Clock::use_instance().add(*this, _clock_stage);
}

TransactionMaster::~TransactionMaster() = default;

Transaction& TransactionMaster::use()
{
	TransactionMaster& master = use_instance();
	// Recording takes no lock, so it must stay on the thread that built the master.
	assert(sys::ThreadMgr::get_current_thread_id() == master._thread_id);
	return master._cur;
}

void TransactionMaster::send()
{
	// An empty transaction uses no token.
	if (_cur.empty())
	{
		return;
	}
	// Grows by one zone when no token is free; throws before the current transaction is touched.
	conc::CellPool<Token>::CellType* const cell_ptr = _pool.take_cell();
	// Counted before the token is queued, because the receiver may return it and count down at
	// once.
	_nbr_taken.fetch_add(1, std::memory_order_relaxed);
	cell_ptr->_val.take(_cur);
	_queue.enqueue(cell_ptr);
}

void TransactionMaster::send_wait_vbr()
{
	kival::VideoThread& video = kival::VideoThread::use_instance();
	if (!video.is_running())
	{
		ZOLT_LOG_INFO("kivak TransactionMaster::send_wait_vbr(): no video thread running; replaying at once.");
		send();
		receive();
		return;
	}
	video.request_vbr();
	send();
	video.wait_vbr();
}

void TransactionMaster::receive()
{
	while (conc::CellPool<Token>::CellType* const cell_ptr = _queue.dequeue())
	{
		cell_ptr->_val.run();
		_pool.return_cell(cell_ptr);
		_nbr_taken.fetch_sub(1, std::memory_order_relaxed);
	}
}

void TransactionMaster::init(double /*time*/)
{
	while (conc::CellPool<Token>::CellType* const cell_ptr = _queue.dequeue())
	{
		ZOLT_LOG_ERROR("kivak Transaction dropped");
		// Unlike run, this deletes the carried objects before the token goes back to the pool.
		cell_ptr->_val.clear();
		_pool.return_cell(cell_ptr);
		_nbr_taken.fetch_sub(1, std::memory_order_relaxed);
	}
}

void TransactionMaster::tick(double /*time*/)
{
	receive();
}

int64_t TransactionMaster::get_nbr_free_tokens() const
{
	// The capacity and the count are read separately, so the result is only approximate while
	// another thread sends or receives.
	return int64_t(get_capacity()) - _nbr_taken.load(std::memory_order_relaxed);
}

unsigned long TransactionMaster::get_capacity() const
{
	return conc::CellPool<Token>::get_capacity(_pool.get_nbr_zones());
}

}  // namespace kivak
}  // namespace zolt
