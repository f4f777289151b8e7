#include "zolt/kival/ConductStack.h"

namespace zolt
{
namespace kival
{

ConductStack::ConductStack()
{
	reset();
}

void ConductStack::reset()
{
	entries.clear();
	levels.clear();
	levels.push_back(PosFlag { 0, false });
}

void ConductStack::save()
{
	levels.push_back(PosFlag { entries.size(), levels.back().flag });
}

void ConductStack::restore()
{
	const unsigned long pos = levels.back().pos;
	// Padding keeps the level sizes consistent when entries went missing below the saved count.
	entries.resize(pos);
	if (levels.size() > 1)
	{
		levels.pop_back();
	}
}

void ConductStack::invalidate()
{
	if (!levels.back().flag)
	{
		return;
	}
	for (TypeInfoPtr& e : entries)
	{
		if (e.conduct_ptr != nullptr && e.conduct_ptr->is_invalidation_required())
		{
			e.conduct_ptr->invalidate();
		}
	}
}

}  // namespace kival
}  // namespace zolt
