#include "zolt/sys/carbon/ResourceLoaderImpl.h"

#include "zolt/zdbg/Log.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"

#include <cerrno>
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

int ResourceLoaderImpl::open(const std::string& name, archi::Int64& size) const {
  size = 0;
  if (_resources_path.empty() || !is_name_inside(name)) {
    ZOLT_LOG_ERROR("ResourceLoaderImpl refuses resource name %1%", name.c_str());
    return -1;
  }
  const std::string path = _resources_path + name;
  // Without waiting: a FIFO in the folder would otherwise block the open until a writer comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    ZOLT_LOG_ERROR("ResourceLoaderImpl open file at path %1%", path.c_str());
    return -1;
  }
  struct stat st = {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size >= MAX_SIZE) {
    ZOLT_LOG_ERROR("ResourceLoaderImpl could not load resource at path %1%", path.c_str());
    ::close(fd);
    return -1;
  }
  size = archi::Int64(st.st_size);
  return fd;
}

bool ResourceLoaderImpl::load(std::vector<archi::UByte>& data, const std::string& name, bool empty_ok_flag) const {
  archi::Int64 len = 0;
  const int fd = open(name, len);
  if (fd < 0) {
    return false;
  }
  const size_t size = size_t(len);
  if (size == 0) {
    ::close(fd);
    data.clear();
    return empty_ok_flag;
  }
  data.resize(size);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data.data() + got, size - got);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    got += size_t(n);
  }
  ::close(fd);
  return got == size;
}

}  // namespace zolt::sys
