#include "zolt/sys/carbon/ThreadBase.h"

#include "zolt/sys/carbon/ThreadBaseImpl.h"

#include <cmath>

namespace zolt
{
namespace sys
{

ThreadBase::ThreadBase()
: _impl_ptr(new ThreadBaseImpl(*this))
{
}

ThreadBase::~ThreadBase()
{
	kill();
	delete _impl_ptr;
	_impl_ptr = nullptr;
}

int ThreadBase::run()
{
	_stop_flag.store(false, std::memory_order_release);
	return _impl_ptr->run();
}

bool ThreadBase::wait_for_death(double timeout)
{
	return _impl_ptr->wait_for_death(timeout);
}

void ThreadBase::kill()
{
	_stop_flag.store(true, std::memory_order_release);
	do_stop();
	_impl_ptr->kill();
}

}  // namespace sys
}  // namespace zolt
