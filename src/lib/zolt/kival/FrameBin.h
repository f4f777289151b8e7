// Deferred deletion of frames: frames handed over are deleted at the next recycle, after the
// parents whose child lists hold removed slots are compacted. Main thread only.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <list>
#include <set>

namespace zolt
{
namespace kival
{

class Frame;

class FrameBin : public util::SingletonBase<FrameBin>
{
public:
	void set_destroyable(Frame& frame);
	void require_post_synchronize(Frame& frame);
	void recycle();

	// A frame being deleted leaves the set, so a later recycle never touches it.
	void forget(Frame& frame);

	size_t get_nbr_destroyable() const { return _destroyable_list.size(); }

private:
	std::list<Frame*> _destroyable_list;
	std::set<Frame*> _post_sync_set;
};

}  // namespace kival
}  // namespace zolt
