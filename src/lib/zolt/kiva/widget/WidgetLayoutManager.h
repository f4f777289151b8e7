// Runs the deferred widget layouts after every pass of the GUI run loop. Main thread only.
#pragma once

#include "zolt/task/Observer.h"
#include "zolt/util/SingletonBase.h"

#include <set>

namespace zolt
{
namespace kiva
{

class WidgetEmbedderBase;

class WidgetLayoutManager : public util::SingletonBase<WidgetLayoutManager>
{
public:
	WidgetLayoutManager();
	virtual ~WidgetLayoutManager();

	// Joins and leaves the GUI run loop.
	void init();
	void restore();

	// The widget's layout runs at the end of the pass (once, however often it is asked).
	void request_layout(WidgetEmbedderBase& widget) { _pending_set.insert(&widget); }
	void cancel_layout(WidgetEmbedderBase& widget) { _pending_set.erase(&widget); }
	void post_process();

	void enable(bool flag) { _enabled_flag = flag; }
	const std::set<WidgetEmbedderBase*>& get_pending() const { return _pending_set; }

private:
	task::Observer _observer;
	bool _enabled_flag = true;
	std::set<WidgetEmbedderBase*> _pending_set;
};

}  // namespace kiva
}  // namespace zolt
