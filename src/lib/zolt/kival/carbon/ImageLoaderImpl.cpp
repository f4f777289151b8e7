/*
 * Resolves a resource name to a path in the main bundle, then offers the file or the caller's
 * bytes to PngLoader. Data that PngLoader refuses goes through a CoreGraphics image source, whose
 * first image is drawn into the resized Bitmap. The helpers accept null, so each loader can chain
 * them and turn a failed decode into a single false.
 */
#include "zolt/kival/carbon/ImageLoaderImpl.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/PngLoader.h"

#include "platform/coregraphics/CGImageSource.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFURL.h"

namespace zolt
{
namespace kival
{

namespace
{

// Draws a decoded system image into the bitmap; takes over the image.
bool draw_image(Bitmap& bitmap, CGImageRef image, bool premultiply_flag)
{
	// Null arrives here when the source could not be made or its image could not be decoded. There
	// is nothing to release in that case.
	if (image == nullptr)
	{
		return false;
	}
	const size_t w = CGImageGetWidth(image);
	const size_t h = CGImageGetHeight(image);
	bitmap.resize(int(w), int(h));
	CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
	const CGBitmapInfo info = kCGBitmapByteOrder32Little | (premultiply_flag ? 2u : 4u);
	// Rows are 4 * w bytes without padding, 400 bytes for a width of 100, so the bitmap's storage
	// must have that same layout after resize().
	CGContextRef ctx = CGBitmapContextCreate(bitmap.data(), w, h, 8, 4 * w, space, info);
	if (ctx != nullptr)
	{
		CGContextDrawImage(ctx, CGRectMake(0, 0, CGFloat(w), CGFloat(h)), image);
		CGContextRelease(ctx);
	}
	CGColorSpaceRelease(space);
	CGImageRelease(image);
	return true;
}

CGImageRef image_of(CGImageSourceRef src)
{
	if (src == nullptr)
	{
		return nullptr;
	}
	// Index 0 takes the first image only, also from a file that holds several.
	return CGImageSourceCreateImageAtIndex(src, 0, nullptr);
}

}  // namespace

ImageLoaderImpl::ImageLoaderImpl()
{
	CFURLRef url = CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle());
	if (url != nullptr)
	{
		UInt8 buf [4097] = {};
		if (CFURLGetFileSystemRepresentation(url, true, buf, sizeof(buf)))
		{
			_resources_path = reinterpret_cast<const char*>(buf);
		}
		CFRelease(url);
	}
	// Resource names are appended as they are, so "/A/Resources" and "x.png" must give
	// "/A/Resources/x.png".
	_resources_path += "/";
}

bool ImageLoaderImpl::load_from_resource(Bitmap& bitmap, const std::string& name, bool premultiply_flag)
{
	return load_from_path(bitmap, _resources_path + name, premultiply_flag);
}

bool ImageLoaderImpl::load_from_path(Bitmap& bitmap, const std::string& path, bool premultiply_flag)
{
	if (PngLoader::read_png(bitmap, path))
	{
		if (premultiply_flag)
		{
			bitmap.premultiply();
		}
		return true;
	}
	CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()), CFIndex(path.size()), false);
	if (url == nullptr)
	{
		return false;
	}
	CGImageSourceRef src = CGImageSourceCreateWithURL(url, nullptr);
	CFRelease(url);
	return draw_image(bitmap, image_of(src), premultiply_flag);
}

bool ImageLoaderImpl::load_from_memory(Bitmap& bitmap, const void* data_ptr, size_t len, bool premultiply_flag)
{
	if (PngLoader::read_png(bitmap, data_ptr, len))
	{
		if (premultiply_flag)
		{
			bitmap.premultiply();
		}
		return true;
	}
	// The data object borrows the caller's bytes, and kCFAllocatorNull keeps it from freeing them.
	// The buffer must stay valid and unchanged until drawing is done.
	CFDataRef data = CFDataCreateWithBytesNoCopy(nullptr, static_cast<const UInt8*>(data_ptr), CFIndex(len), kCFAllocatorNull);
	if (data == nullptr)
	{
		return false;
	}
	CGImageSourceRef src = CGImageSourceCreateWithData(data, nullptr);
	CFRelease(data);
	return draw_image(bitmap, image_of(src), premultiply_flag);
}

}  // namespace kival
}  // namespace zolt
