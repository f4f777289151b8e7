// Marks that frames leave on a GUI event while it walks down the tree, one level per
// propagation level.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace zolt
{
namespace kival
{

class MarkStack
{
public:
	struct Entry
	{
		const std::type_info* type_ptr;
		unsigned int mark;
		size_t level;
	};

	MarkStack();
	virtual ~MarkStack() = default;

	void reset();
	void set(const std::type_info* type_ptr, unsigned int mark);
	void save();
	void restore();

	const std::vector<Entry>& get_entries() const { return _entries; }

private:
	std::vector<Entry> _entries;
	std::vector<size_t> _levels;
};

}  // namespace kival
}  // namespace zolt
