// The bundle's font files by PostScript name. A name no file provides falls back to the default
// font ("ArialUnicodeMS" when a file has it, else the first face by name), logged once per name.
#pragma once

#include "zolt/sys/Mutex.h"
#include "zolt/util/SingletonBase.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{

class FontResources : public util::SingletonBase<FontResources>
{
public:
	class Result
	{
	public:
		std::string _path;
	};

	static constexpr const char* _default_font_0 = "ArialUnicodeMS";

	// Scans the resource files of the main bundle.
	FontResources();
	// Scans these files, in this order.
	explicit FontResources(const std::vector<std::string>& paths);
	~FontResources() override = default;

	// The file of the name, else of the default font; an empty path when there is no font at all.
	Result get(const std::string& name);
	// The default font's file (empty without any font).
	Result get_default() const;
	// Logs once per name that the name is replaced by the default font.
	void note_fallback(const std::string& name, const char* reason_0);

	const std::map<std::string, Result>& use_map() const { return _map; }

private:
	void scan(const std::vector<std::string>& paths);

	std::map<std::string, Result> _map;
	sys::Mutex _logged_mutex;
	std::set<std::string> _logged_names;
};

}  // namespace kival
}  // namespace zolt
