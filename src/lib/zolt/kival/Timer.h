// The time record of a GUI event: the time of the current action, and the start time of the
// GUI timer whose callback is running (seconds).
#pragma once

namespace zolt
{
namespace kival
{

class Timer
{
public:
	virtual ~Timer() = default;

	double time = 0;
	double start_time = 0;
};

}  // namespace kival
}  // namespace zolt
