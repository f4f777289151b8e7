// As the program's main does before the singletons go: the run-time clock thread (started by the
// views' GUI timers) ends first, since it reads the reliable timer, deleted before it.
#include "zolt/task/Clock.h"

#include <gtest/gtest.h>

namespace
{

class ClockThreadEnd : public ::testing::Environment
{
public:
	void TearDown() override
	{
		zolt::task::Clock::use_instance().release();
		zolt::task::Clock::use_instance().wait_for_death(5.0);
	}
};

::testing::Environment* const clock_end = ::testing::AddGlobalTestEnvironment(new ClockThreadEnd);

}  // namespace
