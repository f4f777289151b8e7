#include "zolt/kival/carbon/CursorImpl.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/zdbg/Log.h"

#include "platform/cocoa/NSCursor.h"

namespace zolt
{
namespace kival
{

CursorImpl::CursorImpl() = default;

CursorImpl::~CursorImpl()
{
	try
	{
		if (_cursor_ptr != nullptr)
		{
			_cursor_ptr->release();
		}
	}
	catch (...)
	{
		zdbg::log_entry(zdbg::Debugger::Level(2), __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__, "Uncatched exception");
	}
}

void CursorImpl::create(const Bitmap& bitmap, const kiva::Point& hot_spot)
{
	if (_cursor_ptr != nullptr)
	{
		_cursor_ptr->release();
		_cursor_ptr = nullptr;
	}
	const size_t w = size_t(bitmap.get_width());
	const size_t h = size_t(bitmap.get_height());
	CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
	CGContextRef ctx = CGBitmapContextCreate(const_cast<uint32_t*>(bitmap.data()), w, h, 8, 4 * w, space,
	                                         kCGBitmapByteOrder32Little | 2u);
	CGImageRef image = nullptr;
	if (ctx != nullptr)
	{
		image = CGBitmapContextCreateImage(ctx);
		CGContextRelease(ctx);
	}
	CGColorSpaceRelease(space);
	NSImage* ns_image = NSImage::alloc()->initWithSize(NSMakeSize(CGFloat(w), CGFloat(h)));
	if (image != nullptr)
	{
		ns_image->lockFocus();
		NSGraphicsContext* gc = NSGraphicsContext::currentContext();
		if (gc != nullptr)
		{
			CGContextDrawImage(gc->graphicsPort(), CGRectMake(0, 0, CGFloat(w), CGFloat(h)), image);
		}
		ns_image->unlockFocus();
	}
	_cursor_ptr = NSCursor::alloc()->initWithImage_hotSpot(ns_image, NSMakePoint(hot_spot.x, hot_spot.y));
	ns_image->release();
	if (image != nullptr)
	{
		CGImageRelease(image);
	}
}

void CursorImpl::set()
{
	if (_cursor_ptr != nullptr)
	{
		_cursor_ptr->set();
	}
}

}  // namespace kival
}  // namespace zolt
