#include "zolt/kival/MarkStack.h"

namespace zolt
{
namespace kival
{

MarkStack::MarkStack()
{
	reset();
}

void MarkStack::reset()
{
	_entries.clear();
	_levels.clear();
	_levels.push_back(0);
}

void MarkStack::set(const std::type_info* type_ptr, unsigned int mark)
{
	_entries.push_back(Entry { type_ptr, mark, _levels.size() - 1 });
}

void MarkStack::save()
{
	_levels.push_back(_entries.size());
}

void MarkStack::restore()
{
	// The base level stays: an unpaired restore changes nothing.
	if (_levels.size() > 1)
	{
		if (_entries.size() > _levels.back())
		{
			_entries.resize(_levels.back());
		}
		_levels.pop_back();
	}
}

}  // namespace kival
}  // namespace zolt
