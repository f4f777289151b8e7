/*
 * Ties a timer to a loop through the shared Clock. set_periodic has to run before attach, which
 * binds the first alarm; receive_fire then binds each following one.
 */
#include "zolt/task/Timer.h"

#include "zolt/task/Clock.h"
#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

namespace zolt
{
namespace task
{

Timer::Timer(const char* name_0)
: _name_0(name_0)
{
}

void Timer::set_periodic(double period)
{
	_periodic = 1;
	_period = period;
}

void Timer::attach(RunLoopBase& loop)
{
	_loop_ptr = &loop;
	// The form !(_period > 0) also refuses a NaN period.
	if (_periodic == 0 || !(_period > 0))
	{
		char buf[1023 + 1];
		txt::out::PrintNa prt(buf, 1023);
		prt.print("Timer %1% has no period: not armed").arg(_name_0 != nullptr ? _name_0 : "");
		zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
		return;
	}
	Clock::use_instance().bind_alarm(_loop_ptr, this, _period);
}

void Timer::detach(RunLoopBase& /*loop*/)
{
	Clock::use_instance().unbind_alarm(_loop_ptr, this);
	_loop_ptr = nullptr;
}

void Timer::receive_fire()
{
	_delegate.signal();
	// The delegate may have detached the timer, so _loop_ptr is tested after the signal.
	if (_periodic == 1 && _loop_ptr != nullptr)
	{
		Clock::use_instance().bind_alarm(_loop_ptr, this, _period);
	}
}

}  // namespace task
}  // namespace zolt
