#include "zolt/sys/TimerFine.h"

#include "zolt/sys/UpTimeSec.h"

namespace zolt
{
namespace sys
{

double TimerFine::get() const
{
	return get_up_time_sec();
}

}  // namespace sys
}  // namespace zolt
