/*
 * Pushes and pops the transform, aspect and mark stacks together.
 */
#include "zolt/kivak/GraphicContext.h"

namespace zolt
{
namespace kivak
{

GraphicContext::GraphicContext(kival::GraphicContextInterface& gc)
: _gc(gc)
, _state_stack(1)
{
}

void GraphicContext::save()
{
	_state_stack.push_back(_state_stack.back());
	_aspect_stack.save();
	_mark_stack.save();
}

void GraphicContext::restore()
{
	// cur() reads the top entry, so one must remain.
	if (_state_stack.size() > 1)
	{
		_state_stack.pop_back();
	}
	_aspect_stack.restore();
	_mark_stack.restore();
}

}  // namespace kivak
}  // namespace zolt
