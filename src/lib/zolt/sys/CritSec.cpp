/*
 * Pairs each lock with one unlock through a flag that is set only once lock() has returned, so a
 * lock that throws leaves nothing to unlock.
 */
#include "zolt/sys/CritSec.h"

namespace zolt
{
namespace sys
{

CritSec::CritSec(const Mutex& mutex, bool enter_flag)
: _mutex(mutex)
, _held_flag(false)
{
	if (enter_flag)
	{
		_mutex.lock();
		_held_flag = true;
	}
}

CritSec::~CritSec()
{
	if (_held_flag)
	{
		try
		{
			_mutex.unlock();
		}
		catch (...)
		{
			// A destructor must not throw.
		}
	}
}

void CritSec::enter()
{
	if (!_held_flag)
	{
		_mutex.lock();
		_held_flag = true;
	}
}

void CritSec::leave()
{
	if (_held_flag)
	{
		_mutex.unlock();
		_held_flag = false;
	}
}

}  // namespace sys
}  // namespace zolt
