// Decodes image files and image data into a Bitmap: the library's PNG decoder first, then the
// system image source.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <cstddef>
#include <string>

namespace zolt
{
namespace kival
{

class Bitmap;

class ImageLoaderImpl : public util::SingletonBase<ImageLoaderImpl>
{
public:
	ImageLoaderImpl();

	bool load_from_resource(Bitmap& bitmap, const std::string& name, bool premultiply_flag);
	bool load_from_path(Bitmap& bitmap, const std::string& path, bool premultiply_flag);
	bool load_from_memory(Bitmap& bitmap, const void* data_ptr, size_t len, bool premultiply_flag);

	const std::string& get_resources_path() const { return _resources_path; }

private:
	std::string _resources_path;
};

}  // namespace kival
}  // namespace zolt
