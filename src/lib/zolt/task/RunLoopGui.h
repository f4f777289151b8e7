// The main thread's run loop. It runs the application event loop; its queued events are
// processed on the main thread from a run-loop source that do_signal() marks, so task events
// and system GUI events take turns on one thread.
#pragma once

#include "zolt/task/RunLoopBase.h"
#include "zolt/util/SingletonBase.h"

namespace zolt
{
namespace task
{

class RunLoopGuiImpl;

class RunLoopGui
: public RunLoopBase
, public util::SingletonBase<RunLoopGui>
{
public:
	static constexpr int _singleton_rank = 4;

	RunLoopGui();
	~RunLoopGui() override;

	double get_time() const override { return _time; }

	// One pass of the queue; from the run-loop source on the main thread.
	void req_process();
	// Bracket the pass of one system GUI event; called only while no pass runs.
	void notify_pre_gui_event();
	void notify_post_gui_event();

protected:
	bool do_run() override;
	void do_stop() override;
	void do_signal() override;
	void do_update_time() override;

private:
	RunLoopGuiImpl* _impl_ptr = nullptr;
	double _time = 0;
};

// A loop that does one pass each time it is run (once per displayed frame).
class RunLoopOnce
: public RunLoopBase
{
public:
	explicit RunLoopOnce(bool owner_sets_time_flag);
	~RunLoopOnce() override {}

	void set_time(double t) { _time = t; }
	double get_time() const override { return _time; }

protected:
	bool do_run() override;
	void do_stop() override { _go_on_flag = false; }
	void do_signal() override {}
	void do_update_time() override;

private:
	const bool _owner_sets_time_flag;
	bool _go_on_flag = true;
	double _time = 0;
};

}  // namespace task
}  // namespace zolt
