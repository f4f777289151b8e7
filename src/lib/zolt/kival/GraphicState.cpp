#include "zolt/kival/GraphicState.h"

namespace zolt
{
namespace kival
{

void GraphicStateStack::push(const GraphicState& state)
{
	// The argument is usually the current top, which growing the array may move.
	const GraphicState copy = state;
	++_depth;
	if (_arr.size() < _depth)
	{
		_arr.resize(_depth);
	}
	_arr [_depth - 1] = copy;
}

bool GraphicStateStack::pop()
{
	if (_depth <= 1)
	{
		return false;
	}
	--_depth;
	return true;
}

}  // namespace kival
}  // namespace zolt
