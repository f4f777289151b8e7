// Loads a picture by name: as a bundle resource, then as a path, then in each search folder.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <string>
#include <vector>

namespace zolt
{
namespace kival
{

class Bitmap;

class ImageLoader : public util::SingletonBase<ImageLoader>
{
public:
	bool load(Bitmap& bitmap, const std::string& name, bool premultiply_flag);
	void add_search_folder(const std::string& folder);

private:
	std::vector<std::string> _search_folder_arr;
};

}  // namespace kival
}  // namespace zolt
