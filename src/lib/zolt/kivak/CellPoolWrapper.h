// The pool every cell list of the process takes its cells from. Video thread only.
#pragma once

#include "zolt/kivak/CellGeneric.h"
#include "zolt/kivak/MemMgrAutoGrow.h"
#include "zolt/mem/mmgr/CellPool.h"
#include "zolt/util/SingletonBase.h"

namespace zolt
{
namespace kivak
{

class CellPoolWrapper : public util::SingletonBase<CellPoolWrapper>
{
public:
	typedef mem::mmgr::CellPool<CellGeneric> Pool;

	static Pool& use() { return use_instance()._pool; }
	MemMgrAutoGrow& use_mem_mgr() { return _mem_mgr; }

private:
	MemMgrAutoGrow _mem_mgr;
	Pool _pool { _mem_mgr };
};

}  // namespace kivak
}  // namespace zolt
