/*
 * Queries CoreGraphics and the Carbon toolbox anew on each call and converts the results to kiva
 * rectangles, keeping no state.
 */
#include "zolt/kival/carbon/ScreensImpl.h"

#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace zolt
{
namespace kival
{

std::vector<kiva::Rect> ScreensImpl::get_layout()
{
	std::vector<kiva::Rect> layout;
	uint32_t count = 0;
	// The first call only asks for the number of displays, to size the buffer for the second.
	if (CGGetActiveDisplayList(0, nullptr, &count) != kCGErrorSuccess || count == 0)
	{
		return layout;
	}
	std::vector<CGDirectDisplayID> ids(count);
	if (CGGetActiveDisplayList(count, ids.data(), &count) != kCGErrorSuccess)
	{
		return layout;
	}
	// The second call writes the number it really filled in, which may be smaller than the first.
	ids.resize(count);
	for (const CGDirectDisplayID id : ids)
	{
		kiva::Rect r;
		r.from_CGRect(CGDisplayBounds(id));
		layout.push_back(r);
	}
	return layout;
}

kiva::Rect ScreensImpl::get_main_screen_without_decorations()
{
	HIRect available {};
	// If the query fails, the menu bar is cut off the top by hand: 900 high with a bar of 22
	// becomes y + 22 and height 878.
	if (HIWindowGetAvailablePositioningBounds(CGMainDisplayID(), kHICoordSpaceScreenPixel, &available) != noErr)
	{
		available = CGDisplayBounds(CGMainDisplayID());
		const CGFloat bar = GetMBarHeight();
		available.origin.y += bar;
		available.size.height -= bar;
	}
	kiva::Rect r;
	r.from_CGRect(available);
	return r;
}

}  // namespace kival
}  // namespace zolt
