// Loads each cursor picture once per name and hot spot and keeps the cursor for the life of the
// application. A picture that fails to load is not cached, so a later request tries again.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/util/SingletonBase.h"

#include <map>
#include <string>

namespace zolt
{
namespace kival
{

class Cursor;

class CursorManager : public util::SingletonBase<CursorManager>
{
public:
	struct Key
	{
		std::string name;
		kiva::Point hot_spot;
		bool operator<(const Key& other) const;
	};

	~CursorManager() override;

	Cursor* get(const Key& key);
	Cursor* get(const std::string& name, const kiva::Point& hot_spot);
	void release_all();

private:
	std::map<Key, Cursor*> _cursor_map;
};

}  // namespace kival
}  // namespace zolt
