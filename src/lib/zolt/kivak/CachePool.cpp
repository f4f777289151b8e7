/*
 * Keeps a separate pool array for each OpenGL engine and hooks a static procedure into the view
 * code, which leads back through the singleton to release().
 */
#include "zolt/kivak/CachePool.h"

#include "zolt/kival/ViewImplOpenGL.h"

namespace zolt
{
namespace kivak
{

CachePool::CachePool()
{
	kival::ViewImplOpenGL::set_engine_release_proc(&CachePool::release_proc);
}

CachePool::~CachePool()
{
	kival::ViewImplOpenGL::set_engine_release_proc(nullptr);
}

void CachePool::release_proc(kival::OpenGLEngine& engine)
{
	use_instance().release(engine);
}

CachePool::PoolArray& CachePool::use(kival::OpenGLEngine& engine)
{
	// The lookup inserts a null entry for a new engine, which is filled just below.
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
