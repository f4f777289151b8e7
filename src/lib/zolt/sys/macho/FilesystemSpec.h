// The platform's path conventions and a path simplifier.
#pragma once

#include <string>

namespace zolt
{
namespace sys
{

class FilesystemSpec
{
public:
	static FilesystemSpec& use_instance();
	virtual ~FilesystemSpec() {}

	bool is_dir_delimiter(wchar_t c) const { return c == L'/'; }
	wchar_t get_default_dir_delimiter() const { return L'/'; }

	// Drops "." components, and each ".." with the component before it; a ".." with nothing to
	// remove before it (leading, or after another such "..") stays. The result is rebuilt as "/"
	// before every component, so an absolute path comes out with a doubled leading "/".
	int simplify_path(std::string& path) const;
};

}  // namespace sys
}  // namespace zolt
