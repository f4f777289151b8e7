#include "zolt/sys/macho/FilesystemSpec.h"

#include <vector>

namespace zolt
{
namespace sys
{

FilesystemSpec& FilesystemSpec::use_instance()
{
	static FilesystemSpec instance;
	return instance;
}

int FilesystemSpec::simplify_path(std::string& path) const
{
	std::vector<std::string> comp_arr;
	size_t start = 0;
	for (;;)
	{
		const size_t pos = path.find('/', start);
		if (pos == std::string::npos)
		{
			comp_arr.push_back(path.substr(start));
			break;
		}
		comp_arr.push_back(path.substr(start, pos - start));
		start = pos + 1;
	}
	std::vector<std::string> kept;
	for (const std::string& c : comp_arr)
	{
		if (c == ".")
		{
			continue;
		}
		if (c == ".." && !kept.empty() && kept.back() != "..")
		{
			kept.pop_back();
			continue;
		}
		kept.push_back(c);
	}
	std::string result;
	for (const std::string& c : kept)
	{
		result += '/';
		result += c;
	}
	path.swap(result);
	return 0;
}

}  // namespace sys
}  // namespace zolt
