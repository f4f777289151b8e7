// Platform part of RunLoopGui: the application event loop and the run-loop source that wakes
// the main thread for queued events.
#pragma once

#include "platform/carbon/ApplicationEventLoop.h"

namespace zolt
{
namespace task
{

class RunLoopGui;

class RunLoopGuiImpl
{
public:
	explicit RunLoopGuiImpl(RunLoopGui& owner);
	virtual ~RunLoopGuiImpl();
	RunLoopGuiImpl(const RunLoopGuiImpl&) = delete;
	RunLoopGuiImpl& operator=(const RunLoopGuiImpl&) = delete;

	void run() { RunApplicationEventLoop(); }
	void stop() { QuitApplicationEventLoop(); }
	double get_time() const { return GetCurrentEventTime(); }
	void signal();

private:
	static void perform_proc(void* info);

	RunLoopGui& _owner;
	CFRunLoopSourceRef _source = nullptr;
};

}  // namespace task
}  // namespace zolt
