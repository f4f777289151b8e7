#include "zolt/sys/carbon/ResourceLoaderImpl.h"

#include "zolt/zdbg/Log.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt::sys {

namespace {

// A name stays inside the resources folder: not absolute, and no ".." component.
bool is_name_inside(const std::string& name) {
  if (name.empty() || name[0] == '/') {
    return false;
  }
  std::string::size_type start = 0;
  while (start <= name.size()) {
    std::string::size_type end = name.find('/', start);
    if (end == std::string::npos) {
      end = name.size();
    }
    if (name.compare(start, end - start, "..") == 0) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

ResourceLoaderImpl::ResourceLoaderImpl() {
  CFURLRef url = CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle());
  char path_0[4097] = {};
  const bool ok_flag = url != nullptr && CFURLGetFileSystemRepresentation(
                                             url, true, reinterpret_cast<UInt8*>(path_0), sizeof(path_0));
  if (url != nullptr) {
    CFRelease(url);
  }
  if (!ok_flag) {
    // Left empty, so that no load falls back on the root folder.
    ZOLT_LOG_ERROR("ResourceLoaderImpl cannot find the resources folder of the main bundle");
    return;
  }
  _resources_path = std::string(path_0) + "/";
}

ResourceLoaderImpl::ResourceLoaderImpl(const std::string& resources_path) : _resources_path(resources_path) {}

bool ResourceLoaderImpl::load(std::vector<archi::UByte>& data, const std::string& name, bool empty_ok_flag) const {
  if (_resources_path.empty() || !is_name_inside(name)) {
    ZOLT_LOG_ERROR("ResourceLoaderImpl refuses resource name %1%", name.c_str());
    return false;
  }
  const std::string path = _resources_path + name;

  // Without waiting: a FIFO in the folder would otherwise block the open until a writer comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  FILE* stream_ptr = (fd < 0) ? nullptr : ::fdopen(fd, "r");
  if (stream_ptr == nullptr) {
    if (fd >= 0) {
      ::close(fd);
    }
    ZOLT_LOG_ERROR("ResourceLoaderImpl open file at path %1%", path.c_str());
    return false;
  }

  struct stat st = {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size >= MAX_SIZE) {
    ZOLT_LOG_ERROR("ResourceLoaderImpl could not load resource at path %1%", path.c_str());
    ::fclose(stream_ptr);
    return false;
  }
  const size_t size = size_t(st.st_size);
  if (size == 0) {
    ::fclose(stream_ptr);
    data.clear();
    return empty_ok_flag;
  }
  data.resize(size);
  const size_t nbr_items = ::fread(data.data(), size, 1, stream_ptr);
  ::fclose(stream_ptr);
  return nbr_items == 1;
}

}  // namespace zolt::sys
