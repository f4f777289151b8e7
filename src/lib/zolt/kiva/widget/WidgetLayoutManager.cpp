#include "zolt/kiva/widget/WidgetLayoutManager.h"

#include "zolt/kiva/widget/WidgetEmbedderBase.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/util/Delegate.h"

namespace zolt
{
namespace kiva
{

WidgetLayoutManager::WidgetLayoutManager()
: _observer("zolt.kiva.WidgetLayoutManager")
{
	task::RunLoopGui::use_instance();
	_observer._post_delegate = util::Delegate::make<WidgetLayoutManager, &WidgetLayoutManager::post_process>(*this);
}

WidgetLayoutManager::~WidgetLayoutManager()
{
	_pending_set.clear();
}

void WidgetLayoutManager::init()
{
	task::RunLoopGui::use_instance().add(_observer);
}

void WidgetLayoutManager::restore()
{
	task::RunLoopGui::use_instance().remove(_observer);
}

void WidgetLayoutManager::post_process()
{
	if (!_enabled_flag)
	{
		return;
	}
	// Each entry leaves the set before its layout runs; entries added meanwhile behind the
	// current one are met in this walk, the others at the next pass.
	auto it = _pending_set.begin();
	while (it != _pending_set.end())
	{
		WidgetEmbedderBase* const widget_ptr = *it;
		_pending_set.erase(it);
		widget_ptr->do_layout();
		it = _pending_set.upper_bound(widget_ptr);
	}
}

}  // namespace kiva
}  // namespace zolt
