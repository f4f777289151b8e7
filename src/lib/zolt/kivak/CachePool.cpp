#include "zolt/kivak/CachePool.h"

namespace zolt
{
namespace kivak
{

CachePool::PoolArray& CachePool::use(kival::OpenGLEngine& engine)
{
	std::unique_ptr<PoolArray>& arr_ptr = _engine_map [&engine];
	if (arr_ptr == nullptr)
	{
		arr_ptr = std::make_unique<PoolArray>();
	}
	return *arr_ptr;
}

void CachePool::release(kival::OpenGLEngine& engine)
{
	const auto it = _engine_map.find(&engine);
	if (it == _engine_map.end())
	{
		return;
	}
	for (Pool& pool : *it->second)
	{
		pool.clear_all();
	}
}

}  // namespace kivak
}  // namespace zolt
