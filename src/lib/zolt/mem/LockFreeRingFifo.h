// Ring of fixed-size records between one writer and one reader. It holds at most size - 1
// records: empty when both positions are equal, full when (write + 1) mod size equals read.
// Records are allocated once at construction. A position advances by an atomic add-then-modulo
// (a full barrier), so the record written before the advance is visible to the other side,
// which loads the position with acquire order.
#pragma once

#include "zolt/conc/AioAddMod.h"
#include "zolt/conc/AtomicIntOp.h"

#include <stdexcept>

namespace zolt
{
namespace mem
{

template <class T>
class LockFreeRingFifo
{
public:
	explicit LockFreeRingFifo(long size);
	virtual ~LockFreeRingFifo();

	LockFreeRingFifo(const LockFreeRingFifo&) = delete;
	LockFreeRingFifo& operator=(const LockFreeRingFifo&) = delete;

	// Writer side: the record at the write position, and in count the number of free records
	// reachable from it without wrapping. Fill it, then advance_write().
	T& use_data_block_write(long& count);
	void advance_write();

	// Reader side: the record at the read position, and in count the number of records waiting
	// from it without wrapping. Read it, then advance_read().
	const T& use_data_block_read(long& count) const;
	void advance_read();

	bool is_empty() const;
	bool is_full() const;
	long get_size() const { return _size; }

private:
	long load_write() const { return __atomic_load_n(&_write_pos, __ATOMIC_ACQUIRE); }
	long load_read() const { return __atomic_load_n(&_read_pos, __ATOMIC_ACQUIRE); }

	T* _data_ptr;
	volatile long _write_pos;
	volatile long _read_pos;
	long _size;
};

template <class T>
LockFreeRingFifo<T>::LockFreeRingFifo(long size)
: _data_ptr(nullptr)
, _write_pos(0)
, _read_pos(0)
, _size(size)
{
	if (size < 1)
	{
		throw std::logic_error("zolt::mem::LockFreeRingFifo::LockFreeRingFifo(): size must be positive.");
	}
	_data_ptr = new T [size];
}

template <class T>
LockFreeRingFifo<T>::~LockFreeRingFifo()
{
	delete [] _data_ptr;
}

template <class T>
T& LockFreeRingFifo<T>::use_data_block_write(long& count)
{
	const long w    = load_write();
	const long r    = load_read();
	const long free = (r + _size - w - 1) % _size;
	count = free;
	if (w >= r && _size - w < free)
	{
		count = _size - w;
	}
	return _data_ptr [w];
}

template <class T>
void LockFreeRingFifo<T>::advance_write()
{
	conc::AtomicIntOp::exec(_write_pos, conc::AioAddMod<long>(1, _size));
}

template <class T>
const T& LockFreeRingFifo<T>::use_data_block_read(long& count) const
{
	const long r = load_read();
	const long w = load_write();
	count = (w >= r) ? w - r : _size - r;
	return _data_ptr [r];
}

template <class T>
void LockFreeRingFifo<T>::advance_read()
{
	conc::AtomicIntOp::exec(_read_pos, conc::AioAddMod<long>(1, _size));
}

template <class T>
bool LockFreeRingFifo<T>::is_empty() const
{
	return load_read() == load_write();
}

template <class T>
bool LockFreeRingFifo<T>::is_full() const
{
	return (load_write() + 1) % _size == load_read();
}

}  // namespace mem
}  // namespace zolt
