// Typed pointers that follow the layer-kit context's saves and restores.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace zolt
{
namespace kivak
{

class AspectStack
{
public:
	struct TypeInfoPtr
	{
		const std::type_info* type_ptr;
		void* ptr;
	};

	AspectStack() { reset(); }
	virtual ~AspectStack() = default;

	void reset()
	{
		_entries.clear();
		_levels.clear();
		_levels.push_back(0);
	}

	void push(const std::type_info* type_ptr, void* ptr) { _entries.push_back(TypeInfoPtr { type_ptr, ptr }); }
	void save() { _levels.push_back(_entries.size()); }

	// The base level stays: an unpaired restore changes nothing.
	void restore()
	{
		if (_levels.size() > 1)
		{
			if (_entries.size() > _levels.back())
			{
				_entries.resize(_levels.back());
			}
			_levels.pop_back();
		}
	}

	const std::vector<TypeInfoPtr>& get_entries() const { return _entries; }

private:
	std::vector<TypeInfoPtr> _entries;
	std::vector<size_t> _levels;
};

}  // namespace kivak
}  // namespace zolt
