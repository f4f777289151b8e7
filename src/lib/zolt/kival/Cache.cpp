/*
 * Keeps the parent's engine by address and, on resize, sizes the CacheImpl before setting the clip
 * to match.
 */
#include "zolt/kival/Cache.h"

namespace zolt
{
namespace kival
{

Cache::Cache(GraphicContextInterface& parent, SprungMode h, SprungMode v, FilterMode filter)
: _engine_ptr(&parent.use_engine())
, _impl(parent, h, v, filter)
{
}

void Cache::resize(const kiva::Size& size)
{
	_impl.resize(size);
	set_clip_rect(kiva::Rect(kiva::Point::_zero, size));
}

}  // namespace kival
}  // namespace zolt
