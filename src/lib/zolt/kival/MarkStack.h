// Marks that frames leave on a GUI event while it walks down the tree, one level per
// propagation level.
#pragma once

#include "zolt/kival/LevelStack.h"

#include <cstddef>
#include <typeinfo>

namespace zolt
{
namespace kival
{

struct MarkStackEntry
{
	const std::type_info* type_ptr;
	unsigned int mark;
	size_t level;
};

class MarkStack : public LevelStack<MarkStackEntry>
{
public:
	typedef MarkStackEntry Entry;

	void set(const std::type_info* type_ptr, unsigned int mark) { push(Entry { type_ptr, mark, get_level() }); }
};

}  // namespace kival
}  // namespace zolt
