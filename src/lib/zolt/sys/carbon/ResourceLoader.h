// Whole-file reads from the resources folder of the application bundle. Names are relative to
// that folder (they may reach subfolders); absolute names and ".." components are refused.
#pragma once

#include "zolt/archi/Types.h"
#include "zolt/util/SingletonBase.h"

#include <string>
#include <vector>

namespace zolt
{
namespace sys
{

class ResourceLoaderImpl;

class ResourceLoader
: public util::SingletonBase<ResourceLoader>
{
public:
	static constexpr int _singleton_rank = 8;

	ResourceLoader();
	~ResourceLoader() override;

	// True when the whole file was read (an empty file gives false).
	bool load(std::vector<archi::UByte>& data, const std::string& name) const;

	const std::string& get_resources_path() const;

private:
	ResourceLoaderImpl* _impl_ptr;
};

}  // namespace sys
}  // namespace zolt
