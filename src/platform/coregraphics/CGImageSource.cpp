#include "platform/coregraphics/CGImageSource.h"

extern "C" {

CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef /*url*/, CFDictionaryRef /*options*/)
{
	return nullptr;
}

CGImageSourceRef CGImageSourceCreateWithData(CFDataRef /*data*/, CFDictionaryRef /*options*/)
{
	return nullptr;
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef /*isrc*/, size_t /*index*/, CFDictionaryRef /*options*/)
{
	return nullptr;
}

}  // extern "C"
