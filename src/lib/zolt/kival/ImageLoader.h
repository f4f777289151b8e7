// Loads a picture from memory, or by name: as a bundle resource, then as a path. PNG through the
// library's decoder, else the system image source; premultiplied when asked.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <string>

namespace zolt
{
namespace kival
{

class Bitmap;

class ImageLoader : public util::SingletonBase<ImageLoader>
{
public:
	bool load(Bitmap& bitmap, const unsigned char* data_ptr, unsigned long len, bool premultiply_flag);
	bool load(Bitmap& bitmap, const std::string& name, bool premultiply_flag);
};

}  // namespace kival
}  // namespace zolt
