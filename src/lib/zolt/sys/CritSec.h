// Scoped lock on a Mutex. The held flag keeps one guard from locking twice.
#pragma once

#include "zolt/sys/Mutex.h"

namespace zolt
{
namespace sys
{

class CritSec
{
public:
	explicit CritSec(const Mutex& mutex, bool enter_flag = true);
	virtual ~CritSec();

	CritSec(const CritSec&) = delete;
	CritSec& operator=(const CritSec&) = delete;

	void enter();
	void leave();
	bool is_held() const { return _held_flag; }

private:
	const Mutex& _mutex;
	bool _held_flag;
};

}  // namespace sys
}  // namespace zolt
