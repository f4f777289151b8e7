/*
 * Forwards both kinds of load to the single ImageLoaderImpl and returns its result.
 */
#include "zolt/kival/ImageLoader.h"

#include "zolt/kival/carbon/ImageLoaderImpl.h"

namespace zolt
{
namespace kival
{

bool ImageLoader::load(Bitmap& bitmap, const unsigned char* data_ptr, unsigned long len, bool premultiply_flag)
{
	return ImageLoaderImpl::use_instance().load_from_memory(bitmap, data_ptr, len, premultiply_flag);
}

bool ImageLoader::load(Bitmap& bitmap, const std::string& name, bool premultiply_flag)
{
	ImageLoaderImpl& impl = ImageLoaderImpl::use_instance();
	// The path is tried only when the resource load fails, so a resource wins over a file of the
	// same name.
	return impl.load_from_resource(bitmap, name, premultiply_flag) || impl.load_from_path(bitmap, name, premultiply_flag);
}

}  // namespace kival
}  // namespace zolt
