// The thread that built an object, and whether the calling thread is that one. The objects a
// host builds on its main thread (the Audio Unit adapter, the VST 2 plug-in, a product's GUI
// object) keep one to tell the calls of the main thread from those of the audio thread and the
// others.
#pragma once

#include "platform/carbon/Multiprocessing.h"

namespace zolt
{
namespace sys
{

class CreatorThread
{
public:
	CreatorThread() : _task(MPCurrentTaskID()) {}

	bool is_current() const { return MPCurrentTaskID() == _task; }
	// The Multiprocessing task id of the thread that built it.
	MPTaskID get_task() const { return _task; }

private:
	MPTaskID _task;
};

}  // namespace sys
}  // namespace zolt
