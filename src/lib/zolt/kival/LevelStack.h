// Entries pushed level by level: save opens a level, restore drops the entries pushed since the
// matching save. The base level stays, so an unpaired restore changes nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace zolt
{
namespace kival
{

template <class E>
class LevelStack
{
public:
	LevelStack() { reset(); }
	virtual ~LevelStack() = default;

	void reset()
	{
		_entries.clear();
		_levels.clear();
		_levels.push_back(0);
	}

	void push(const E& entry) { _entries.push_back(entry); }
	void save() { _levels.push_back(_entries.size()); }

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

	// The number of saves open.
	size_t get_level() const { return _levels.size() - 1; }
	const std::vector<E>& get_entries() const { return _entries; }

private:
	std::vector<E> _entries;
	std::vector<size_t> _levels;
};

}  // namespace kival
}  // namespace zolt
