#include "zolt/sys/carbon/ResourceLoader.h"

#include "zolt/sys/carbon/ResourceLoaderImpl.h"
#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt
{
namespace sys
{

ResourceLoader::ResourceLoader()
: _impl_ptr(new ResourceLoaderImpl)
{
}

ResourceLoader::~ResourceLoader()
{
	delete _impl_ptr;
}

bool ResourceLoader::load(std::vector<archi::UByte>& data, const std::string& name) const
{
	return _impl_ptr->load(data, name);
}

const std::string& ResourceLoader::get_resources_path() const
{
	return _impl_ptr->_resources_path;
}

namespace
{

void log_path(const char* format_0, const std::string& path, long line)
{
	char buf[1023 + 1];
	txt::out::PrintNa prt(buf, 1023);
	prt.print(format_0).arg(path.c_str());
	zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, "src/lib/zolt/sys/carbon/ResourceLoaderImpl", __PRETTY_FUNCTION__, line);
}

// A name stays inside the resources folder: not absolute, no ".." component.
bool is_safe_name(const std::string& name)
{
	if (name.empty() || name[0] == '/')
	{
		return false;
	}
	size_t start = 0;
	for (;;)
	{
		const size_t pos = name.find('/', start);
		const std::string comp = name.substr(start, (pos == std::string::npos) ? std::string::npos : pos - start);
		if (comp == "..")
		{
			return false;
		}
		if (pos == std::string::npos)
		{
			return true;
		}
		start = pos + 1;
	}
}

}  // namespace

ResourceLoaderImpl::ResourceLoaderImpl()
{
	CFBundleRef const bundle = CFBundleGetMainBundle();
	CFURLRef const url = (bundle != nullptr) ? CFBundleCopyResourcesDirectoryURL(bundle) : nullptr;
	if (url != nullptr)
	{
		UInt8 buf[4096 + 1] = {};
		if (CFURLGetFileSystemRepresentation(url, true, buf, 4096))
		{
			_resources_path = reinterpret_cast<const char*>(buf);
		}
		CFRelease(url);
	}
	_resources_path += "/";
}

bool ResourceLoaderImpl::load(std::vector<archi::UByte>& data, const std::string& name) const
{
	const std::string path = _resources_path + name;
	if (!is_safe_name(name))
	{
		log_path("ResourceLoaderImpl refused resource name %1%", name, __LINE__);
		return false;
	}
	// Opened without waiting, so a FIFO put in place of a resource cannot block the caller.
	const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	FILE* const f = (fd >= 0) ? ::fdopen(fd, "r") : nullptr;
	if (f == nullptr)
	{
		if (fd >= 0)
		{
			::close(fd);
		}
		log_path("ResourceLoaderImpl open file at path %1%", path, __LINE__);
		return false;
	}
	struct stat st;
	if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size >= _max_size)
	{
		log_path("ResourceLoaderImpl could not load resource at path %1%", path, __LINE__);
		std::fclose(f);
		return false;
	}
	const size_t size = size_t(st.st_size);
	data.assign(size, 0);
	const bool ok_flag = (size > 0 && std::fread(data.data(), size, 1, f) == 1);
	std::fclose(f);
	return ok_flag;
}

}  // namespace sys
}  // namespace zolt
