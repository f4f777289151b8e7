// Platform part of ResourceLoader: the absolute path of the main bundle's resources folder.
#pragma once

#include "zolt/archi/Types.h"

#include <string>
#include <vector>

namespace zolt
{
namespace sys
{

class ResourceLoaderImpl
{
public:
	ResourceLoaderImpl();
	virtual ~ResourceLoaderImpl() {}

	bool load(std::vector<archi::UByte>& data, const std::string& name) const;

	// Resources larger than this are refused.
	static constexpr long long _max_size = 1LL << 30;

	std::string _resources_path;  // ends with "/"
};

}  // namespace sys
}  // namespace zolt
