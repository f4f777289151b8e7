#include "zolt/kival/ImageLoader.h"

#include "zolt/kival/carbon/ImageLoaderImpl.h"

namespace zolt
{
namespace kival
{

bool ImageLoader::load(Bitmap& bitmap, const std::string& name, bool premultiply_flag)
{
	ImageLoaderImpl& impl = ImageLoaderImpl::use_instance();
	if (impl.load_from_resource(bitmap, name, premultiply_flag))
	{
		return true;
	}
	if (impl.load_from_path(bitmap, name, premultiply_flag))
	{
		return true;
	}
	for (const std::string& folder : _search_folder_arr)
	{
		if (impl.load_from_path(bitmap, folder + name, premultiply_flag))
		{
			return true;
		}
	}
	return false;
}

void ImageLoader::add_search_folder(const std::string& folder)
{
	_search_folder_arr.push_back(folder);
}

}  // namespace kival
}  // namespace zolt
