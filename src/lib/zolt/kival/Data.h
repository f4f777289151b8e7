// Dragged or pasted data: a list of items, each the item's bytes in one or more flavours
// ("public.file-url", "public.utf8-plain-text").
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{

class Data
{
public:
	typedef std::vector<unsigned char> Bytes;
	typedef std::map<std::string, Bytes> Item;

	virtual ~Data() = default;
	void clear() { items.clear(); }

	std::list<Item> items;
};

}  // namespace kival
}  // namespace zolt
