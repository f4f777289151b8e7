// Off-screen caches kept per OpenGL engine, in eight pools each; an engine's pools are emptied
// when its view gives its context back.
#pragma once

#include "zolt/conc/CellPool.h"
#include "zolt/kival/Cache.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/mem/SharedPtr.h"
#include "zolt/util/SingletonBase.h"

#include <array>
#include <map>
#include <memory>

namespace zolt
{
namespace kival
{
class OpenGLEngine;
}

namespace kivak
{

class CachePool : public util::SingletonBase<CachePool>
{
public:
	class Item
	{
	public:
		virtual ~Item() = default;
		mem::SharedPtr<kival::Cache> _cache_sptr;
		mem::SharedPtr<GraphicContext> _gc_sptr;
	};

	static constexpr int _nbr_pools = 8;
	typedef conc::CellPool<Item> Pool;
	typedef std::array<Pool, _nbr_pools> PoolArray;

	// While it lives, a view's engine going empties that engine's pools first.
	CachePool();
	virtual ~CachePool();

	// The engine's pools, made on first use.
	PoolArray& use(kival::OpenGLEngine& engine);
	// Empties the engine's pools if it has any; the entry stays.
	void release(kival::OpenGLEngine& engine);
	bool has(kival::OpenGLEngine& engine) const { return _engine_map.count(&engine) != 0; }

private:
	static void release_proc(kival::OpenGLEngine& engine);

	std::map<kival::OpenGLEngine*, std::unique_ptr<PoolArray>> _engine_map;
};

}  // namespace kivak
}  // namespace zolt
