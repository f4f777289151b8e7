#include "zolt/sys/TimerReliable.h"

#include "zolt/sys/UpTimeSec.h"

namespace zolt
{
namespace sys
{

double TimerReliable::get() const
{
	return get_up_time_sec();
}

}  // namespace sys
}  // namespace zolt
