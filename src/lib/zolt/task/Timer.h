// A periodic callback on the owner's run loop. The clock thread waits for it; the fire itself
// (the delegate, then the next alarm) runs on the loop's thread.
#pragma once

#include "zolt/util/Delegate.h"

namespace zolt
{
namespace task
{

class RunLoopBase;

class Timer
{
public:
	explicit Timer(const char* name_0);
	virtual ~Timer() {}
	Timer(const Timer&) = delete;
	Timer& operator=(const Timer&) = delete;

	void set_periodic(double period);

	// Called by the loop's add and remove. A timer whose period was never set is not armed.
	void attach(RunLoopBase& loop);
	void detach(RunLoopBase& loop);
	void receive_fire();

	const char* get_name() const { return _name_0; }
	RunLoopBase* get_loop() const { return _loop_ptr; }
	double get_period() const { return _period; }

	util::Delegate _delegate;

private:
	const char* _name_0;
	RunLoopBase* _loop_ptr = nullptr;
	int32_t _periodic = 0;
	double _period = 0;
};

}  // namespace task
}  // namespace zolt
