#include "zolt/kival/carbon/CursorImpl.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/zdbg/Log.h"

#include "platform/cocoa/NSCursor.h"

namespace zolt
{
namespace kival
{

namespace
{

bool first_time_flag = true;

// The sRGB space of every cursor bitmap, made on first use and kept for the process.
CGColorSpaceRef use_color_space()
{
	static CGColorSpaceRef color_space_ref = CGColorSpaceCreateWithName(kCGColorSpaceSRGB);
	return color_space_ref;
}

}  // namespace

CursorImpl::CursorImpl()
{
	if (first_time_flag)
	{
		// A window made and let go once brings up the cursor machinery of the system.
		NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSRect {}, 0, 2, NO);
		if (window != nullptr)
		{
			window->release();
		}
		first_time_flag = false;
	}
}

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
	// Premultiplied alpha first (2) in little-endian words.
	CGContextRef ctx = CGBitmapContextCreate(const_cast<uint32_t*>(bitmap.data()), w, h, 8, 4 * w,
	                                         use_color_space(), kCGBitmapByteOrder32Little | 2u);
	CGImageRef image = nullptr;
	if (ctx != nullptr)
	{
		image = CGBitmapContextCreateImage(ctx);
		CGContextRelease(ctx);
	}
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
