#include "zolt/sys/TimerReliable.h"

#include "platform/carbon/DriverServices.h"

namespace zolt
{
namespace sys
{

double TimerReliable::get() const
{
	const Nanoseconds ns = AbsoluteToNanoseconds(UpTime());
	const uint64_t    n  = (uint64_t(ns.hi) << 32) | ns.lo;
	return double(int64_t(n)) * 1e-9;
}

}  // namespace sys
}  // namespace zolt
