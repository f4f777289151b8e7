// Seconds since system start from the platform's up-time clock: the time base of the fine and
// reliable timers.
#pragma once

#include "platform/carbon/events/DriverServices.h"

#include <cstdint>

namespace zolt
{
namespace sys
{

inline double get_up_time_sec()
{
	const Nanoseconds ns = AbsoluteToNanoseconds(UpTime());
	const uint64_t    n  = (uint64_t(ns.hi) << 32) | ns.lo;
	return double(int64_t(n)) * 1e-9;
}

}  // namespace sys
}  // namespace zolt
