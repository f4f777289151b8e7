#include "zolt/sys/carbon/FileOp.h"

#include "sys/sys_mac/FileOp.h"
#include "zolt/sys/macho/FilesystemSpec.h"

namespace zolt
{
namespace util
{
namespace FileOp
{

void split_path_fname(std::string& path, std::string& fname, const std::string& full)
{
	const sys::FilesystemSpec& spec = sys::FilesystemSpec::use_instance();
	path.clear();
	fname = full;
	for (size_t i = full.size(); i > 0; --i)
	{
		if (spec.is_dir_delimiter(wchar_t(full[i - 1])))
		{
			// The same split as the framework's file-name helpers, with the delimiter kept.
			path = ::sys::FileOp::extract_pathname(full) + full[i - 1];
			fname = full.substr(i);
			return;
		}
	}
}

std::string remove_terminal_delim(const std::string& path)
{
	const sys::FilesystemSpec& spec = sys::FilesystemSpec::use_instance();
	size_t len = path.size();
	while (len > 1 && spec.is_dir_delimiter(wchar_t(path[len - 1])))
	{
		--len;
	}
	return path.substr(0, len);
}

}  // namespace FileOp
}  // namespace util
}  // namespace zolt
