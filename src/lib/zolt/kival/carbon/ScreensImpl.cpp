#include "zolt/kival/carbon/ScreensImpl.h"

#include "platform/coregraphics/CoreGraphics.h"

namespace zolt
{
namespace kival
{

std::vector<kiva::Rect> ScreensImpl::get_layout()
{
	std::vector<kiva::Rect> layout;
	uint32_t count = 0;
	if (CGGetActiveDisplayList(0, nullptr, &count) != kCGErrorSuccess || count == 0)
	{
		return layout;
	}
	std::vector<CGDirectDisplayID> ids(count);
	if (CGGetActiveDisplayList(count, ids.data(), &count) != kCGErrorSuccess)
	{
		return layout;
	}
	ids.resize(count);
	for (const CGDirectDisplayID id : ids)
	{
		kiva::Rect r;
		r.from_CGRect(CGDisplayBounds(id));
		layout.push_back(r);
	}
	return layout;
}

}  // namespace kival
}  // namespace zolt
